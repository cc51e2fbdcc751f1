// The design view's mouse editing on a real document: what a press, a drag, a release, a
// double click and a right click do to the selection, the objects, the guide lines and
// the undo history, and what the window is asked to show.
#include <map>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/designview/DesignContextMenu.h"
#include "app/workspace/designview/DesignMouseEditor.h"
#include "objects/DynamicImage.h"
#include "objects/StaticImage.h"
#include "tests/app/DocumentFixture.h"

namespace {

// Stands in for the window and records what the editor asks of it. Capture, cursor and frames hold
// the latest state, while warps, commands and menus pile up over a test, so an index into them
// counts the requests so far.
class CSurfaceDouble : public IDesignSurface {
public:
    CRect GetClientArea() const override { return CRect(0, 0, 1000, 700); }
    bool HasMouseCapture() const override { return captured; }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void SetDesignCursor(DesignCursor c) override { cursor = c; }
    void WarpPointerToCard(CPoint card) override { warps.push_back(card); }
    void InvalidateAll() override { ++invalidated; }
    // Replaces the frames shown before. An empty list therefore means that the feedback has been
    // taken away.
    void ShowFeedback(const std::vector<CRect>& f) override { frames = f; }
    void SendCommand(int id) override { commands.push_back(id); }
    // The pop-ups are not owned here; the pointers can be read as long as the menu they come from
    // exists.
    void ShowContextMenu(CObjectMenu* popup) override { menus.push_back(popup); }

    bool captured = false;
    DesignCursor cursor = DesignCursor::Arrow;
    std::vector<CPoint> warps;
    int invalidated = 0;
    std::vector<CRect> frames;
    std::vector<int> commands;
    std::vector<CObjectMenu*> menus;
};

// Runs the editor on a real document with the recording surface. Tests send it mouse events in
// card coordinates and then look at the selection, the rectangles, the undo position and the
// surface.
class DesignViewMouseEditingTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        m_editor = std::make_unique<CDesignMouseEditor>(*m_doc, m_surface, m_menu);
    }
    void TearDown() override {
        // The editor was built on the document of the base fixture, so it goes before that fixture
        // is torn down.
        m_editor.reset();
        CDocumentTest::TearDown();
    }

    // Client and card position are the same point here, as with a card unscrolled at zoom 100 in
    // the window's corner. Conversions are thus left out of these tests.
    static DesignMouse At(CPoint card, bool ctrl = false, bool leftDown = false) {
        DesignMouse m;
        m.card = card;
        m.client = card;
        m.ctrl = ctrl;
        m.leftDown = leftDown;
        return m;
    }
    void Hover(CPoint p) { m_editor->OnMouseMove(At(p)); }
    void Press(CPoint p, bool ctrl = false) {
        // The move without a button comes first because it is what picks the drag mode from the
        // place under the pointer; the press then acts on that mode.
        Hover(p);
        m_editor->OnLButtonDown(At(p, ctrl, true));
    }
    void Drag(CPoint from, std::initializer_list<CPoint> path) {
        Press(from);
        for (CPoint p : path)
            m_editor->OnMouseMove(At(p, false, true));
        // Releases at the last point of the path, or at the press point when the path is empty.
        m_editor->OnLButtonUp(At(path.size() ? *(path.end() - 1) : from));
    }
    // The position in the undo history. Tests compare it with an earlier reading, so its starting
    // value does not matter.
    int Snapshots() const { return m_doc->m_undo.m_nCurrent; }
    std::vector<CBaseObject*> Selected() {
        std::vector<CBaseObject*> out;
        for (void* item : *m_doc->GetSelection())
            out.push_back(static_cast<CBaseObject*>(item));
        return out;
    }
    // Selects the background and the rulers too, not just the added objects. The list and each
    // object's own flag are set together because both record the selection.
    void SelectAll() {
        Store().SelectOnly(nullptr);
        for (void* item : *m_doc->GetCurrentSideObjects()) {
            Store().m_selection.Add(item);
            static_cast<CBaseObject*>(item)->SetSelect(1);
        }
    }

    CSurfaceDouble m_surface;
    CObjectMenu m_menu = CObjectMenu::Build([] { return false; });
    // Declared after the surface and the menu it is given, so it is also destroyed before them.
    std::unique_ptr<CDesignMouseEditor> m_editor;
};

