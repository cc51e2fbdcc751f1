/*
 * Decides which columns a dynamic image can be bound to and carries out the binding.
 * LoadFromObject takes the state from the image shown, later calls change it as the operator
 * works, and nothing reaches the image until Apply. Apply validates, adds a column if the name is
 * new, and then has Bind write the state through the protocol. The mode steers all of it: it
 * selects the table, the class of columns offered and the type of a new column.
 */
#include "app/properties/ImageFieldBinding.h"

#include <array>

#include "app/database/TableDesign.h"
#include "app/properties/FieldBindingColumn.h"
#include "common/database/DBInfo.h"
#include "objects/CardObjectType.h"
#include "objects/DynamicImage.h"
#include "platform/data/AdoTypes.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr int kPathLength = 255;

// adDouble is among them, so a numeric column can supply a path or file name too.
constexpr std::array<int, 6> kTextTypes{adBSTR, adChar, adWChar, adVarChar, adVarWChar, adDouble};

// By mode.
constexpr const char* kHints[] = {
    "请在[连接字段]里选择数据库中的用来存储图像的字段。",
    "请在[连接字段]里选择数据库中照片的完整路径字段。",
    "请在[连接字段]里选择照片的命名字段。",
    "请在[独立表名]里选择数据库中用来存储照片的数据表。",
};

bool OfClass(int adoType, bool binary) {
    if (binary)
        return IsImageField(static_cast<DWORD>(adoType));
    for (int type : kTextTypes) {
        if (type == adoType)
            return true;
    }
    return false;
}

// These two modes keep the picture itself in a column; the other two keep text that leads to a
// file.
bool Binary(int mode) {
    return mode == CImageFieldBinding::ModeColumn || mode == CImageFieldBinding::ModePhotoTable;
}

// Table names compare with case here, as the table list shows them.
bool HasTable(const CDBInfo* db, const CString& name) {
    for (int i = 0; db && i < db->GetTableCount(); ++i) {
        if (db->GetTable(i)->m_strName == name)
            return true;
    }
    return false;
}

void Show(const char* utf8) {
    AfxMessageBox(CString::FromUTF8(utf8));
}

}  // namespace

CImageFieldBinding::CImageFieldBinding() : m_protocol({CardObjectDynamicImage}) {}

const std::vector<CString>& CImageFieldBinding::Formats() {
    static const std::vector<CString> formats{"bmp", "jpg", "png"};
    return formats;
}

CString CImageFieldBinding::Hint() const {
    // A mode out of range, such as -1 from a choice with nothing selected, gets the first hint.
    return CString::FromUTF8(kHints[m_nMode >= 0 && m_nMode <= ModePhotoTable ? m_nMode : 0]);
}

CDynamicImage* CImageFieldBinding::Shown() const {
    return static_cast<CDynamicImage*>(m_protocol.ShownOfKind());
}

bool CImageFieldBinding::IsExcel() const {
    const CDBInfo* db = m_protocol.m_pDBInfo;
    return db && (db->m_nDbKind == DbKindExcel2003 || db->m_nDbKind == DbKindExcel2007);
}

CTableInfo* CImageFieldBinding::PhotoColumns() {
    CDBInfo* db = m_protocol.m_pDBInfo;
    if (m_strPhotoTable.empty() || !db || !db->GetConnectionPrt())
        return nullptr;
    // A changed name or connection makes the columns read so far wrong, so they are closed and
    // read anew.
    if (m_photoColumns.m_strName != m_strPhotoTable ||
        m_photoColumns.m_pConnection != db->GetConnectionPrt()) {
        m_photoColumns.CloseRecordSet();
        m_photoColumns.m_strName = m_strPhotoTable;
        m_photoColumns.m_pConnection = db->GetConnectionPrt();
        if (!m_photoColumns.Open(TRUE))
            return nullptr;
    }
    return m_photoColumns.Open(FALSE) ? &m_photoColumns : nullptr;
}

void CImageFieldBinding::FillFields(CTableInfo* table, bool binary) {
    m_fields.Reset();
    if (!table || !table->Open(FALSE))
        return;
    for (int i = 0; i < table->GetFiledCount(); ++i) {
        // The entry keeps the column's index in the table because skipped columns shift the two
        // apart: if only column 3 fits, it becomes entry 1 with column 3.
        if (OfClass(table->GetFiledType(i), binary) && !IsReservedColumn(table->GetFiledName(i)))
            m_fields.Add(table->GetFiledName(i), i);
    }
}

