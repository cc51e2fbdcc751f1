// The task pane's page sets without a window: which groups each kind of object gets,
// when they are rebuilt, the same-type selection, and the empty group.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/frame/TaskPaneGroups.h"
#include "objects/CardObjectType.h"
#include "objects/Magnet.h"
#include "tests/app/DocumentFixture.h"

namespace {

using Handle = CTaskPaneGroups::WindowHandle;

// The pane model with a stand-in window for every page slot, or only for the pages the
// program makes today; it notes which object the pages were loaded with.
class CRecordingPane : public CTaskPaneGroups {
public:
    // The base is told of its creation first. Each page slot then gets the address of its own int
    // as a handle, so handles differ per slot and can be compared without a window behind them.
    explicit CRecordingPane(bool allPages) {
        OnPaneCreated();
        const EPropertyPage made[] = {EPropertyPage::TextAppearance, EPropertyPage::TextInput,
                                      EPropertyPage::Help, EPropertyPage::PictureSource,
                                      EPropertyPage::ColorCorrection};
        for (size_t i = 0; i < kPropertyPageCount; ++i)
            SetPageWindow(static_cast<EPropertyPage>(i), &m_windows[i]);
        // The slots are filled first and the unlisted ones then set back to null. With allPages
        // false the BasicShape slot ends up null, for example, while Help keeps its handle.
        if (!allPages)
            for (size_t i = 0; i < kPropertyPageCount; ++i)
                if (std::find(std::begin(made), std::end(made), static_cast<EPropertyPage>(i)) ==
                    std::end(made))
                    SetPageWindow(static_cast<EPropertyPage>(i), nullptr);
    }
    // Gives the slot's address even where the pane was handed null, so a test can ask IsShown
    // about a page that was not made.
    Handle Window(EPropertyPage page) const { return &m_windows[static_cast<size_t>(page)]; }