TEST_F(DesignViewMouseEditingTest, PressOnARulerOrTheBackgroundStartsARubberBand) {
    CBaseObject* box = Add(CardObjectRectangle, CRect(300, 300, 400, 400));
    // Index 2 of a side's list is one of the rulers, ahead of the objects that tests add.
    const CRect ruler = CCardObjectStore::At(*m_doc->GetCurrentSideObjects(), 2)->GetRect();
    for (const CPoint p : {CPoint(50, 50), CPoint(ruler.left + 5, ruler.top + 5)}) {
        // Something has to be selected beforehand, or the empty selection after the press would
        // prove nothing.
        Store().SelectOnly(box);
        Press(p);
        EXPECT_EQ(m_editor->m_byDragMode, DragModeRubberBand) << p.x << "," << p.y;
        EXPECT_TRUE(m_surface.captured);
        EXPECT_TRUE(Selected().empty());
        // The band starts as a rectangle of no size at the press point.
        EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(p.x, p.y, p.x, p.y)});
        m_editor->OnLButtonUp(At(p));
        EXPECT_FALSE(m_surface.captured);
        EXPECT_TRUE(Selected().empty()) << "a band of no size selects nothing";
        EXPECT_TRUE(m_surface.frames.empty());
    }
}

TEST_F(DesignViewMouseEditingTest, CtrlClickOnASelectedObjectDeselectsWithoutMoving) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    CBaseObject* b = Add(CardObjectEllipse, CRect(300, 100, 400, 200));
    Select({a, b});
    const int before = Snapshots();
    // With Ctrl held, a press on a selected object takes it out of the selection and captures no
    // mouse.
    m_editor->OnLButtonDown(At(CPoint(150, 150), true, true));
    EXPECT_FALSE(m_surface.captured) << "no move starts";
    EXPECT_EQ(Selected(), std::vector<CBaseObject*>{b});
    EXPECT_FALSE(a->m_bSelected);
    // The button is still reported as down, yet without a started move this must shift neither the
    // deselected object nor the one still selected.
    m_editor->OnMouseMove(At(CPoint(180, 170), true, true));
    m_editor->OnLButtonUp(At(CPoint(180, 170), true));
    EXPECT_EQ(a->GetRect(), CRect(100, 100, 200, 200));
    EXPECT_EQ(Snapshots(), before);
}

TEST_F(DesignViewMouseEditingTest, MoveTakesOneSnapshotUnlessReleasedAtThePressPoint) {
    CBaseObject* box = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    Store().SelectOnly(nullptr);
    const int before = Snapshots();
    // Two steps of 20 units make one move of 40. The objects change on release, and one undo step
    // covers the whole drag.
    Drag(CPoint(150, 150), {CPoint(170, 150), CPoint(190, 150)});
    EXPECT_EQ(box->GetRect(), CRect(140, 100, 240, 200));
    EXPECT_EQ(Snapshots(), before + 1) << "one snapshot for the horizontal move";
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{});

    // Goes out and comes back to the press point. The total shift is (0, 0), so the rectangle
    // stays and no undo step is spent.
    Drag(CPoint(190, 150), {CPoint(220, 160), CPoint(190, 150)});
    EXPECT_EQ(box->GetRect(), CRect(140, 100, 240, 200));
    EXPECT_EQ(Snapshots(), before + 1) << "released where it was pressed";
}

TEST_F(DesignViewMouseEditingTest, MoveFramesFollowThePointer) {
    Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    Store().SelectOnly(nullptr);
    Press(CPoint(150, 150));
    // The press already shows a frame, at the object's own place.
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(100, 100, 200, 200)});
    m_editor->OnMouseMove(At(CPoint(160, 170), false, true));
    // The frame is shifted by the pointer's way since the press, 10 right and 20 down.
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(110, 120, 210, 220)});
}

