/*
 * Checks how a card document keeps its objects: creating, stacking, aligning, copying, deleting
 * and resetting them. The tests add objects through the fixture, set the selection or the focus,
 * run a command through the store and compare rectangles, order and indexes. Each side starts with
 * a background and two rulers at indexes 0 to 2, so the first added object is at index 3, and
 * later entries lie higher in the stack. Selection and focus are separate state: alignment,
 * copying and deleting work on the selected objects, while a change of stacking order works on the
 * focused index.
 */
#include <cstring>

#include "tests/app/DocumentFixture.h"

namespace {

using CardObjectStoreTest = CDocumentTest;

TEST_F(CardObjectStoreTest, NewDocumentHasOnlyTheFixedItemsOfBothSides) {
    // A CR-80 card measures 85.60 by 53.98 mm, which fits card units of a tenth of a millimetre.
    EXPECT_EQ(m_doc->m_rcCard, CRect(0, 0, 856, 540));
    EXPECT_EQ(m_doc->m_strStandard, "CR-80");
    EXPECT_FLOAT_EQ(m_doc->m_fVersion, 3.1f);
    EXPECT_EQ(m_doc->GetCurrentSideObjects(), m_doc->GetFrontObjects());
    // Index -1 stands for no focused object.
    EXPECT_EQ(m_doc->GetFocusedIndex(), -1);
    EXPECT_TRUE(m_doc->GetSelection()->IsEmpty());
    for (CPtrArray* side : {m_doc->GetFrontObjects(), m_doc->GetBackObjects()}) {
        ASSERT_EQ(side->GetSize(), 3);
        EXPECT_EQ(CCardObjectStore::At(*side, 0)->m_byType, CardObjectBackground);
        EXPECT_EQ(CCardObjectStore::At(*side, 1)->m_byType, CardObjectRuler);
        EXPECT_EQ(CCardObjectStore::At(*side, 2)->m_byType, CardObjectRuler);
        EXPECT_EQ(CCardObjectStore::At(*side, 0)->GetRect(), m_doc->m_rcCard);
    }
    EXPECT_EQ(m_pane.m_shown, std::vector<int>{-1});
    CPtrArray all;
    // Gathers both sides, hence three fixed items twice.
    m_doc->GetAllObjects(all);
    EXPECT_EQ(all.GetSize(), 6);
}

TEST_F(CardObjectStoreTest, FactoryMakesEveryKindAndNothingForOtherCodes) {
    for (int code = 0; code <= 21; ++code) {
        // Within the range tried, the codes 0, 1, 14, 16, 20 and 21 make nothing and must leave
        // the list as it was.
        const bool known = (code >= 2 && code <= 13) || code == 15 || (code >= 17 && code <= 19);
        const int before = m_doc->GetCurrentSideObjects()->GetSize();
        CBaseObject* object = m_doc->CreateCardObject(static_cast<BYTE>(code), nullptr, nullptr);
        SCOPED_TRACE(code);
        if (!known) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(m_doc->GetCurrentSideObjects()->GetSize(), before);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_byType, code);
        EXPECT_EQ(object->m_bSelected, 1);
        EXPECT_EQ(object->m_bFrontSide, 1);
        EXPECT_EQ(object->m_rcCanvas, m_doc->m_rcCard);
        // Looked up through the focus and not as the last entry, because a new object goes in
        // below existing no-print areas.
        EXPECT_EQ((*m_doc->GetCurrentSideObjects())[m_doc->GetFocusedIndex()], object);
        // Creating an object replaces the selection, so the count stays at 1 however many were
        // made before.
        EXPECT_EQ(m_doc->GetSelection()->GetSize(), 1);
    }
    EXPECT_TRUE(m_prompts.Prompted().empty());
    EXPECT_TRUE(m_doc->IsModified());
}

// A new object, itself a no-print area or not, goes in directly below the no-print areas already
// there. After text, areaA and areaB the order is text, B, A; rect makes it text, rect, B, A; and
// areaC lands between rect and B. That is why the areas end up in reverse order of creation.
TEST_F(CardObjectStoreTest, NoPrintAreasStayOnTop) {
    CBaseObject* text = Add(CardObjectStaticText);
    CBaseObject* areaA = Add(CardObjectNoPrintArea);
    CBaseObject* areaB = Add(CardObjectNoPrintArea);
    CBaseObject* rect = Add(CardObjectRectangle);
    CBaseObject* areaC = Add(CardObjectNoPrintArea);
    const std::vector<CBaseObject*> side = Side();
    const std::vector<CBaseObject*> designed(side.begin() + 3, side.end());
    EXPECT_EQ(designed, (std::vector<CBaseObject*>{text, rect, areaC, areaB, areaA}));
}

