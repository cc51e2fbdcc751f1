/*
 * Makes the two inputs of a print benchmark: a database of people with photos, and a card document
 * bound to it. The database side creates the table and inserts all records in one transaction,
 * reusing a fixed list of persons but giving each record its own photo grain. The card side checks
 * that a new document has the expected format, binds it to the table, lays out the objects and
 * saves it. The column name constants tie the two sides together, so the table must exist before
 * the card is made.
 */
#include "bench/app/PrintBenchData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/database/DbConnectManager.h"
#include "objects/CardObjectType.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/SimpleObj.h"
#include "objects/StaticText.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/ImageCodec.h"
#include "tools/sample/SamplePersons.h"
#include "tools/sample/SamplePictures.h"

namespace {

constexpr const char* kNumberColumn = "编号";
constexpr const char* kNameColumn = "姓名";
constexpr const char* kDepartmentColumn = "部门";
constexpr const char* kBornColumn = "出生日期";
constexpr const char* kPhotoColumn = "照片";
constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 800;
// Grain over the drawn portrait: a camera's noise, which brings the JPEG to about 100 KB.
constexpr int kGrain = 24;

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// The card finds its columns by the same constants, so a column renamed or dropped here must be
// changed in Design too.
CString CreateTableStatement() {
    return Text("CREATE TABLE ") + Text(kPrintBenchTable) + " (" + Text(kPrintBenchKey) +
           " INTEGER PRIMARY KEY, " + Text(kNumberColumn) + " VARCHAR(20), " + Text(kNameColumn) +
           " VARCHAR(20), " + Text(kDepartmentColumn) + " VARCHAR(40), " + Text(kBornColumn) +
           " DATETIME, " + Text(kPhotoColumn) + " LONGBINARY, " + Text(kPrintBenchMarkColumn) +
           " INTEGER DEFAULT 0, " + Text(kPrintBenchTimeColumn) + " DATETIME)";
}

// The six placeholders are filled by position, so this column order must match the values in
// WritePrintBenchDatabase. The mark and time columns are left out: a new record gets mark 0 from
// the default and no time.
CString InsertStatement() {
    return Text("INSERT INTO ") + Text(kPrintBenchTable) + " (" + Text(kPrintBenchKey) + ", " +
           Text(kNumberColumn) + ", " + Text(kNameColumn) + ", " + Text(kDepartmentColumn) + ", " +
           Text(kBornColumn) + ", " + Text(kPhotoColumn) + ") VALUES (?, ?, ?, ?, ?, ?)";
}

// The sample's portrait of the person, with grain of its own for every record.
std::vector<BYTE> PhotoBytes(const PortraitLook& look, int record) {
    CPixelBuffer photo = DrawPortrait(look, kPhotoWidth, kPhotoHeight);
    // Seeded from the record number alone, so a record has the same grain on every run while two
    // records of the same person differ.
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(record) * 16777619u;
    BYTE* bits = photo.Bits();
    for (std::size_t i = 0; i < photo.ByteSize(); ++i) {
        // Bytes 3, 7, 11 and so on keep their drawn value.
        if (i % 4 == 3)
            continue;
        // The unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Uses the top 8 bits, since the low bits of such a generator repeat after short periods.
        // The remainder by 49 minus 24 lies in -24 to 24: a top byte of 255 leaves 10 and gives
        // -14.
        const int grain = static_cast<int>(state >> 24) % (2 * kGrain + 1) - kGrain;
        // Without the clamp a bright value would wrap to dark: 250 + 24 = 274 must become 255, not
        // 18.
        bits[i] = static_cast<BYTE>(std::clamp(bits[i] + grain, 0, 255));
    }
    std::vector<BYTE> bytes;
    // The exception leaves through WritePrintBenchDatabase, which does not catch it, so a record
    // is never written without its photo.
    if (!EncodePicture(photo, PictureFormat::Jpeg, bytes))
        throw std::runtime_error("a photo could not be encoded");
    return bytes;
}

LOGFONTA Heiti(int points, bool bold) {
    LOGFONTA font{};
    // Card units are tenths of a millimetre; a point is 0.3528 mm.
    font.lfHeight = -static_cast<LONG>(points * 3.528 + 0.5);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    FillLogFontFaceName(font, Text("黑体"));
    return font;
}

// Fills a document in two steps: Bind has to succeed before Design, which reads field types and
// lengths from the bound table. The document is held by reference and must outlive this object.
class CPrintBenchCard {
public:
    explicit CPrintBenchCard(CVellinoDoc& doc) : m_doc(doc) {}