    // One entry per LoadPages call: the set number and the object the pages were to be filled
    // from.
    struct SLoad {
        int mode;
        CBaseObject* first;
    };
    // Grows in call order and is not cleared between shows, so its size tells a show that loaded
    // from one that did not.
    std::vector<SLoad> m_loads;

protected:
    // Stands in for filling real pages. It keeps the pointer without touching the object.
    void LoadPages(int mode, CBaseObject* first) override { m_loads.push_back({mode, first}); }

private:
    // Their addresses are the handles, the values mean nothing. The array must outlive the pane's
    // use of those handles, which it does as a member.
    std::array<int, kPropertyPageCount> m_windows{};
};

// Turns the groups into plain UTF-8 strings in pane order, so one comparison covers number, order
// and wording of the groups.
std::vector<std::string> Captions(const CTaskPaneGroups& pane) {
    std::vector<std::string> out;
    for (const CTaskPaneGroups::SGroup& group : pane.Groups())
        out.push_back(group.strCaption.ToStdString(wxConvUTF8));
    return out;
}

class PropertyPageSets : public CDocumentTest {
protected:
    // Keeps the order given, which matters because the first object decides the page set. The
    // array holds bare pointers and owns nothing. Callers store the result in a local, since the
    // pane takes its address.
    CPtrArray Selection(std::initializer_list<CBaseObject*> objects) {
        CPtrArray out;
        for (CBaseObject* object : objects)
            out.Add(object);
        return out;
    }
};

// Each table row gets a new object and a new pane, so no set, fold or load from the row before can
// help a row pass.
TEST_F(PropertyPageSets, EachKindShowsItsGroupsInOrderWithTheirPagesHeightsAndIcons) {
    using P = EPropertyPage;
    struct SGroupCase {
        const char* caption;
        P page;
        int height;
        int icon;
    };
    // The groups are listed in the order the pane must hold them, as the check compares them index
    // by index.
    struct SCase {
        BYTE type;
        int mode;
        std::vector<SGroupCase> groups;
    };
    // The seven shape types share set 8 and this single group, so the list is written once.
    const std::vector<SGroupCase> shapes{{"基本图案属性", P::BasicShape, 200, 3996}};
    // A height belongs to the group, not to the page: TextAppearance is 155 high in set 2 but 185
    // in sets 3 and 5. The same page may also serve several sets, as Help does in 1, 2, 3 and 7.
    const SCase cases[] = {
        {CardObjectDynamicBarCode,
         1,
         {{"一维条码-连接设置", P::BarcodeField, 185, 3969},
          {"一维条码-属性设置", P::DynamicBarcode, 238, 3996},
          {"一维条码-帮助说明", P::Help, 175, 3992}}},
        {CardObjectAutoNum,
         2,
         {{"自动编号-连接属性", P::AutoNum, 190, 3969},
          {"自动编号-属性设置", P::TextAppearance, 155, 3996},
          {"自动编号-帮助说明", P::Help, 175, 3992}}},
        {CardObjectDynamicText,
         3,
         {{"动态文本-连接设置", P::TextField, 185, 3969},
          {"动态文本-属性设置", P::TextAppearance, 185, 3996},
          {"动态文本-帮助说明", P::Help, 175, 3992}}},
        {CardObjectStaticBarCode,
         4,
         {{"静态条码-文本设置", P::TextInput, 50, 3969},
          {"静态条码-属性设置", P::StaticBarcode, 238, 3996}}},
        {CardObjectStaticText,
         5,
         {{"静态文本-文本设置", P::TextInput, 50, 3969},
          {"静态文本-属性设置", P::TextAppearance, 185, 3996}}},
        {CardObjectStaticImage,
         6,
         {{"静态图片-图片获取", P::PictureSource, 105, 3969},
          {"静态图片-调色设置", P::ColorCorrection, 360, 3970},
          {"静态图片-属性设置", P::ImageAppearance, 135, 3996}}},
        {CardObjectDynamicImage,
         7,
         {{"动态照片-连接设置", P::ImageField, 246, 3969},
          {"动态照片-属性设置", P::ImageAppearance, 135, 3996},
          {"动态照片-帮助说明", P::Help, 175, 3992}}},
        {CardObjectEllipse, 8, shapes},
        {CardObjectRectangle, 8, shapes},
        {CardObjectTriangle, 8, shapes},
        {CardObjectVerticalLine, 8, shapes},
        {CardObjectHorizontalLine, 8, shapes},
        {CardObjectFallingLine, 8, shapes},
        {CardObjectRisingLine, 8, shapes},
        {CardObjectStamp,
         9,
         {{"印鉴印章-内容设置", P::StampInput, 100, 3971},
          {"印鉴印章-预览视图", P::StampPreview, 260, 3972},
          {"印鉴印章-内容属性", P::StampContent, 470, 3996}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        CBaseObject* object = Add(c.type);
        ASSERT_NE(object, nullptr);
        // With a handle in every slot no group can drop out for want of a page, so the full set is
        // compared.
        CRecordingPane pane(true);
        const CPtrArray selection = Selection({object});
        pane.ShowObjectProperties(&selection);
        EXPECT_EQ(pane.m_nPageSet, c.mode);
        EXPECT_EQ(pane.Caption(), U8("对象属性栏"));
        // This must stop the test on a mismatch, because the loop below indexes the pane's groups
        // by the row's count.
        ASSERT_EQ(pane.Groups().size(), c.groups.size());
        for (size_t i = 0; i < c.groups.size(); ++i) {
            const CTaskPaneGroups::SGroup& group = pane.Groups()[i];
            EXPECT_EQ(group.strCaption, U8(c.groups[i].caption)) << "group " << i;
            EXPECT_EQ(group.nIcon, c.groups[i].icon) << "group " << i;
            // Only the barcode's connection group stands at the bottom, in the plain style.
            const bool bottom = c.mode == 1 && i == 0;
            // For set 1 the first group gives bottom true and special false. Group 1 of the same
            // set, and any group of another set, gives the reverse.
            EXPECT_EQ(group.bAtBottom, bottom) << "group " << i;
            EXPECT_EQ(group.bSpecial, !bottom) << "group " << i;
            // Checked before items[0] is read below.
            ASSERT_EQ(group.items.size(), 1u) << "group " << i;
            // Handles are unique per slot, so equal handles mean the right page and not just some
            // page.
            EXPECT_EQ(group.items[0].window, pane.Window(c.groups[i].page)) << "group " << i;
            EXPECT_EQ(group.items[0].nHeight, c.groups[i].height) << "group " << i;
            EXPECT_TRUE(pane.IsShown(group.items[0].window)) << "group " << i;
        }
        // The field holds a zero-based index: three groups give 2, the single shape group gives 0.
        EXPECT_EQ(pane.m_nLastGroup, static_cast<int>(c.groups.size()) - 1);
        // One show means one load, however many groups the set has.
        ASSERT_EQ(pane.m_loads.size(), 1u);
        EXPECT_EQ(pane.m_loads[0].mode, c.mode);
        EXPECT_EQ(pane.m_loads[0].first, object);
    }
}

// Two objects of one type follow each other in the pane. The groups must stand untouched while the
// page contents move on to the new object.
TEST_F(PropertyPageSets, ASecondObjectOfTheSetKeepsItsGroupsOrderAndFoldsAndLoadsTheNewOne) {
    CBaseObject* first = Add(CardObjectDynamicText);
    CBaseObject* second = Add(CardObjectDynamicText);
    CRecordingPane pane(true);
    const CPtrArray one = Selection({first});
    pane.ShowObjectProperties(&one);
    // The fold serves as a marker. Rebuilt groups come up unfolded, so a fold that survives the
    // next show proves that the groups were kept.
    pane.SetGroupCollapsed(1, true);
    const std::vector<std::string> groups = Captions(pane);

    const CPtrArray two = Selection({second});
    pane.ShowObjectProperties(&two);
    // Equal captions alone would also result from a rebuild; the fold checks that follow rule that
    // out.
    EXPECT_EQ(Captions(pane), groups);
    EXPECT_FALSE(pane.Groups()[0].bCollapsed);
    EXPECT_TRUE(pane.Groups()[1].bCollapsed);
    EXPECT_FALSE(pane.Groups()[2].bCollapsed);
    // The load happens again although the groups stayed. Without it the pages would go on showing
    // the first object.
    ASSERT_EQ(pane.m_loads.size(), 2u);
    EXPECT_EQ(pane.m_loads[1].first, second);
    // The list is replaced on each show, not extended: it holds the second object alone, not both.
    EXPECT_EQ(pane.m_sameType.GetSize(), 1);
    EXPECT_EQ(pane.m_sameType[0], second);
}

// Goes from text to barcode and back on one pane, folding the first group before each change so
// that leftovers would show.
TEST_F(PropertyPageSets, AnotherKindRebuildsTheGroupsEachTime) {
    CBaseObject* text = Add(CardObjectDynamicText);
    CBaseObject* barcode = Add(CardObjectDynamicBarCode);
    CRecordingPane pane(true);
    struct SStep {
        CBaseObject* object;
        const char* firstCaption;
        bool firstAtBottom;
    };
    // The last step returns to the first kind, so a set that was already shown once must be built
    // anew as well.
    const SStep steps[] = {{text, "动态文本-连接设置", false},
                           {barcode, "一维条码-连接设置", true},
                           {text, "动态文本-连接设置", false}};
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.firstCaption);
        // A fold left by the previous set never carries over.
        if (!pane.Groups().empty())
            pane.SetGroupCollapsed(0, true);
        const CPtrArray selection = Selection({step.object});
        pane.ShowObjectProperties(&selection);
        // Both kinds have three groups, so the size cannot tell them apart. It only guards the
        // index; caption and position do the telling.
        ASSERT_EQ(pane.Groups().size(), 3u);
        EXPECT_EQ(pane.Groups()[0].strCaption, U8(step.firstCaption));
        EXPECT_EQ(pane.Groups()[0].bAtBottom, step.firstAtBottom);
        EXPECT_FALSE(pane.Groups()[0].bCollapsed);
    }
    // The pages of the barcode set left with it.
    EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::DynamicBarcode)));
    // This page stood in the group at the bottom, so hiding must reach that group as well as the
    // special ones.
    EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::BarcodeField)));
}

