/*
 * Builds the sample in one pass: the database file is written first, a new document is bound to
 * it, both card sides are filled with design objects, and the result is saved as a card document.
 * CSampleCard works on a document it does not own. Its Bind has to succeed before DesignFront,
 * because fields, photo and barcode take their lengths and types from the table copied into the
 * document. Once the document is saved, its stored database binding is rewritten to the installed
 * location.
 */
#include "tools/sample/SampleCard.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>

#include "app/workspace/document/CardDocumentFile.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/database/DbConnectManager.h"
#include "objects/AutoNum.h"
#include "objects/BackGround.h"
#include "objects/BarcodeEncoder.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/SimpleObj.h"
#include "objects/Stamp.h"
#include "objects/StaticImage.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/storage/StructuredStorage.h"
#include "tools/sample/SampleDatabase.h"
#include "tools/sample/SamplePictures.h"
#include "tools/sample/ScratchFolder.h"

namespace {

// The emblem's outer disc in DrawEmblem has the same value; change both together if band and
// emblem are to match.
constexpr COLORREF kNavy = RGB(24, 70, 150);
constexpr COLORREF kGold = RGB(214, 168, 40);
constexpr COLORREF kInk = RGB(30, 30, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSealRed = RGB(220, 30, 30);

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// The face name is stored as GBK bytes to go with GB2312_CHARSET. A negative lfHeight asks for a
// character height rather than a cell height, so 46 here means glyphs of 46 units without the
// internal leading.
LOGFONTA Font(const char* face, int height, bool bold = false) {
    LOGFONTA font{};
    font.lfHeight = -height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    const std::string name = GbkEncode(Text(face));
    // The structure starts zeroed and the copy stops one byte short of the array, so the name
    // stays terminated. "黑体" takes four bytes in GBK.
    std::memcpy(font.lfFaceName, name.data(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    return font;
}

// Keeps a reference to the document, which must therefore outlive this object.
class CSampleCard {
public:
    CSampleCard(CVellinoDoc& doc, const std::string& scratch) : m_doc(doc), m_scratch(scratch) {}

    bool Bind(const CString& databasePath);
    bool DesignFront();
    void DesignBack();
    void SetStripeAndChip();

private:
    // The cast is unchecked: type must be a code for which the document creates a T, or a class
    // derived from it. The object stays in the document's hands and callers get a reference for
    // setting it up.
    template <class T>
    T& Add(BYTE type, const CRect& box) {
        auto* object = static_cast<T*>(m_doc.CreateCardObject(type, nullptr, nullptr));
        object->SetRect(box, 1);
        return *object;
    }
    CStaticText& Label(const char* text, CPoint at, const LOGFONTA& font, COLORREF colour);
    CDynamicText& Field(const char* column, CPoint at, const LOGFONTA& font);
    CSimpleObj& Shape(BYTE type, const CRect& box, COLORREF pen, COLORREF fill, int width = 1);
    void UseSide(bool front);
    int ColumnIndex(const char* column) const;

    CVellinoDoc& m_doc;
    // Where the emblem's picture file is drawn: the picture goes into the document, the
    // file and the unedited copy the image keeps beside it must not go into the sample.
    std::string m_scratch;
};

// Flag and current list are switched together, so the document never has one side flagged while
// the other side's list is current. Each Design method calls this before it adds anything.
void CSampleCard::UseSide(bool front) {
    m_doc.m_bFrontSide = front;
    m_doc.m_objects.m_pCurrent = front ? m_doc.GetFrontObjects() : m_doc.GetBackObjects();
}

// Gives -1 for an unknown column. Callers pass the index straight on to the table, so each column
// used in the design has to exist in kSampleTable.
int CSampleCard::ColumnIndex(const char* column) const {
    const CTableInfo& table = m_doc.m_boundTable;
    for (int i = 0; i < table.GetFiledCount(); ++i)
        if (table.GetFiledName(i) == Text(column))
            return i;
    return -1;
}

// On success the connection stays open; MakeSample closes it after saving. The table is found by
// name among those the database reports, and false means that the connection failed or that no
// such table could be opened.
bool CSampleCard::Bind(const CString& databasePath) {
    m_doc.m_dbInfo.m_nDbKind = DbKindAccess;
    m_doc.m_strConnect = CDbConnectManager::ConnectStringFor(DbKindAccess, databasePath);
    m_doc.m_strDbPath = databasePath;
    if (!m_doc.m_dbInfo.ConnecDB(m_doc.m_strConnect))
        return false;
    for (int i = 0; i < m_doc.m_dbInfo.GetTableCount(); ++i) {
        CTableInfo* table = m_doc.m_dbInfo.GetTable(i);
        // The tests run left to right, so a missing entry is passed over and a table with another
        // name is not opened.
        if (table && table->m_strName == Text(kSampleTable) && table->Open(TRUE)) {
            // Fills the copy that ColumnIndex, Field and DesignFront read from.
            table->CopyTable(&m_doc.m_boundTable);
            return true;
        }
    }
    return false;
}

// The box starts as 10 by 10 at the given point. A caller that needs the label's extent reads
// GetRect from the returned object, after text and font are set, as DesignBack does to stack its
// notes.
CStaticText& CSampleCard::Label(const char* text, CPoint at, const LOGFONTA& font,
                                COLORREF colour) {
    auto& label = Add<CStaticText>(CardObjectStaticText, CRect(at, CSize(10, 10)));
    label.SetTextAndSpan(Text(text), 0);
    label.m_crColor = colour;
    label.SetFont(font);
    return label;
}

// The length comes from the bound table, which is why Bind must have run before a field is placed.
CDynamicText& CSampleCard::Field(const char* column, CPoint at, const LOGFONTA& font) {
    auto& field = Add<CDynamicText>(CardObjectDynamicText, CRect(at, CSize(10, 10)));
    field.m_strFieldName = Text(column);
    field.m_nFieldLength = m_doc.m_boundTable.GetFiledLength(ColumnIndex(column));
    field.m_crColor = kInk;
    field.m_nAlign = 0;
    field.SetFont(font);
    return field;
}

// Line shapes take a fill as well; the calls here pass the pen colour twice for them.
CSimpleObj& CSampleCard::Shape(BYTE type, const CRect& box, COLORREF pen, COLORREF fill,
                               int width) {
    auto& shape = Add<CSimpleObj>(type, box);
    shape.m_crColor = pen;
    shape.m_crFill = fill;
    shape.m_nPenWidth = width;
    return shape;
}

// False means that the emblem could not be written or read back. The front is then left half
// designed, and MakeSample does not save it.
bool CSampleCard::DesignFront() {
    UseSide(true);
    // Object 0 of a side is its background, which a new document must already hold: it is used
    // without a check.
    auto* background = CCardObjectStore::At(*m_doc.GetFrontObjects(), 0);
    background->m_crColor = RGB(238, 244, 252);
    Shape(CardObjectRectangle, CRect(0, 0, 856, 128), kNavy, kNavy);
    Shape(CardObjectHorizontalLine, CRect(0, 128, 856, 140), kGold, kGold, 6);

    const std::string emblemPath = (std::filesystem::path(m_scratch) / "emblem.png").string();
    // LoadImageA takes a path, so the drawing has to pass through a file before it can enter the
    // document.
    if (!EncodePictureFile(DrawEmblem(200), PictureFormat::Png, CString::FromUTF8(emblemPath)))
        return false;
    // A square box of 100 by 100 units keeps the proportions of the square 200-pixel drawing.
    auto& emblem = Add<CStaticImage>(CardObjectStaticImage, CRect(26, 14, 126, 114));
    if (!emblem.LoadImageA(CString::FromUTF8(emblemPath)))
        return false;
    // The picture lives in the document alone: no file of the machine that drew it.
    emblem.m_strFilePath.clear();
    emblem.OnSetScale();

    Label("示例科技有限公司", {146, 16}, Font("黑体", 46, true), kWhite);
    Label("SAMPLE TECHNOLOGY CO., LTD.", {150, 76}, Font("Arial", 24, true), kWhite);
    Label("员工证", {690, 36}, Font("楷体", 52, true), kGold);

    // The chip's contacts are not printed over.
    Add<CBaseObject>(CardObjectNoPrintArea, CRect(70, 196, 190, 286));

    // Each row pairs a printed caption with the column whose value stands beside it.
    const struct {
        const char* label;
        const char* column;
    } rows[] = {{"姓名 Name", kNameColumn},        {"编号 No.", kNumberColumn},
                {"部门 Dept.", kDepartmentColumn}, {"职务 Title", kTitleColumn},
                {"出生日期 Born", kBornColumn},    {"签发日期 Issued", kIssuedColumn}};
    // The name row takes 58 units and the others 48, so the rows start at 162, 220, 268, 316, 364
    // and 412.
    int y = 162;
    for (const auto& row : rows) {
        Label(row.label, {220, y + 6}, Font("宋体", 22), RGB(80, 90, 110));
        // This compares pointers, not text. It works because the table above holds the very
        // constant kNameColumn; a copy of the same characters would not match.
        Field(row.column, {400, y}, Font("黑体", row.column == kNameColumn ? 38 : 28, true));
        y += row.column == kNameColumn ? 58 : 48;
    }

    // The box is 170 by 227 units, close to the 3:4 shape of the stored 240 by 320 photos, so a
    // face is not visibly stretched.
    auto& photo = Add<CDynamicImage>(CardObjectDynamicImage, CRect(652, 160, 822, 387));
    photo.m_strFieldName = Text(kPhotoColumn);
    photo.m_nFieldType = m_doc.m_boundTable.GetFiledType(ColumnIndex(kPhotoColumn));
    photo.m_byStorage = PhotoStorageColumn;
    photo.m_bRoundCorner = 1;
    photo.m_nRoundDivisor = 12;

    // The box covers the photo's lower left corner, from x 652 to 706 and y 278 to 387, as a seal
    // stamped across a photo does.
    auto& seal = Add<CStamp>(CardObjectStamp, CRect(536, 278, 706, 448));
    seal.m_strTitle = Text("示例科技有限公司");
    // The title is held twice, whole and split into characters. Whoever changes one has to renew
    // the other.
    seal.m_arrTitleChars = CStamp::SplitTitle(seal.m_strTitle);
    seal.m_strSubTitle = Text("人事专用章");
    seal.m_crColor = kSealRed;

    auto& number = Add<CAutoNum>(CardObjectAutoNum, CRect(30, 488, 40, 498));
    number.m_bPrefix = 1;
    number.m_strPrefix = "No.";
    // Digits and maximum belong together: 99999 is the largest number that fits in five digits.
    number.m_nDigits = 5;
    number.m_nMax = 99999;
    number.m_crColor = kNavy;
    number.SetFont(Font("Arial", 24, true));

    auto& barcode = Add<CDynamicBarCode>(CardObjectDynamicBarCode, CRect(610, 444, 830, 534));
    barcode.m_strFieldName = Text(kNumberColumn);
    barcode.m_nFieldLength = m_doc.m_boundTable.GetFiledLength(ColumnIndex(kNumberColumn));
    barcode.m_bySymbology = 3;  // Code 128
    barcode.m_nNarrowWidth = 2;
    barcode.m_nWideWidth = 5;
    // Comes last, after the field, symbology and bar widths have been set.
    barcode.Update();
    return true;
}

// Reads no column and uses no picture file, so unlike DesignFront it has no failure to report.
void CSampleCard::DesignBack() {
    UseSide(false);
    CCardObjectStore::At(*m_doc.GetBackObjects(), 0)->m_crColor = RGB(250, 250, 246);
    // The magnetic stripe runs along the top: nothing is printed on it.
    Add<CBaseObject>(CardObjectNoPrintArea, CRect(0, 54, 856, 162));

    Label("使用须知", {40, 190}, Font("黑体", 32, true), kNavy);
    Label("Notice", {200, 196}, Font("Times New Roman", 26, true), kNavy);
    const char* const notes[] = {"1. 本卡仅限持卡人本人使用，不得转借。",
                                 "2. 请妥善保管，如有遗失请及时报告人事部。",
                                 "3. 拾到本卡者请交还示例科技有限公司。",
                                 "This card remains the property of Sample Technology Co., Ltd."};
    int y = 240;
    for (const char* note : notes) {
        // The first byte picks the font: the English note starts with T, the Chinese ones with a
        // digit. Another note starting with T would be set in Arial too.
        const LOGFONTA font = Font(note[0] == 'T' ? "Arial" : "宋体", 22);
        // Each note starts 4 units below the bottom of the one before, so the spacing follows the
        // labels' real height instead of a fixed step.
        y = Label(note, {40, y}, font, kInk).GetRect().bottom + 4;
    }

    auto& code = Add<CStaticBarCode>(CardObjectStaticBarCode, CRect(40, 410, 380, 500));
    // Code 39 covers capitals, digits and the hyphen, which is all this text uses; lower-case
    // letters are outside its basic set.
    code.SetTextAndSpan("SAMPLE-2026", 0);
    code.m_bySymbology = 1;  // Code 39
    code.Update();

    auto& pdf = Add<CStaticBarCode>(CardObjectStaticBarCode, CRect(660, 392, 820, 512));
    pdf.SetTextAndSpan(Text("示例科技有限公司 员工证 SAMPLE TECHNOLOGY"), 0);
    pdf.m_bySymbology = BarcodeSymbologyPdf417;
    pdf.m_nPdfColumns = 3;
    pdf.m_nPdfRows = 12;
    pdf.Update();

    // A small mark of shapes between the codes.
    Shape(CardObjectEllipse, CRect(420, 410, 500, 490), kNavy, RGB(200, 220, 245), 3);
    Shape(CardObjectTriangle, CRect(510, 410, 590, 490), kGold, RGB(250, 236, 190), 3);
    Shape(CardObjectVerticalLine, CRect(620, 392, 630, 512), kNavy, kNavy, 2);
    // The two boxes meet at x = 505 and together span 420 to 590, the width of the ellipse and
    // triangle above them.
    Shape(CardObjectFallingLine, CRect(420, 500, 505, 520), kGold, kGold, 2);
    Shape(CardObjectRisingLine, CRect(505, 500, 590, 520), kGold, kGold, 2);
}

// With the dynamic flag at 0 a track's text is written as it stands; at 1 it names a column. For
// the first holder the tracks come to %SAMPLE STAFF CARD?, ;8866000000107919? and ;20260001? with
// their start and end marks.
void CSampleCard::SetStripeAndChip() {
    CMagnet& stripe = m_doc.m_magnet;
    stripe.m_bySide = MagnetSideBack;
    const struct {
        const char* text;
        WORD dynamic;
        const char* start;
        const char* end;
    } tracks[MagnetTrackCount] = {{"SAMPLE STAFF CARD", 0, "%", "?"},
                                  {kCardNumberColumn, 1, ";", "?"},
                                  {kNumberColumn, 1, ";", "?"}};
    for (int t = 0; t < MagnetTrackCount; ++t) {
        // The table has one entry for each track, so its order is the track order.
        stripe.m_tracks[t].m_strText = Text(tracks[t].text);
        stripe.m_tracks[t].m_wDynamic = tracks[t].dynamic;
        stripe.m_strPrefix[t] = tracks[t].start;
        stripe.m_strSuffix[t] = tracks[t].end;
    }
    stripe.m_bModified = 1;

    // As m_bFixedText is 0, the text is a column name. The chip gets the same card number as the
    // second track.
    CICCard& chip = m_doc.m_icCard;
    chip.m_bEnabled = 1;
    chip.m_bFixedText = 0;
    chip.m_strText = Text(kCardNumberColumn);
    chip.m_nChipType = 21;  // SLE4442
    chip.m_nOffset = 32;
    chip.m_nZone = 0;
    chip.m_bModified = 1;
}

// The saved document names its database where an installation keeps the sample, never in
// the folder it was made in; anywhere else it finds the database beside itself.
BOOL StoreInstalledBinding(CVellinoDoc& doc, const CString& documentPath) {
    const CString installed = CString::FromUTF8(kInstalledSampleFolder);
    // Plain joining: the folder constant has to keep its closing slash to give
    // /opt/Vellino/samples/StaffCard.db.
    doc.m_strDbPath = installed + kSampleDatabaseName;
    doc.m_strConnect = CDbConnectManager::ConnectStringFor(DbKindAccess, doc.m_strDbPath);
    IStoragePtr root;
    // The document must already be on disk, since this opens an existing storage for changing in
    // place.
    if (StgOpenStorage(documentPath, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, &root) != StgResult::Ok)
        return FALSE;
    const BOOL written =
        CCardDocumentFile(doc, root.get(), installed + kSampleDocumentName).WriteDatabaseBinding();
    // Release stands on the left so that the storage is closed even when the binding was not
    // written, and a failure while closing counts as a failure of the whole.
    return root->Release() == StgResult::Ok && written;
}

}  // namespace

BOOL MakeSample(const CString& folder, CString& error) {
    // Made absolute and tidied first, so that every path built from it, and the error texts, are
    // independent of the working directory.
    const std::filesystem::path where =
        std::filesystem::absolute(folder.utf8_string()).lexically_normal();
    const CString databasePath = CString::FromUTF8((where / kSampleDatabaseName).string());
    const CString documentPath = CString::FromUTF8((where / kSampleDocumentName).string());
    // Turns an exception from the database writer into the FALSE and error text this function
    // promises its caller.
    try {
        WriteSampleDatabase(databasePath, MakeSamplePersons());
    } catch (const std::exception& e) {
        error = Text("the database could not be written: ") + CString::FromUTF8(e.what());
        return FALSE;
    }
    CVellinoDoc doc;
    if (!doc.OnNewDocument()) {
        error = "no new document";
        return FALSE;
    }
    // The emblem is drawn beside the sample, in a folder that goes when the sample is written.
    const CScratchFolder scratch(where / ".emblem-drawing");
    if (!scratch.IsOk()) {
        error = "no folder for the emblem's drawing in " + CString::FromUTF8(where.string());
        return FALSE;
    }
    CSampleCard card(doc, scratch.Path());
    if (!card.Bind(databasePath)) {
        error = "the database could not be bound: " + databasePath;
        return FALSE;
    }
    // The result is kept, not acted on at once: back, stripe and chip are still set, and the
    // connection is closed below in either case.
    const bool designed = card.DesignFront();
    card.DesignBack();
    card.SetStripeAndChip();
    // The order matters: a failed design is never saved, and the binding is rewritten only in a
    // file that was saved.
    const BOOL saved =
        designed && doc.SaveDocumentFile(documentPath) && StoreInstalledBinding(doc, documentPath);
    doc.m_dbInfo.CloseDBConnection();
    if (!saved)
        error = "the card document could not be written: " + documentPath;
    return saved;
}