TEST_F(CardObjectStoreTest, ZOrderMovesBelowTheNoPrintAreasOrAboveTheRulers) {
    CBaseObject* a = Add(CardObjectRectangle);
    CBaseObject* b = Add(CardObjectEllipse);
    CBaseObject* c = Add(CardObjectTriangle);
    CBaseObject* area = Add(CardObjectNoPrintArea);
    struct Case {
        int focused;
        UINT command;
        std::vector<CBaseObject*> order;
        int focusedAfter;
    };
    // The cases build on each other, each starting from the order the one before left. The first
    // moves a from index 3 to 5, just under the area at 6, so the fourth finds a at index 5 and
    // brings it back to 3. The focus index follows the moved object.
    const Case cases[] = {
        {3, ID_ZORDER_TOP, {b, c, a, area}, 5},
        {5, ID_ZORDER_TOP, {b, c, a, area}, 5},     // already the top ordinary object
        {3, ID_ZORDER_BOTTOM, {b, c, a, area}, 3},  // already at the bottom
        {5, ID_ZORDER_BOTTOM, {a, b, c, area}, 3},
        {6, ID_ZORDER_TOP, {a, b, c, area}, 6},  // a no-print area never moves
    };
    for (const Case& test : cases) {
        m_doc->SetFocusedIndex(test.focused);
        Store().ChangeZOrder(test.command);
        const std::vector<CBaseObject*> side = Side();
        EXPECT_EQ(std::vector<CBaseObject*>(side.begin() + 3, side.end()), test.order);
        EXPECT_EQ(m_doc->GetFocusedIndex(), test.focusedAfter);
    }
}

// At least four units of a rectangle must stay over the 856 by 540 card, and its size is kept. A
// right edge at -100 moves by 104 to 4, a left edge at 900 goes back to 852, and a top edge at 600
// goes to 536. After a horizontal correction the vertical one is not made.
TEST_F(CardObjectStoreTest, KeepRectInCardMakesOneCorrection) {
    struct Case {
        CRect in, out;
    };
    const Case cases[] = {
        {{-300, 10, -100, 50}, {-196, 10, 4, 50}},     {{900, 10, 1000, 50}, {852, 10, 952, 50}},
        {{10, 600, 60, 700}, {10, 536, 60, 636}},      {{10, -90, 60, -10}, {10, -76, 60, 4}},
        {{-300, -90, -100, -10}, {-196, -90, 4, -10}},  // outside both ways: x only
        {{10, 10, 60, 60}, {10, 10, 60, 60}},
    };
    for (const Case& test : cases) {
        CRect r = test.in;
        m_doc->KeepRectInCard(r);
        EXPECT_EQ(r, test.out);
    }
}

TEST_F(CardObjectStoreTest, EdgeAndCentreAlignment) {
    struct Case {
        UINT command;
        CRect a, b;
    };
    const CRect a0(100, 100, 200, 150), b0(300, 40, 340, 200);
    // Edges go to the outermost one of the selection, such as right edge 340 or top edge 40. For
    // ID_ALIGN_HCENTRE b takes a's vertical centre, 125, and for ID_ALIGN_VCENTRE a takes b's
    // horizontal centre, 320. The card commands centre each object by itself around 428 or 270, so
    // a, 100 wide, starts at 378 and b, 40 wide, at 408.
    const Case cases[] = {
        {ID_ALIGN_LEFT, {100, 100, 200, 150}, {100, 40, 140, 200}},
        {ID_ALIGN_RIGHT, {240, 100, 340, 150}, {300, 40, 340, 200}},
        {ID_ALIGN_TOP, {100, 40, 200, 90}, {300, 40, 340, 200}},
        {ID_ALIGN_BOTTOM, {100, 150, 200, 200}, {300, 40, 340, 200}},
        {ID_ALIGN_HCENTRE, {100, 100, 200, 150}, {300, 45, 340, 205}},
        {ID_ALIGN_VCENTRE, {270, 100, 370, 150}, {300, 40, 340, 200}},
        {ID_ALIGN_CARD_HCENTRE, {378, 100, 478, 150}, {408, 40, 448, 200}},
        {ID_ALIGN_CARD_VCENTRE, {100, 245, 200, 295}, {300, 190, 340, 350}},
        {ID_CENTRE_BOTH, {378, 245, 478, 295}, {408, 190, 448, 350}},
    };
    CBaseObject* a = Add(CardObjectRectangle, a0);
    CBaseObject* b = Add(CardObjectRectangle, b0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        // Both rectangles are put back so that no case depends on the result of the one before.
        a->SetRect(a0, 1);
        b->SetRect(b0, 1);
        Select({a, b});
        // Given a focus first, so that the -1 checked below shows the alignment cleared it.
        m_doc->SetFocusedIndex(3);
        Store().AlignSelection(test.command, m_doc.get(), m_doc->m_rcCard);
        EXPECT_EQ(a->GetRect(), test.a);
        EXPECT_EQ(b->GetRect(), test.b);
        EXPECT_EQ(m_doc->GetFocusedIndex(), -1);
    }
}