// Both are shapes of set 8, but a page writes the members of one type code.
TEST_F(PropertyPageSets, TheSameTypeSelectionHoldsOnlyTheFirstObjectsTypeCode) {
    // The ellipse lies between the two rectangles, so the filter has to pass over it and go on.
    // Stopping at the first mismatch would leave one entry instead of two.
    CBaseObject* rectangle = Add(CardObjectRectangle);
    CBaseObject* ellipse = Add(CardObjectEllipse);
    CBaseObject* second = Add(CardObjectRectangle);
    CRecordingPane pane(true);
    const CPtrArray selection = Selection({rectangle, ellipse, second});
    pane.ShowObjectProperties(&selection);
    // The size is asserted before both entries are read.
    ASSERT_EQ(pane.m_sameType.GetSize(), 2);
    EXPECT_EQ(pane.m_sameType[0], rectangle);
    EXPECT_EQ(pane.m_sameType[1], second);
}

// Starts from a filled pane, so the empty group has to replace something, then repeats the empty
// show to see that it is left alone.
TEST_F(PropertyPageSets, AnEmptySelectionLeavesOneEmptyGroupAndASecondChangesNothing) {
    CBaseObject* text = Add(CardObjectStaticText);
    CRecordingPane pane(true);
    const CPtrArray selection = Selection({text});
    pane.ShowObjectProperties(&selection);

    // Null stands for no selection and must be accepted like an array without usable objects.
    pane.ShowObjectProperties(nullptr);
    EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"});
    // The reference is used up before the next show, which may change the groups it points into.
    const CTaskPaneGroups::SGroup& group = pane.Groups()[0];
    EXPECT_TRUE(group.items.empty());
    EXPECT_TRUE(group.bSpecial);
    EXPECT_FALSE(group.bAtBottom);
    EXPECT_EQ(group.nIcon, 0);
    EXPECT_EQ(pane.m_nPageSet, 0);
    // Goes over every slot rather than the two of the text set, so a page shown by mistake is
    // caught too.
    for (size_t i = 0; i < kPropertyPageCount; ++i)
        EXPECT_FALSE(pane.IsShown(pane.Window(static_cast<EPropertyPage>(i)))) << "page " << i;

    // Again a fold as marker: if the second empty show built the group again, it would come back
    // unfolded.
    pane.SetGroupCollapsed(0, true);
    pane.ShowObjectProperties(nullptr);
    EXPECT_TRUE(pane.Groups()[0].bCollapsed);
    EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"});
    // The one load is that of the text object. Showing the empty group fills no pages.
    EXPECT_EQ(pane.m_loads.size(), 1u);
    EXPECT_EQ(pane.m_nPageSet, 0);
}

