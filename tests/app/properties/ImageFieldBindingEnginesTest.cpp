// The image field binding page's rules on real databases of every engine.
#include <algorithm>

#include "platform/data/AdoTypes.h"
#include "tests/app/properties/FieldBindingFixture.h"

namespace {

using Entries = std::vector<CString>;
using Binding = CImageFieldBinding;

Entries Names(const Binding& page) {
    return page.m_fields.Names();
}

// Returns the position of a name in the offered list, or the list's size when it is missing. With
// the entries <新建字段> and 照片, 照片 gives 1 and an unknown name gives 2, which is no valid entry.
int Entry(const Binding& page, const char* name) {
    const Entries names = Names(page);
    return static_cast<int>(std::find(names.begin(), names.end(), U8(name)) - names.begin());
}

// Long character types count as binary here too, so the check accepts a picture column that an
// engine reports as long text.
bool IsBinary(int adoType) {
    return adoType == adLongVarBinary || adoType == adLongVarChar || adoType == adLongVarWChar;
}

}  // namespace

using ImageFieldBinding = CFieldBindingTest;

// Loading an image whose column is not offered shows the first entry and keeps the
// object's binding; applying that entry unchanged is refused.
TEST_P(ImageFieldBinding, LoadingKeepsABindingTheListDoesNotOffer) {
    Binding page;
    CDynamicImage* image = ImageBoundTo(U8("旧照片"));
    Hand(page, image);
    // Entry 0 is the label for a new field and not a column. The object still names 旧照片, so what
    // the page shows and what the object holds differ on purpose.
    EXPECT_EQ(page.m_fields.m_nIndex, 0);
    EXPECT_EQ(page.m_fields.m_strName, U8("<新建字段>"));
    EXPECT_EQ(image->m_strFieldName, U8("旧照片"));
    EXPECT_EQ(image->m_bModified, 0);

    const std::vector<CString> columns = Columns(U8("员工"));
    // The label itself is passed as the field name. It must be treated as no name given, or a
    // column called <新建字段> would be created.
    EXPECT_FALSE(page.Apply(U8("<新建字段>"), Binding::ModeColumn, "", 0, false));
    EXPECT_EQ(NewMessages(), std::vector<CString>{U8("请输入要绑定的字段")});
    EXPECT_EQ(image->m_strFieldName, U8("旧照片"));
    EXPECT_EQ(Columns(U8("员工")), columns);
    EXPECT_EQ(m_sink.m_nSteps, 0);

    // Before a connection the table is never read: the object still keeps its column.
    CDBInfo unconnected;
    CTableInfo unopened;
    unopened.m_strName = U8("员工");
    page.Protocol().m_pDBInfo = &unconnected;
    page.Protocol().m_pBoundTable = &unopened;
    image->m_strFieldName = U8("照片");
    page.LoadFromObject();
    // With nothing to read, the list shrinks to its label, although the object names a column the
    // real table does have.
    EXPECT_EQ(Names(page), Entries{U8("<新建字段>")});
    EXPECT_EQ(page.m_fields.m_nIndex, 0);
    EXPECT_EQ(image->m_strFieldName, U8("照片"));
    EXPECT_FALSE(page.Apply(U8("<新建字段>"), Binding::ModeColumn, "", 0, false));
    EXPECT_EQ(image->m_strFieldName, U8("照片"));
}