TEST_F(DesignViewMouseEditingTest, RefusedStepWarpsBackAndTheMoveEndsAtTheLastAcceptedPoint) {
    CBaseObject* box = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    Store().SelectOnly(nullptr);
    Press(CPoint(150, 150));
    m_editor->OnMouseMove(At(CPoint(180, 150), false, true));
    m_editor->OnMouseMove(At(CPoint(5000, 150), false, true));  // off the card: refused
    // The pointer is put back at the last accepted point, 30 units right of the press, and the
    // frame stays there as well.
    ASSERT_EQ(m_surface.warps, std::vector<CPoint>{CPoint(180, 150)});
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(130, 100, 230, 200)});
    // The release point is refused like the step before it, so the move ends with the accepted
    // shift of 30.
    m_editor->OnLButtonUp(At(CPoint(5000, 150)));
    EXPECT_EQ(box->GetRect(), CRect(130, 100, 230, 200));
}

TEST_F(DesignViewMouseEditingTest, RefusedResizeLeavesTheRectangleUnchanged) {
    CBaseObject* box = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    Store().SelectOnly(box);
    const int before = Snapshots();
    // One unit inside the right edge at 200 counts as the edge. The hover alone sets the mode and
    // the cursor, before any press.
    Hover(CPoint(199, 150));
    ASSERT_EQ(m_editor->m_byDragMode, DragModeRight);
    EXPECT_EQ(m_surface.cursor, DesignCursor::SizeWE);
    m_editor->OnLButtonDown(At(CPoint(199, 150), false, true));
    m_editor->OnMouseMove(At(CPoint(250, 150), false, true));
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(100, 100, 250, 200)});
    // The width would be 104 - 100 = 4. The step is refused and the pointer warped back to 250,
    // the last accepted place.
    m_editor->OnMouseMove(At(CPoint(104, 150), false, true));  // narrower than the minimum
    EXPECT_EQ(m_surface.warps, std::vector<CPoint>{CPoint(250, 150)});
    EXPECT_EQ(m_surface.frames, std::vector<CRect>{CRect(100, 100, 250, 200)}) << "frame stays";
    m_editor->OnLButtonUp(At(CPoint(104, 150)));
    // Unlike a move, a resize released at a refused point falls back to the rectangle from before
    // the press, not to the accepted width of 150. No undo step is taken.
    EXPECT_EQ(box->GetRect(), CRect(100, 100, 200, 200));
    EXPECT_EQ(Snapshots(), before);
    EXPECT_EQ(m_editor->m_byDragMode, DragModeNone);

    Hover(CPoint(150, 199));
    m_editor->OnLButtonDown(At(CPoint(150, 199), false, true));
    m_editor->OnMouseMove(At(CPoint(150, 260), false, true));
    m_editor->OnLButtonUp(At(CPoint(150, 260)));
    // The same object resized at its bottom edge and released at an accepted point: the new height
    // of 160 is kept and costs one undo step.
    EXPECT_EQ(box->GetRect(), CRect(100, 100, 200, 260));
    EXPECT_EQ(Snapshots(), before + 1);
}