    bool Bind(const CString& databasePath);
    void Design();

private:
    // The cast is unchecked, so T must be the class that belongs to the type code. The object is
    // created through the document, and the caller only gets a reference to set it up.
    template <class T>
    T& Add(BYTE type, const CRect& box) {
        auto* object = static_cast<T*>(m_doc.CreateCardObject(type, nullptr, nullptr));
        object->SetRect(box, 1);
        return *object;
    }
    int ColumnIndex(const char* column) const;

    CVellinoDoc& m_doc;
};

// Gives the position of the first column with exactly this name, or -1 if there is none. Design
// passes the result straight on, so it must ask only for columns that CreateTableStatement
// creates.
int CPrintBenchCard::ColumnIndex(const char* column) const {
    const CTableInfo& table = m_doc.m_boundTable;
    for (int i = 0; i < table.GetFiledCount(); ++i)
        if (table.GetFiledName(i) == Text(column))
            return i;
    return -1;
}

bool CPrintBenchCard::Bind(const CString& databasePath) {
    // The kind is Access although the file is created as SQLite; WritePrintBenchDatabase likewise
    // opens it with a Jet provider string.
    m_doc.m_dbInfo.m_nDbKind = DbKindAccess;
    m_doc.m_strConnect = CDbConnectManager::ConnectStringFor(DbKindAccess, databasePath);
    m_doc.m_strDbPath = databasePath;
    if (!m_doc.m_dbInfo.ConnecDB(m_doc.m_strConnect))
        return false;
    for (int i = 0; i < m_doc.m_dbInfo.GetTableCount(); ++i) {
        CTableInfo* table = m_doc.m_dbInfo.GetTable(i);
        // The tests run from left to right: a null entry is skipped, and only the table with the
        // right name is opened.
        if (table && table->m_strName == Text(kPrintBenchTable) && table->Open(TRUE)) {
            // Design looks up its columns in this copy, m_boundTable.
            table->CopyTable(&m_doc.m_boundTable);
            return true;
        }
    }
    return false;
}

void CPrintBenchCard::Design() {
    // The front is made the current side before the first object is created.
    m_doc.m_bFrontSide = TRUE;
    m_doc.m_objects.m_pCurrent = m_doc.GetFrontObjects();
    constexpr COLORREF kBlue = RGB(0, 70, 160);
    // In tenths of a millimetre this band is 85.6 mm wide, the full width of the card, and 9 mm
    // high.
    auto& header = Add<CSimpleObj>(CardObjectRectangle, CRect(0, 0, 856, 90));
    header.m_crColor = kBlue;
    header.m_crFill = kBlue;

    // The box is 225 x 300 units, the same 3:4 shape as the 600 x 800 photos.
    auto& photo = Add<CDynamicImage>(CardObjectDynamicImage, CRect(40, 120, 265, 420));
    photo.m_strFieldName = Text(kPhotoColumn);
    photo.m_nFieldType = m_doc.m_boundTable.GetFiledType(ColumnIndex(kPhotoColumn));
    photo.m_byStorage = PhotoStorageColumn;

    const struct {
        const char* label;
        const char* column;
        int points;
        bool bold;
        int y;
    } rows[] = {{"姓名", kNameColumn, 12, true, 120},
                {"部门", kDepartmentColumn, 9, false, 185},
                {"出生日期", kBornColumn, 9, false, 240}};
    for (const auto& row : rows) {
        // Labels start at 290 and values at 430. The longest label has four characters of 32 units
        // at 9 points, 128 in all, and so fits into the 140 between them.
        auto& label = Add<CStaticText>(CardObjectStaticText, CRect(290, row.y, 300, row.y + 10));
        label.SetTextAndSpan(Text(row.label), 0);
        label.SetFont(Heiti(9, false));
        auto& field = Add<CDynamicText>(CardObjectDynamicText, CRect(430, row.y, 440, row.y + 10));
        field.m_strFieldName = Text(row.column);
        // The length comes from the table, so it follows the VARCHAR sizes in
        // CreateTableStatement.
        field.m_nFieldLength = m_doc.m_boundTable.GetFiledLength(ColumnIndex(row.column));
        field.m_nAlign = 0;
        field.SetFont(Heiti(row.points, row.bold));
    }

    auto& line = Add<CSimpleObj>(CardObjectHorizontalLine, CRect(290, 300, 830, 303));
    line.m_crColor = RGB(0, 0, 0);
    line.m_nPenWidth = 3;

    auto& code = Add<CDynamicBarCode>(CardObjectDynamicBarCode, CRect(265, 335, 845, 540));
    code.m_strFieldName = Text(kNumberColumn);
    code.m_nFieldLength = m_doc.m_boundTable.GetFiledLength(ColumnIndex(kNumberColumn));
    code.m_bySymbology = 3;  // Code 128
    code.m_byShowText = 1;
    code.m_nNarrowWidth = 2;
    code.m_nWideWidth = 5;
    // Comes last, once the field, symbology and bar widths are set.
    code.Update();
}

}  // namespace