TEST_F(CardObjectStoreTest, LeftAlignmentFarOutsideKeepsFourUnitsInside) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(-500, 100, -400, 150));
    CBaseObject* b = Add(CardObjectRectangle, CRect(100, -300, 150, -200));
    Select({a, b});
    // Both left edges first go to -500, the smaller one. Each object is then brought back by
    // itself until its right edge is at 4, which moves a by 404 and b by 454, so the left edges
    // end up different.
    Store().AlignSelection(ID_ALIGN_LEFT, m_doc.get(), m_doc->m_rcCard);
    EXPECT_EQ(a->GetRect(), CRect(-96, 100, 4, 150));
    EXPECT_EQ(b->GetRect(), CRect(-46, -300, 4, -200));  // corrected horizontally only
}

TEST_F(CardObjectStoreTest, EqualSpacingKeepsTheFirstGapEvenWhenNegative) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 10, 200, 50));
    CBaseObject* b = Add(CardObjectRectangle, CRect(180, 10, 260, 50));
    CBaseObject* c = Add(CardObjectRectangle, CRect(500, 10, 550, 50));
    // Selected from right to left on purpose: spacing goes by the left edges. The first gap is 180
    // - 200 = -20, so c starts at 260 - 20 = 240.
    Select({c, b, a});
    Store().AlignSelection(ID_ALIGN_HSPACE, m_doc.get(), m_doc->m_rcCard);
    EXPECT_EQ(a->GetRect(), CRect(100, 10, 200, 50));
    EXPECT_EQ(b->GetRect(), CRect(180, 10, 260, 50));
    EXPECT_EQ(c->GetRect(), CRect(240, 10, 290, 50));

    // Equal top edges keep the selection order: the second selected stays second.
    CBaseObject* d = Add(CardObjectRectangle, CRect(10, 100, 50, 140));
    CBaseObject* e = Add(CardObjectRectangle, CRect(60, 100, 90, 120));
    CBaseObject* f = Add(CardObjectRectangle, CRect(10, 300, 50, 310));
    // With e before d the gap is 100 - 120 = -20 and f starts at 140 - 20 = 120. The other order
    // would give a gap of -40 and put f at 80, so the result shows which order was used.
    Select({e, d, f});
    Store().AlignSelection(ID_ALIGN_VSPACE, m_doc.get(), m_doc->m_rcCard);
    EXPECT_EQ(e->GetRect(), CRect(60, 100, 90, 120));
    EXPECT_EQ(d->GetRect(), CRect(10, 100, 50, 140));
    EXPECT_EQ(f->GetRect(), CRect(10, 120, 50, 130));

    const CRect before = f->GetRect();
    // Two objects have just the one gap that sets the spacing, so there is nothing to move.
    Select({d, f});
    Store().AlignSelection(ID_ALIGN_VSPACE, m_doc.get(), m_doc->m_rcCard);
    EXPECT_EQ(f->GetRect(), before);
}