TEST_F(DesignViewMouseEditingTest, GuideLineIsPulledFromTheCardEdgeAndRemovedAtZero) {
    // Nothing selected: a press at the left edge grabs the absent vertical line of pair 1.
    Store().SelectOnly(nullptr);
    // A guide drag starts from a move with the button down, so no press event is sent.
    m_editor->OnMouseMove(At(CPoint(3, 300), false, true));
    EXPECT_TRUE(m_editor->m_bDragGuide1X);
    EXPECT_EQ(m_editor->m_ptGuide1.x, 0) << "still within reach";
    // The line stays while the pointer is within reach of it: 5 leaves it at 0 and 6 pulls it to
    // 6. From there 10 is only 4 away and changes nothing, while 40 and 120 take the line along.
    for (const auto& [x, guide] : {std::pair{5, 0}, {6, 6}, {10, 6}, {40, 40}, {120, 120}})
        m_editor->OnMouseMove(At(CPoint(x, 300), false, true));
    EXPECT_EQ(m_editor->m_ptGuide1.x, 120);
    m_editor->OnLButtonUp(At(CPoint(120, 300)));
    EXPECT_FALSE(m_editor->m_bDragGuide1X);
    // The pair's horizontal line is still at 0, which means absent.
    EXPECT_EQ(m_editor->m_ptGuide1, CPoint(120, 0));

    // The next line from the edge is pair 1's horizontal one, then pair 2's vertical one.
    m_editor->OnMouseMove(At(CPoint(2, 300), false, true));
    // The first pair's vertical line now stands at 120 and its absent horizontal one lies at
    // height 0, far from 300. The next line within reach at the left edge is the second pair's
    // vertical one.
    EXPECT_TRUE(m_editor->m_bDragGuide2X);
    m_editor->OnMouseMove(At(CPoint(60, 300), false, true));
    m_editor->OnLButtonUp(At(CPoint(60, 300)));
    EXPECT_EQ(m_editor->m_ptGuide2.x, 60);

    // Dragged back to 0 or less, the first line goes.
    m_editor->OnMouseMove(At(CPoint(121, 300), false, true));
    // The move to 121 took hold of the line at 120, one unit away. A position below 0 is stored as
    // 0 and ends the drag before the button is released.
    m_editor->OnMouseMove(At(CPoint(-4, 300), false, true));
    EXPECT_EQ(m_editor->m_ptGuide1.x, 0);
    EXPECT_FALSE(m_editor->m_bDragGuide1X);
}

TEST_F(DesignViewMouseEditingTest, DoubleClickSendsTheCommandOfTheType) {
    const struct {
        BYTE type;
        // 0 stands for a type whose double click sends nothing.
        int command;
    } cases[] = {
        {CardObjectStaticText, ID_OBJ_TEXT},
        {CardObjectStaticBarCode, ID_OBJ_TEXT},
        {CardObjectDynamicText, ID_DYNTEXT_FIELD},
        {CardObjectDynamicBarCode, ID_DYNTEXT_FIELD},
        {CardObjectStaticImage, ID_IMAGE_LOAD},
        {CardObjectDynamicImage, ID_DYNIMAGE_FIELD},
        {CardObjectStamp, ID_STAMP_PROPERTIES},
        {CardObjectEllipse, ID_SHAPE_OUTLINE_WIDTH},
        {CardObjectRectangle, ID_SHAPE_OUTLINE_WIDTH},
        {CardObjectTriangle, ID_SHAPE_OUTLINE_WIDTH},
        {CardObjectVerticalLine, ID_LINE_PROPERTIES},
        {CardObjectHorizontalLine, ID_LINE_PROPERTIES},
        {CardObjectFallingLine, ID_LINE_PROPERTIES},
        {CardObjectRisingLine, ID_LINE_PROPERTIES},
        {CardObjectAutoNum, ID_AUTONUM_PROPERTIES},
        {CardObjectNoPrintArea, 0},
    };
    for (const auto& c : cases) {
        CBaseObject* object = Add(c.type, CRect(300, 200, 420, 300));
        ASSERT_NE(object, nullptr) << int(c.type);
        // The object just added is the last in the list. It is given the focus by its index, so
        // that the double click acts on it and not on a fixed object.
        m_doc->SetFocusedIndex(m_doc->GetCurrentSideObjects()->GetSize() - 1);
        m_surface.commands.clear();
        m_editor->OnLButtonDblClk(At(CPoint(350, 250)));
        EXPECT_EQ(m_surface.commands, c.command ? std::vector<int>{c.command} : std::vector<int>{})
            << "type " << int(c.type);
        // Removes the object, so that the next type, put in the same place, does not lie on top of
        // it.
        Store().DeleteSelection();
    }
}