void WritePrintBenchDatabase(const CString& path, int records) {
    CreateEmptySqliteDatabase(path);
    auto connection = std::make_shared<Connection>();
    // The path is quoted so that a character such as a semicolon in it does not end the value
    // early.
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                     CConnectionString::QuoteValue(path));
    connection->Execute(CreateTableStatement(), nullptr, adExecuteNoRecords);
    const std::vector<SamplePerson> persons = MakeSamplePersons();
    const CString insert = InsertStatement();
    // One transaction around all inserts; otherwise SQLite would commit every row by itself, which
    // is far slower.
    connection->BeginTrans();
    for (int i = 0; i < records; ++i) {
        // Persons repeat in turn: in a list of 10, record 11 (i = 10) would get person 0 again.
        const SamplePerson& p = persons[i % persons.size()];
        // Keys start at 1, and the number column holds the same value as text.
        const int id = i + 1;
        connection->Execute(
            insert,
            {_variant_t(static_cast<long>(id)), _variant_t(CString::Format("%d", id)),
             _variant_t(p.name), _variant_t(p.department),
             _variant_t::Date(OleDateFromParts(p.born)), _variant_t(PhotoBytes(p.look, id))},
            nullptr, adCmdText);
    }
    connection->CommitTrans();
    connection->Close();
}

BOOL WritePrintBenchCard(const CString& documentPath, const CString& databasePath, CString& error) {
    CVellinoDoc doc;
    if (!doc.OnNewDocument()) {
        error = "no new document";
        return FALSE;
    }
    // A new document is an ID-1 card, long side across, on settings of their defaults.
    if (doc.m_strStandard != "CR-80" || doc.m_byOrientation != 1) {
        error = "the new document is no CR-80 landscape card: " + doc.m_strStandard;
        return FALSE;
    }
    CPrintBenchCard card(doc);
    if (!card.Bind(databasePath)) {
        error = "the database could not be bound: " + databasePath;
        return FALSE;
    }
    card.Design();
    const BOOL saved = doc.SaveDocumentFile(documentPath);
    // Closed before the result is looked at, so that a failed save also releases the connection.
    doc.m_dbInfo.CloseDBConnection();
    if (!saved)
        error = "the card document could not be written: " + documentPath;
    return saved;
}