// Each mode offers its class of columns, from the bound table or the photo table, and a
// typed name adds a column of the mode's type there.
TEST_P(ImageFieldBinding, EachModeOffersItsColumnsAndAddsItsType) {
    // The order of the rows matters, because each added column stays in the database. The full
    // path row adds 路径, and the file name row after it therefore expects 路径 among its offers. 照片二,
    // added first, appears in neither text list because it is binary.
    const struct {
        int mode;
        Entries offered;
        const char* table;
        const char* added;
        bool binary;
    } cases[] = {
        {Binding::ModeColumn, {U8("<新建字段>"), U8("照片")}, "员工", "照片二", true},
        {Binding::ModeFullPath, {U8("<新建字段>"), U8("姓名"), U8("部门")}, "员工", "路径", false},
        {Binding::ModeFileName,
         {U8("<新建字段>"), U8("姓名"), U8("部门"), U8("路径")},
         "员工",
         "文件名",
         false},
        {Binding::ModePhotoTable, {U8("<新建字段>"), U8("相片")}, "照片表", "相片二", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Binding page;
        CDynamicImage* image = ImageBoundTo("");
        Hand(page, image);
        page.OnModeChange(c.mode);
        if (c.mode == Binding::ModePhotoTable) {
            EXPECT_EQ(page.m_tables, Entries{U8("照片表")});
            // The photo table mode has no columns to offer until a table is chosen, so this must
            // come before the list is compared.
            page.OnTableChange(U8("照片表"));
        }
        EXPECT_EQ(page.m_bFolderEnabled, c.mode == Binding::ModeFileName);
        EXPECT_EQ(page.m_bTableListEnabled, c.mode == Binding::ModePhotoTable);
        EXPECT_EQ(Names(page), c.offered);
        page.OnFieldText(U8(c.added));
        // Each row passes the same folder and format. Format 1 is stored as jpg, which is checked
        // below for each mode.
        ASSERT_TRUE(page.Apply(U8(c.added), c.mode, "/srv/photos", 1, false));
        EXPECT_TRUE(NewMessages().empty());
        EXPECT_EQ(IsBinary(ColumnType(U8(c.table), U8(c.added))), c.binary);
        EXPECT_EQ(image->m_strFieldName, U8(c.added));
        // The object stores one of two general types, whatever exact type the engine gave the new
        // column. That type is checked separately through IsBinary.
        EXPECT_EQ(image->m_nFieldType, c.binary ? adLongVarBinary : adVarChar);
        // The storage member repeats the mode except for the photo table, which is stored as 0 and
        // told apart from column mode by m_bOwnTable alone. Reading only m_byStorage would confuse
        // the two.
        EXPECT_EQ(image->m_byStorage, c.mode == Binding::ModePhotoTable ? 0 : c.mode);
        EXPECT_EQ(image->m_bFileNameMode, c.mode == Binding::ModeFileName ? 1 : 0);
        EXPECT_EQ(image->m_bOwnTable, c.mode == Binding::ModePhotoTable ? 1 : 0);
        EXPECT_EQ(image->m_strFormat, "jpg");
        EXPECT_EQ(Names(page).back(), U8(c.added));
    }
}

TEST_P(ImageFieldBinding, RefusalsChangeNothing) {
    const struct {
        const char* name;
        int mode;
        const char* text;
        const char* folder;
        const char* message;
    } cases[] = {
        {"no folder", Binding::ModeFileName, "姓名", "", "请选择要显示的图像文件所在的目录"},
        {"empty name", Binding::ModeColumn, "", "", "请输入要绑定的字段"},
        {"bracket", Binding::ModeColumn, "a]b", "", "'a]b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"quote", Binding::ModeColumn, "a\"b", "", "'a\"b'这个字段存在'*<>,.?' '空格'等非法字符"},
        {"existing", Binding::ModeColumn, "照片", "", "'照片'这个字段已经有了\n重起一个字段名"},
        {"photo table not chosen", Binding::ModePhotoTable, "新相片", "",
         "请在[独立表名]里选择数据库中用来存储照片的数据表。"},
    };
    // Read once before the loop: no row may add a column, so the same list holds for all of them.
    const std::vector<CString> columns = Columns(U8("员工"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Binding page;
        CDynamicImage* image = ImageBoundTo(U8("照片"));
        Hand(page, image);
        page.OnModeChange(c.mode);
        if (c.mode == Binding::ModeFileName) {
            // An existing column is selected here, so the missing folder is the only reason left
            // to refuse. The other rows stand on entry 0 and type a name, which is how a new
            // column is asked for.
            page.OnFieldSelected(Entry(page, c.text));
        } else {
            page.OnFieldSelected(0);
            page.OnFieldText(U8(c.text));
        }
        EXPECT_FALSE(page.Apply(U8(c.text), c.mode, U8(c.folder), 0, false));
        EXPECT_EQ(NewMessages(), std::vector<CString>{U8(c.message)});
        EXPECT_EQ(image->m_strFieldName, U8("照片"));
        EXPECT_EQ(image->m_bModified, 0);
        // The name checks have to run before the table is altered; a refusal that came later would
        // leave an extra column here.
        EXPECT_EQ(Columns(U8("员工")), columns);
    }
    EXPECT_EQ(m_sink.m_nSteps, 0);
}

// The photo table is chosen by name and the image keeps the document's own table, which
// outlives every reload of the database's table list.
TEST_P(ImageFieldBinding, APhotoTableStaysValidOverTableListReloads) {
    Binding page;
    CDynamicImage* image = ImageBoundTo("");
    Hand(page, image);
    page.OnModeChange(Binding::ModePhotoTable);
    page.OnTableChange(U8("照片表"));
    // The position is looked up after the table change, because choosing the table fills the list.
    page.OnFieldSelected(Entry(page, "相片"));
    ASSERT_TRUE(page.Apply(U8("相片"), Binding::ModePhotoTable, "", 0, false));
    // Stops the test here on null, since the pointer is followed further down.
    ASSERT_NE(image->m_pOwnTable, nullptr);
    EXPECT_EQ(image->m_strOwnTable, U8("照片表"));
    EXPECT_EQ(image->m_nFieldType, adLongVarBinary);
    // The image must not point into the connection's table list, as a reload may replace those
    // entries and leave the pointer dangling.
    for (int i = 0; i < m_doc->m_dbInfo.GetTableCount(); ++i)
        EXPECT_NE(image->m_pOwnTable, m_doc->m_dbInfo.GetTable(i));

    // What the table dialog does when it opens and closes.
    m_doc->m_dbInfo.Refresh();
    m_doc->m_dbInfo.Refresh();
    EXPECT_EQ(image->m_pOwnTable->m_strName, U8("照片表"));
    // Opening the table and finding the column after two reloads shows that it still works, beyond
    // the pointer merely being unchanged.
    EXPECT_TRUE(image->m_pOwnTable->Open(TRUE));
    EXPECT_TRUE(image->m_pOwnTable->IsFieldExits(U8("相片")));

    // Loads the page from the object again: mode, table and field must come back from what Apply
    // stored.
    Hand(page, image);
    EXPECT_EQ(page.m_nMode, Binding::ModePhotoTable);
    EXPECT_EQ(page.m_strPhotoTable, U8("照片表"));
    EXPECT_EQ(page.m_fields.m_strName, U8("相片"));
}

TEST_P(ImageFieldBinding, AFileNameBindingLoadsItsFolderAndFormat) {
    const struct {
        const char* stored;
        // The stored format is compared with case: bmp gives 0, but BMP does not match it and ends
        // at 2, the same entry as gif.
        int format;
    } cases[] = {{"bmp", 0}, {"jpg", 1}, {"gif", 2}, {"BMP", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Binding page;
        CDynamicImage* image = ImageBoundTo(U8("姓名"));
        image->m_byStorage = PhotoStorageFileName;
        image->m_strFolder = "/srv/photos";
        image->m_strFormat = c.stored;
        Hand(page, image);
        EXPECT_EQ(page.m_nMode, Binding::ModeFileName);
        EXPECT_TRUE(page.m_bFolderEnabled);
        EXPECT_EQ(page.m_nFormat, c.format);
        EXPECT_EQ(page.m_strFolder, "/srv/photos");
        EXPECT_EQ(page.m_fields.m_strName, U8("姓名"));
        // 姓名 is the first column after the label at entry 0, hence 1.
        EXPECT_EQ(page.m_fields.m_nIndex, 1);
    }
}

// Inside a modal property dialog an apply ends the dialog with OK, which takes the undo
// step; a refused apply leaves it open.
TEST_P(ImageFieldBinding, AHostedPageEndsItsContainerOnlyWhenApplied) {
    Binding page;
    CContainerDouble container;
    CDynamicImage* image = ImageBoundTo("");
    Hand(page, image);
    // Set after the page has its object; these two members decide whether Apply ends the dialog.
    page.Protocol().m_bHosted = TRUE;
    page.Protocol().m_pContainer = &container;
    // The page stands on the new field label, so this apply is refused and the container must not
    // hear of it.
    EXPECT_FALSE(page.Apply(page.m_fields.m_strName, Binding::ModeColumn, "", 0, false));
    EXPECT_EQ(container.m_nOk, 0);
    page.OnFieldSelected(Entry(page, "照片"));
    // The last argument is the ID card option, which arrives in the object as m_bIdCardPhoto.
    ASSERT_TRUE(page.Apply(U8("照片"), Binding::ModeColumn, "", 0, true));
    EXPECT_EQ(container.m_nOk, 1);
    EXPECT_EQ(m_sink.m_nSteps, 0);
    EXPECT_EQ(image->m_strFieldName, U8("照片"));
    EXPECT_EQ(image->m_bIdCardPhoto, 1);
}