void CImageFieldBinding::FillForMode() {
    if (m_nMode == ModePhotoTable)
        FillFields(PhotoColumns(), true);
    else
        FillFields(m_protocol.m_pBoundTable, Binary(m_nMode));
}

void CImageFieldBinding::OnModeChange(int mode) {
    m_nMode = mode;
    m_bFolderEnabled = mode == ModeFileName;
    m_bSeparate = mode == ModePhotoTable ? 1 : 0;
    m_bTableListEnabled = mode == ModePhotoTable;
    FillForMode();
    // The name comes from the image again, so typing not yet applied is dropped. If the new list
    // lacks that name, the index becomes -1 and the list box shows it as text.
    if (CDynamicImage* image = Shown())
        m_fields.m_strName = image->m_strFieldName;
    m_fields.m_nIndex = m_fields.Find(m_fields.m_strName);
}

void CImageFieldBinding::OnTableChange(const CString& name) {
    CDBInfo* db = m_protocol.m_pDBInfo;
    if (!HasTable(db, name))
        return;
    m_strPhotoTable = name;
    FillFields(PhotoColumns(), true);
}

void CImageFieldBinding::OnFieldText(const CString& text) {
    m_fields.OnText(text);
}

void CImageFieldBinding::OnFieldSelected(int index) {
    m_fields.OnSelected(index);
}

void CImageFieldBinding::LoadFromObject() {
    m_fields.Reset();
    m_tables.clear();
    m_bTableListEnabled = false;
    m_bFolderEnabled = false;
    m_strFolder.clear();
    m_fields.m_byNameTyped = 0;
    CDynamicImage* image = Shown();
    if (!image)
        return;
    CDBInfo* db = m_protocol.m_pDBInfo;
    const CTableInfo* bound = m_protocol.m_pBoundTable;
    if (db) {
        for (int i = 0; i < db->GetTableCount(); ++i) {
            const CString& name = db->GetTable(i)->m_strName;
            if (!bound || name != bound->m_strName)
                m_tables.push_back(name);
        }
    }
    // The photo table is known by its name: the database's own list of tables is made
    // anew at every reload.
    m_strPhotoTable = m_protocol.m_pPhotoTable ? m_protocol.m_pPhotoTable->m_strName : CString();
    // The image's own table wins over the page's, but only while the database still has it.
    if (image->m_bOwnTable && HasTable(db, image->m_strOwnTable))
        m_strPhotoTable = image->m_strOwnTable;
    m_strFolder = image->m_strFolder;
    m_bIdPhoto = image->m_bIdCardPhoto;
    m_bSeparate = image->m_bOwnTable;
    // A stored value of 3 or more is read as ModeColumn. The separate table is told by m_bOwnTable
    // instead, which sets ModePhotoTable further down.
    m_nMode = image->m_byStorage <= ModeFileName ? static_cast<int>(image->m_byStorage)
                                                 : static_cast<int>(ModeColumn);
    if (m_nMode == ModeFileName) {
        m_bFolderEnabled = true;
        // Index 2 is png, kept when the image's format matches none of the list.
        m_nFormat = 2;
        for (std::size_t i = 0; i < Formats().size(); ++i) {
            if (image->m_strFormat == Formats()[i])
                m_nFormat = static_cast<int>(i);
        }
    }
    if (m_bSeparate) {
        m_nMode = ModePhotoTable;
        m_bTableListEnabled = true;
    }
    // Mode and photo table must be settled by now, as they choose the table to list.
    FillForMode();
    const int entry = m_fields.Find(image->m_strFieldName);
    // The object keeps a binding the list does not offer until an apply says otherwise.
    m_fields.OnSelected(entry > 0 ? entry : 0);
    // OnSelected(0) marks the name as typed, which it was not; with index 0, IsExistingPicked()
    // stays false all the same.
    m_fields.m_byNameTyped = 0;
}