TEST_F(CardObjectStoreTest, PastesStepFourUnitsAndACutPastesFromTheDeleted) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 140, 140));
    // Copying with nothing selected reports false.
    EXPECT_FALSE([&] {
        Store().SelectOnly(nullptr);
        return Store().CopySelection();
    }());
    Store().SelectOnly(a);
    ASSERT_TRUE(Store().CopySelection());
    Store().PasteCopied(m_doc.get());
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    CBaseObject* first = CCardObjectStore::At(*m_doc->GetSelection(), 0);
    EXPECT_EQ(first->GetRect(), CRect(104, 104, 144, 144));
    // The offset grows with each paste of the same copy, so the second lies 8 units from the
    // original and not on top of the first.
    Store().PasteCopied(m_doc.get());
    CBaseObject* second = CCardObjectStore::At(*m_doc->GetSelection(), 0);
    EXPECT_EQ(second->GetRect(), CRect(108, 108, 148, 148));
    EXPECT_EQ(a->m_bSelected, 0);
    EXPECT_EQ(first->m_bSelected, 0);

    Store().SelectOnly(a);
    Store().CopySelection();
    // Index 3 is a itself; deleting the focused object must clear the focus.
    m_doc->SetFocusedIndex(3);
    Store().DeleteSelection();
    EXPECT_TRUE(m_doc->GetSelection()->IsEmpty());
    EXPECT_EQ(m_doc->GetFocusedIndex(), -1);
    ASSERT_EQ(Store().m_deleted.GetSize(), 1);
    // The very same object moves to the deleted list and is not destroyed, so the paste below can
    // still copy from it.
    EXPECT_EQ(Store().m_deleted[0], a);
    EXPECT_EQ(Side().size(), 5u);
    Store().PasteCopied(m_doc.get());
    CBaseObject* fromCut = CCardObjectStore::At(*m_doc->GetSelection(), 0);
    // The new CopySelection started the offset again at 4, although two pastes had gone before.
    EXPECT_EQ(fromCut->GetRect(), CRect(104, 104, 144, 144));
    EXPECT_EQ(Side().size(), 6u);
}

TEST_F(CardObjectStoreTest, DeletingKeepsTheFocusOnTheSameObject) {
    CBaseObject* a = Add(CardObjectRectangle);
    CBaseObject* b = Add(CardObjectEllipse);
    m_doc->SetFocusedIndex(4);
    Store().SelectOnly(a);
    // Removing a at index 3 shifts b from 4 to 3, so the focus index has to go down by one to stay
    // on b.
    Store().DeleteSelection();
    EXPECT_EQ((*m_doc->GetCurrentSideObjects())[m_doc->GetFocusedIndex()], b);
}

TEST_F(CardObjectStoreTest, ColourAndFontDialogsOpenWithTheCommonSetting) {
    CBaseObject* rect = Add(CardObjectRectangle);
    CBaseObject* text = Add(CardObjectStaticText);
    rect->m_crColor = RGB(255, 0, 0);
    text->m_crColor = RGB(0, 0, 255);
    std::strcpy(text->m_logFont.lfFaceName, "Serif");
    text->m_logFont.lfHeight = 120;
    Select({rect, text});
    m_prompts.AnswerColour(RGB(0, 128, 0));
    Store().AlignSelection(ID_ALIGN_COLOUR, m_doc.get(), m_doc->m_rcCard);
    // Red and blue have no colour in common, so the dialog opens with 0, which is black.
    EXPECT_EQ(m_prompts.m_colourPresets, std::vector<COLORREF>{0});
    EXPECT_EQ(rect->m_crColor, RGB(0, 128, 0));
    EXPECT_EQ(text->m_crColor, RGB(0, 128, 0));

    LOGFONTA chosen{};
    std::strcpy(chosen.lfFaceName, "Sans");
    chosen.lfHeight = 90;
    m_prompts.AnswerFont(chosen, 0);
    Store().AlignSelection(ID_ALIGN_FONT, m_doc.get(), m_doc->m_rcCard);
    ASSERT_EQ(m_prompts.m_fontPresets.size(), 1u);
    // The preset is the text's font although rect was selected first; the chosen font is still
    // written to both objects.
    EXPECT_STREQ(m_prompts.m_fontPresets[0].lfFaceName, "Serif");
    EXPECT_EQ(text->m_logFont.lfHeight, 90);
    EXPECT_EQ(rect->m_logFont.lfHeight, 90);
}

TEST_F(CardObjectStoreTest, ResetsKeepOrDropTheFixedItems) {
    Add(CardObjectRectangle);
    // Fills the copied and deleted lists first, so that finding them empty later proves
    // RemoveAllObjects cleared them.
    Store().SelectOnly(Add(CardObjectEllipse));
    Store().CopySelection();
    Store().DeleteSelection();
    Store().RemoveAllObjects();
    EXPECT_EQ(m_doc->GetFrontObjects()->GetSize(), 3);
    EXPECT_EQ(m_doc->GetBackObjects()->GetSize(), 3);
    EXPECT_TRUE(Store().m_deleted.IsEmpty());
    EXPECT_TRUE(m_doc->GetCopiedObjects()->IsEmpty());
    // Unlike RemoveAllObjects, which keeps the three fixed items of each side, DestroyAll removes
    // these too.
    Store().DestroyAll();
    EXPECT_TRUE(m_doc->GetFrontObjects()->IsEmpty());
    EXPECT_TRUE(m_doc->GetBackObjects()->IsEmpty());
    EXPECT_EQ(m_doc->GetFocusedIndex(), -1);
}

}  // namespace