// After Select All the first object is the background: the text set stayed live over a
// selection of other kinds, and its next edit wrote text members into them.
TEST_F(PropertyPageSets, AFirstObjectWithoutPagesShowsTheEmptyGroupAndHidesThePages) {
    CBaseObject* text = Add(CardObjectStaticText);
    // The side's background and rulers, a no-print area and the stripe.
    std::vector<CBaseObject*> others;
    // The first kFixedItemCount entries of the front side are its fixed items, so they are taken
    // by index.
    for (int i = 0; i < kFixedItemCount; ++i)
        others.push_back(CCardObjectStore::At(*m_doc->GetFrontObjects(), i));
    others.push_back(Add(CardObjectNoPrintArea));
    // Never added to the document. It is declared outside the loop below because the list keeps
    // its address.
    CMagnet stripe;
    others.push_back(&stripe);
    for (CBaseObject* other : others) {
        ASSERT_NE(other, nullptr);
        SCOPED_TRACE(testing::Message() << "type " << int(other->m_byType));
        CRecordingPane pane(true);
        const CPtrArray texts = Selection({text});
        pane.ShowObjectProperties(&texts);
        // The text set must be live at this point, or the checks for hidden pages would pass
        // without proving anything.
        ASSERT_EQ(pane.m_nPageSet, 5);

        // The text is still in the selection, but second. The object in front decides, so its set
        // must go.
        const CPtrArray all = Selection({other, text});
        pane.ShowObjectProperties(&all);
        EXPECT_EQ(pane.m_nPageSet, 0);
        EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"});
        EXPECT_EQ(pane.Caption(), U8("对象属性栏"));
        EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::TextInput)));
        EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::TextAppearance)));
        // Still the load from the text alone; the object without pages was not handed to
        // LoadPages.
        EXPECT_EQ(pane.m_loads.size(), 1u);

        // Back on the text, its set is built again.
        pane.ShowObjectProperties(&texts);
        // The empty group is not a dead end: the same selection as before brings set 5 back with
        // both groups.
        EXPECT_EQ(pane.m_nPageSet, 5);
        EXPECT_EQ(pane.Groups().size(), 2u);
    }
}