TEST_F(DesignViewMouseEditingTest, RightClickShowsTheGroupOrTheInputOrTheObjectMenu) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    CBaseObject* b = Add(CardObjectStaticImage, CRect(300, 100, 400, 200));
    Select({a, b});
    // A press inside a selected object moves it, and nothing moves at no distance.
    Hover(CPoint(150, 150));
    // A right click on a member of a group keeps the group selected and shows the group's menu.
    m_editor->OnRButtonDown(At(CPoint(150, 150)));
    ASSERT_EQ(m_surface.menus.size(), 1u);
    EXPECT_EQ(m_surface.menus[0]->Title(), U8("集合操作"));
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(m_editor->m_byDragMode, DragModeNone);

    Hover(CPoint(600, 400));
    // An empty place clears the selection and leads to the menu for adding objects.
    m_editor->OnRButtonDown(At(CPoint(600, 400)));
    ASSERT_EQ(m_surface.menus.size(), 2u);
    EXPECT_EQ(m_surface.menus[1]->Title(), U8("输入(&I)"));
    EXPECT_TRUE(Selected().empty());

    // One picture without a file: its own pop-up, picture items greyed by the object.
    Hover(CPoint(350, 150));
    // The selection is empty by now, so the click itself has to select the picture before its menu
    // is chosen.
    m_editor->OnRButtonDown(At(CPoint(350, 150)));
    ASSERT_EQ(m_surface.menus.size(), 3u);
    EXPECT_EQ(Selected(), std::vector<CBaseObject*>{b});
    const CObjectMenu& picture = *m_surface.menus[2];
    EXPECT_EQ(picture.Title(), U8("静态图像"));
    std::map<int, bool> greyed;
    for (const CObjectMenu::Item& item : picture.Items())
        greyed[item.id] = item.greyed;
    // at() throws for an absent id, so a missing item fails the test instead of passing as not
    // greyed.
    EXPECT_TRUE(greyed.at(ID_IMAGE_SAVE_AS));
    EXPECT_TRUE(greyed.at(ID_IMAGE_BRIGHTNESS));
    EXPECT_FALSE(greyed.at(ID_IMAGE_LOAD));
    EXPECT_EQ(picture.Items().back().id, ID_DELETE_SELECTION);
}

TEST_F(DesignViewMouseEditingTest, AfterSelectAllADragMovesOnlyTheObjects) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    CBaseObject* b = Add(CardObjectEllipse, CRect(300, 100, 400, 200));
    CBaseObject* background = CCardObjectStore::At(*m_doc->GetCurrentSideObjects(), 0);
    const CRect card = background->GetRect();
    // The selection now holds the background and the rulers as well, which cannot be moved; they
    // must neither block the drag nor move along with it.
    SelectAll();
    Drag(CPoint(150, 150), {CPoint(160, 150), CPoint(170, 160)});
    EXPECT_TRUE(m_surface.warps.empty()) << "the rulers refuse every move: the pointer stuck";
    // The shift is the last point less the press point: 170 - 150 = 20 across and 160 - 150 = 10
    // down.
    EXPECT_EQ(a->GetRect(), CRect(120, 110, 220, 210));
    EXPECT_EQ(b->GetRect(), CRect(320, 110, 420, 210));
    EXPECT_EQ(background->GetRect(), card);
}

TEST_F(DesignViewMouseEditingTest, ObjectsOfTheHiddenSideStayWhereTheyAre) {
    CBaseObject* front = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    // The current list and the side flag both tell which side is shown, so they are switched
    // together, before the second object is added.
    Store().m_pCurrent = m_doc->GetBackObjects();
    m_doc->m_bFrontSide = 0;
    CBaseObject* back = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    // Both objects share one rectangle and both are selected, so the press point fits either. Only
    // the side tells them apart, and the shift of 30 must reach the shown one alone.
    Select({back, front});
    Drag(CPoint(150, 150), {CPoint(180, 150)});
    EXPECT_EQ(back->GetRect(), CRect(130, 100, 230, 200));
    EXPECT_EQ(front->GetRect(), CRect(100, 100, 200, 200));
}