bool CImageFieldBinding::Validate() const {
    // Neither picked nor typed: this arises when a mode change leaves a picked column out of the
    // new list, giving index -1 with ColumnExisting.
    if (m_fields.m_nIndex < 0 && m_fields.m_byColumnState != CFieldEntryList::ColumnNew) {
        Show("请选择一个要显示图像所在的字段");
        return false;
    }
    const CDBInfo* db = m_protocol.m_pDBInfo;
    if (!db || !db->GetConnectionPrt()) {
        Show("您还没有连接数据库或数据库连接无效，请连接数据库后在进行字段绑定");
        return false;
    }
    // The first entry names no column.
    const CString& name = m_fields.m_strName;
    if (name.empty() || name == m_fields.FirstName()) {
        Show("请输入要绑定的字段");
        return false;
    }
    if (m_nMode < 0) {
        Show("请选择一种数据类型");
        return false;
    }
    if (m_nMode == ModeFileName && m_strFolder.empty()) {
        Show("请选择要显示的图像文件所在的目录");
        return false;
    }
    return true;
}

bool CImageFieldBinding::AddColumn(int& adoType) {
    const CString& name = m_fields.m_strName;
    if (const CString refusal = IllegalFieldRefusal(name); !refusal.empty()) {
        AfxMessageBox(refusal);
        return false;
    }
    CTableInfo* table = m_nMode == ModePhotoTable ? PhotoColumns() : m_protocol.m_pBoundTable;
    if (!table) {
        Show(kHints[ModePhotoTable]);
        return false;
    }
    // Looks at the whole table, since the list leaves out reserved columns and those of the other
    // class, and a typed name may match one of them.
    if (table->IsFieldExits(name)) {
        AfxMessageBox(ExistingFieldRefusal(name));
        return false;
    }
    const bool binary = Binary(m_nMode);
    adoType = binary ? adLongVarBinary : adVarChar;
    return AddBoundColumn(*m_protocol.m_pDBInfo, *table, name,
                          binary ? ColumnKind::LongBinary : ColumnKind::VarChar,
                          binary ? 0 : kPathLength);
}

void CImageFieldBinding::Bind(int adoType) {
    const bool separate = m_nMode == ModePhotoTable;
    m_protocol.ApplyToShown([&](CBaseObject& object) {
        auto& image = static_cast<CDynamicImage&>(object);
        image.m_nFieldType = adoType;
        // A separate table is stored as ModeColumn plus m_bOwnTable, the pair LoadFromObject turns
        // back into ModePhotoTable.
        image.m_byStorage = static_cast<BYTE>(separate ? ModeColumn : m_nMode);
        image.m_bFileNameMode = m_nMode == ModeFileName ? 1 : 0;
        image.m_strFormat = Formats().at(static_cast<std::size_t>(m_nFormat));
        image.m_strFolder = m_strFolder;
        image.m_strFieldName = m_fields.m_strName;
        image.m_bIdCardPhoto = m_bIdPhoto;
        image.m_bOwnTable = separate ? 1 : 0;
        if (separate && !m_strPhotoTable.empty()) {
            image.m_strOwnTable = m_strPhotoTable;
            // With the same table the pointer is kept and its columns read again, so that one just
            // added through the page's own copy is seen here too.
            if (!image.m_pOwnTable || image.m_pOwnTable->m_strName != m_strPhotoTable)
                image.m_pOwnTable =
                    m_ownPhotoTable ? m_ownPhotoTable(image, m_strPhotoTable) : nullptr;
            else
                image.m_pOwnTable->Open(TRUE);
        }
        return true;
    });
}

bool CImageFieldBinding::Apply(const CString& text, int mode, const CString& folder, int format,
                               bool idPhoto) {
    if (!Shown())
        return false;
    m_fields.m_strName = CapFieldName(text);
    m_nMode = mode;
    m_strFolder = folder;
    m_nFormat = format >= 0 && format < static_cast<int>(Formats().size()) ? format : 0;
    m_bIdPhoto = idPhoto ? 1 : 0;
    if (IsExcel() && mode == ModeColumn) {
        Show("Excel不能添加图像二进制字段");
        return false;
    }
    if (!Validate())
        return false;
    int adoType = adLongVarBinary;
    const bool existing = m_fields.IsExistingPicked();
    if (existing) {
        // In photo table mode the picked index counts that table's columns, not the bound table's,
        // so the type stays adLongVarBinary.
        if (mode != ModePhotoTable)
            adoType = m_protocol.m_pBoundTable->GetFiledType(m_fields.Picked().column);
    } else if (!AddColumn(adoType)) {
        return false;
    }
    Bind(adoType);
    // If the refilled list offers the new column, it is picked there, and a second apply binds it
    // instead of trying to add it again.
    if (!existing) {
        FillForMode();
        m_fields.OnSelected(m_fields.Find(m_fields.m_strName));
    }
    return true;
}