// The pane as the document reaches it.
class CInstalledPane : public CRecordingPane, public IPropertyPane {
public:
    // Built with the five made pages. Both pages of the static text set are among them, so set 5
    // can appear in full.
    CInstalledPane() : CRecordingPane(false) {}
    // The qualified call reaches the model's function, whose name this override hides. The second
    // argument plays no part here.
    void ShowObjectProperties(CPtrArray* selection, int) override {
        CTaskPaneGroups::ShowObjectProperties(selection);
    }
};

// Select All left the pane as it was: the text set stayed live over the whole side.
TEST_F(PropertyPageSets, SelectAllOfTheDocumentLeavesNoPageLive) {
    CInstalledPane pane;
    // From here on the document talks to this local pane, so the test has to put the fixture's
    // pane back before it ends.
    InstallPropertyPane(&pane);
    CBaseObject* text = Add(CardObjectStaticText);
    Store().SelectOnly(text);
    m_doc->RefreshPropertyPane();
    // Confirms that the refresh went through the installed pane and left a live set to be cleared.
    ASSERT_EQ(pane.m_nPageSet, 5);

    // The command goes straight to the document, with no menu or frame between.
    wxCommandEvent selectAll(wxEVT_MENU, ID_SELECT_ALL);
    m_doc->ProcessEvent(selectAll);
    // These two checks secure the situation under test: several objects are selected and the first
    // is not the text. Otherwise set 0 would be the wrong expectation.
    ASSERT_GT(m_doc->GetSelection()->GetSize(), 1);
    EXPECT_NE(static_cast<CBaseObject*>(m_doc->GetSelection()->GetAt(0))->m_byType,
              CardObjectStaticText);
    EXPECT_EQ(pane.m_nPageSet, 0);
    EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"});
    EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::TextInput)));
    EXPECT_FALSE(pane.IsShown(pane.Window(EPropertyPage::TextAppearance)));
    // The local pane dies with this function, so the installed pointer must be changed back first.
    InstallPropertyPane(&m_pane);
}

// Only the pages the program makes join their sets; a set without one shows the empty group.
TEST_F(PropertyPageSets, ASetShowsOnlyTheGroupsWhosePagesExist) {
    struct SCase {
        BYTE type;
        int mode;
        std::vector<std::string> captions;
    };
    // A barcode wants BarcodeField, DynamicBarcode and Help. Of these only Help is made, so one
    // group is left under set 1. A rectangle wants BasicShape alone, nothing is left, and the set
    // number falls to 0.
    const SCase cases[] = {
        {CardObjectDynamicBarCode, 1, {"一维条码-帮助说明"}},
        {CardObjectAutoNum, 2, {"自动编号-属性设置", "自动编号-帮助说明"}},
        {CardObjectDynamicText, 3, {"动态文本-属性设置", "动态文本-帮助说明"}},
        {CardObjectStaticBarCode, 4, {"静态条码-文本设置"}},
        {CardObjectStaticText, 5, {"静态文本-文本设置", "静态文本-属性设置"}},
        {CardObjectStaticImage, 6, {"静态图片-图片获取", "静态图片-调色设置"}},
        {CardObjectDynamicImage, 7, {"动态照片-帮助说明"}},
        {CardObjectRectangle, 0, {"对象属性"}},
        {CardObjectStamp, 0, {"对象属性"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        CBaseObject* object = Add(c.type);
        ASSERT_NE(object, nullptr);
        CRecordingPane pane(false);
        const CPtrArray selection = Selection({object});
        pane.ShowObjectProperties(&selection);
        EXPECT_EQ(pane.m_nPageSet, c.mode);
        // Dropping a group must not disturb the order of those that stay.
        EXPECT_EQ(Captions(pane), c.captions);
        // Set 0 has no pages to fill, so it must not load; any other set loads once.
        EXPECT_EQ(pane.m_loads.size(), c.mode ? 1u : 0u);
    }
}

}  // namespace