TEST_F(DesignViewMouseEditingTest, RubberBandSelectsOrTogglesWhatItTouches) {
    CBaseObject* a = Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    CBaseObject* b = Add(CardObjectEllipse, CRect(300, 100, 400, 200));
    CBaseObject* c = Add(CardObjectTriangle, CRect(600, 300, 700, 400));
    Store().SelectOnly(c);
    // The band ends at (310, 120) and covers just a corner of the second object, which begins at
    // (300, 100). Touching is enough to be selected. The triangle, selected before, is dropped
    // because Ctrl is not held.
    Drag(CPoint(50, 50), {CPoint(150, 120), CPoint(310, 120)});
    EXPECT_EQ(Selected(), (std::vector<CBaseObject*>{a, b}));
    EXPECT_FALSE(c->m_bSelected);

    // With Ctrl the band toggles instead. It begins at x 250, right of the first object's edge at
    // 200, so that one stays selected, while the other two change their state.
    m_editor->OnLButtonDown(At(CPoint(250, 50), true, true));
    m_editor->OnMouseMove(At(CPoint(650, 350), true, true));
    m_editor->OnLButtonUp(At(CPoint(650, 350), true));
    EXPECT_EQ(Selected(), (std::vector<CBaseObject*>{a, c})) << "b left, c joined";
}

TEST(DesignViewObjectMenu, EveryObjectPopupEndsWithTheEditingCommands) {
    CObjectMenu menu = CObjectMenu::Build([] { return false; });
    for (int position = 0; position < 20; ++position) {
        // Gives null for a position that has no pop-up, which is expected at 14 and 15.
        auto* popup = dynamic_cast<CObjectMenu*>(menu.GetSubMenu(position));
        const bool hasPopup = position != 14 && position != 15;
        ASSERT_EQ(popup != nullptr, hasPopup) << "position " << position;
        if (!popup)
            continue;
        std::vector<int> tail;
        for (const CObjectMenu::Item& item : popup->Items())
            tail.push_back(item.id);
        // Of the positions with a pop-up, 0, 1 and 16 do not carry the editing commands.
        const bool edits = position >= 2 && position != 16;
        const std::vector<int> editIds = {ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE_SELECTION};
        // The size is tested first, because stepping back three from the end of a shorter list
        // would be undefined.
        const bool endsWithEdits =
            tail.size() >= 3 && std::vector<int>(tail.end() - 3, tail.end()) == editIds;
        EXPECT_EQ(endsWithEdits, edits) << "position " << position;
    }
    // The object's type number is also the position of its pop-up in the menu.
    auto* picture = dynamic_cast<CObjectMenu*>(menu.GetSubMenu(CardObjectStaticImage));
    std::vector<int> ids;
    for (const CObjectMenu::Item& item : picture->Items())
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{ID_IMAGE_LOAD, ID_IMAGE_SAVE_AS, ID_IMAGE_CAPTURE,
                                     ID_ENHANCE_TRANSPARENCY, ID_IMAGE_KEEP_RATIO,
                                     ID_IMAGE_BRIGHTNESS, ID_IMAGE_RGB, ID_IMAGE_BLACKWHITE,
                                     ID_IMAGE_ROTATE_CW, ID_IMAGE_ROTATE_CCW, ID_IMAGE_FLIP_V,
                                     ID_IMAGE_FLIP_H, ID_IMAGE_SELECT_AREA, ID_IMAGE_ROUND_CORNERS,
                                     ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE_SELECTION}));
    // CheckMenuItem returns the state from before the call, so the item answers unchecked although
    // it has just been checked.
    EXPECT_EQ(picture->CheckMenuItem(ID_IMAGE_KEEP_RATIO, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(picture->CheckMenuItem(4129, MF_CHECKED), static_cast<UINT>(-1)) << "not held";
}

}  // namespace
