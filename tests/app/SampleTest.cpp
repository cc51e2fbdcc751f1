// The bundled sample: the committed files, and what the generator writes now, open from a
// folder of their own as a card with every kind of design object, bound to fifty holders
// with a photo each.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "objects/BarcodeEncoder.h"
#include "objects/DynamicBarCode.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/StaticBarCode.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/DocumentFixture.h"
#include "tools/sample/SampleCard.h"
#include "tools/sample/SampleDatabase.h"

namespace {

namespace fs = std::filesystem;

// The tests that change or open files beside the document work on a copy; the generator test reads
// the committed document here directly.
const fs::path kCommitted = fs::path(VELLINO_SOURCE_DIR) / "samples";

// Every object kind a card side can hold.
const std::set<BYTE> kEveryKind = {
    CardObjectStaticText,     CardObjectDynamicText,   CardObjectStaticImage,
    CardObjectDynamicImage,   CardObjectStamp,         CardObjectEllipse,
    CardObjectRectangle,      CardObjectTriangle,      CardObjectVerticalLine,
    CardObjectHorizontalLine, CardObjectFallingLine,   CardObjectRisingLine,
    CardObjectNoPrintArea,    CardObjectStaticBarCode, CardObjectDynamicBarCode,
    CardObjectAutoNum,
};

// Front side first, then back, each in stored order and without the first kFixedItemCount entries,
// which belong to the side itself. The pointers are still the document's, so they must not be
// deleted or kept after it reads another file.
std::vector<CBaseObject*> DesignObjects(CVellinoDoc& doc) {
    std::vector<CBaseObject*> out;
    for (CPtrArray* side : {doc.GetFrontObjects(), doc.GetBackObjects()})
        for (int i = kFixedItemCount; i < side->GetSize(); ++i)
            out.push_back(CCardObjectStore::At(*side, i));
    return out;
}

// Selects by the type byte because a cast alone would also accept derived classes: a bar code can
// pass as a CStaticText, as Outline shows. T has to suit the byte, since a failed dynamic_cast
// would put a null pointer in the list.
template <class T>
std::vector<T*> OfExactType(CVellinoDoc& doc, BYTE type) {
    std::vector<T*> out;
    for (CBaseObject* object : DesignObjects(doc))
        if (object->m_byType == type)
            out.push_back(dynamic_cast<T*>(object));
    return out;
}

// The range is the basic block of CJK Unified Ideographs; one character in it is enough, and an
// empty text gives false.
bool HasHanzi(const CString& text) {
    for (const wxUniChar c : text)
        if (c.GetValue() >= 0x4E00 && c.GetValue() <= 0x9FFF)
            return true;
    return false;
}

bool HasLatinWord(const CString& text) {
    int letters = 0;
    for (const wxUniChar c : text)
        letters = (c.GetValue() < 0x80 && wxIsalpha(c)) ? letters + 1 : 0;
    return letters >= 4;
}

// What must not change between the committed sample and the generator: per object its
// side, kind, binding or text, and its box unless text measurement decides it.
std::vector<std::string> Outline(CVellinoDoc& doc) {
    // One line per object, in the order of DesignObjects, so two outlines are equal only if the
    // objects also come in the same order.
    std::vector<std::string> out;
    for (CBaseObject* object : DesignObjects(doc)) {
        std::string line =
            std::to_string(object->m_bFrontSide) + " " + std::to_string(object->m_byType);
        // The casts are separate tests, not alternatives, because an object that derives from
        // several of these classes adds a value for each.
        if (auto* text = dynamic_cast<CStaticText*>(object))
            (line += ' ') += text->m_strText.utf8_string();
        if (auto* field = dynamic_cast<CDynamicText*>(object))
            (line += ' ') += field->m_strFieldName.utf8_string();
        if (auto* photo = dynamic_cast<CDynamicImage*>(object))
            (line += ' ') += photo->m_strFieldName.utf8_string();
        // A bar code that is also a CStaticText keeps its box in the outline; other texts leave
        // theirs out, as fonts on another machine may measure differently.
        if (!dynamic_cast<CStaticText*>(object) || dynamic_cast<CStaticBarCode*>(object)) {
            const CRect r = object->GetRect();
            for (const LONG edge : {r.left, r.top, r.right, r.bottom})
                (line += ' ') += std::to_string(edge);
        }
        out.push_back(line);
    }
    return out;
}

// One side as card printing prints it, at 300 dpi, with the record the objects hold.
CPixelBuffer PrintSide(const CPtrArray& side, const CRect& card) {
    constexpr int dpi = 300;
    // Card units are 254 to the inch, or tenths of a millimetre. A width of 856 gives 856 * 300 /
    // 254 = 1011 pixels, the fraction being dropped.
    CPixelBuffer picture(card.Width() * dpi / 254, card.Height() * dpi / 254);
    CImageDC dc(picture, dpi);
    dc.m_bPrinting = TRUE;
    // The mode comes before the extents, which GDI heeds only in a scalable mapping mode. Together
    // they map 254 card units to 300 pixels, the same ratio that sized the picture.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
    // Entry 0 is printed along with the design objects, while the other fixed entries are passed
    // over. Later entries are drawn over earlier ones.
    for (int i = 0; i < side.GetSize(); ++i)
        if (i == 0 || i >= kFixedItemCount)
            CCardObjectStore::At(side, i)->OnPrint(&dc, nullptr);
    return picture;
}

// Steps shared by the tests, in the order CopyFrom, OpenCopy, then the Expect methods, which look
// at the open document. Only ExpectHolders goes on to read every row of the database.
class SampleTest : public CDocumentTest {
protected:
    // Copies the sample's two files from a folder into this test's own, where they are
    // opened, so that the database is found through the path stored relative to the document.
    void CopyFrom(const fs::path& from) {
        // copy_file throws if the target exists, so a test can call this once for its folder.
        for (const char* name : {kSampleDocumentName, kSampleDatabaseName})
            fs::copy_file(from / name, m_copy.File(name));
    }
    void OpenCopy() {
        ASSERT_TRUE(m_doc->ReadDocumentFile(CString::FromUTF8(m_copy.File(kSampleDocumentName))));
    }

    // Applied alike to the committed files and to freshly generated ones, so a condition added
    // here must hold for both.
    void ExpectCompleteSample() {
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(m_prompts.Messages().empty()) << m_prompts.Messages().front();
        EXPECT_EQ(m_doc->m_strDbPath, CString::FromUTF8(m_copy.File(kSampleDatabaseName)))
            << "the database must be found beside the document, not where it was written "
               "(scripts/make-sample writes it in a folder that is gone afterwards)";
        EXPECT_EQ(m_doc->m_boundTable.m_strName, CString::FromUTF8(kSampleTable));
        ExpectEveryKind();
        ExpectBindings();
        ExpectHolders();
    }

    void ExpectEveryKind() {
        std::set<BYTE> kinds;
        for (CBaseObject* object : DesignObjects(*m_doc))
            kinds.insert(object->m_byType);
        // Equality works both ways: a missing kind fails, and so does a kind that the list above
        // does not name. A new object kind in the sample therefore needs an entry there.
        EXPECT_EQ(kinds, kEveryKind);
        // Only static bar codes are counted. The set holds distinct values, so several PDF417
        // symbols still count as one and the second check needs another symbology.
        std::set<BYTE> symbologies;
        for (auto* code : OfExactType<CStaticBarCode>(*m_doc, CardObjectStaticBarCode))
            symbologies.insert(code->m_bySymbology);
        EXPECT_TRUE(symbologies.count(BarcodeSymbologyPdf417)) << "a PDF417 symbol";
        EXPECT_GE(symbologies.size(), 2u) << "and a one-dimensional code";
        // The two scripts may come from different text objects; no single text has to hold both.
        bool hanzi = false, latin = false;
        for (auto* text : OfExactType<CStaticText>(*m_doc, CardObjectStaticText)) {
            hanzi = hanzi || HasHanzi(text->m_strText);
            latin = latin || HasLatinWord(text->m_strText);
        }
        EXPECT_TRUE(hanzi && latin);
        bool front = false, back = false;
        // The conditional picks which of the two flags is set, so one object on each side is
        // enough.
        for (CBaseObject* object : DesignObjects(*m_doc))
            (object->m_bFrontSide ? front : back) = true;
        EXPECT_TRUE(front && back);
        EXPECT_NE(m_doc->m_magnet.m_bySide, MagnetSideNone);
        EXPECT_TRUE(m_doc->m_icCard.m_bEnabled && m_doc->m_icCard.CanWriteCard());
    }

    // Each dynamic text must name a column of the bound table, and the name and number columns
    // must be among them. Further bound texts are allowed.
    void ExpectBindings() {
        std::set<std::string> texts;
        for (auto* field : OfExactType<CDynamicText>(*m_doc, CardObjectDynamicText)) {
            EXPECT_TRUE(m_doc->m_boundTable.IsFieldExits(field->m_strFieldName));
            texts.insert(field->m_strFieldName.utf8_string());
        }
        EXPECT_TRUE(texts.count(kNameColumn) && texts.count(kNumberColumn));
        const auto codes = OfExactType<CDynamicBarCode>(*m_doc, CardObjectDynamicBarCode);
        // Stops this method before codes[0] is read from an empty list.
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0]->m_strFieldName, CString::FromUTF8(kNumberColumn));
        // Index 1 is the second track, as the array counts from zero.
        EXPECT_TRUE(m_doc->m_magnet.m_tracks[1].m_wDynamic);
        // The chip card's text is checked as a column name, not as fixed text.
        EXPECT_TRUE(m_doc->m_boundTable.IsFieldExits(m_doc->m_icCard.m_strText));
    }

    // Every holder's photo is read through the card's own photo object.
    void ExpectHolders() {
        const auto photos = OfExactType<CDynamicImage>(*m_doc, CardObjectDynamicImage);
        ASSERT_EQ(photos.size(), 1u);
        CDynamicImage& photo = *photos[0];
        EXPECT_EQ(photo.m_strFieldName, CString::FromUTF8(kPhotoColumn));
        // Opened over the document's own connection, so the rows come from the database it found.
        // ADO gives a record count for a static cursor, whereas a forward-only one reports -1.
        auto records = std::make_shared<Recordset>();
        records->Open(_variant_t(CString::FromUTF8(kSampleTable)),
                      m_doc->m_dbInfo.GetConnectionPrt(), adOpenStatic, adLockReadOnly, adCmdTable);
        ASSERT_EQ(records->GetRecordCount(), kSamplePersonCount);
        std::set<std::string> names;
        // The index and the cursor advance together: row i is loaded into slot i of the photo
        // object, one row per call.
        for (int i = 0; !records->GetadoEOF(); ++i, records->MoveNext()) {
            names.insert(
                records->GetCollect(CString::FromUTF8(kNameColumn)).ToString().utf8_string());
            ASSERT_EQ(photo.LoadFiled(records, i, 1), 1) << i;
            // Checked with ASSERT because the next line dereferences the pointer.
            ASSERT_NE(photo.m_arrImages[i], nullptr) << i;
            EXPECT_EQ(photo.m_arrImages[i]->m_image.GetSize(), CSize(kPhotoWidth, kPhotoHeight))
                << i;
            // Comes last in the round, after the checks that use the loaded image.
            photo.FreeFiled();
        }
        // Some repeated names are accepted, but at least 41 different ones are needed.
        EXPECT_GT(names.size(), 40u) << "holders have names of their own";
    }

    // Each test gets a folder of its own, since googletest builds a new fixture object for every
    // test.
    CTempFolder m_copy;
};

TEST_F(SampleTest, CommittedSampleOpensFromAnotherFolder) {
    CopyFrom(kCommitted);
    OpenCopy();
    ExpectCompleteSample();
}

TEST_F(SampleTest, OpenedSampleSavesAndOpensAgain) {
    CopyFrom(kCommitted);
    OpenCopy();
    // Saved in the same folder as the copied database, so a path relative to the document still
    // leads to it.
    const CString saved = CString::FromUTF8(m_copy.File("saved.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(saved));
    // The same document object reads the file back. The message list may be empty on failure, so
    // it is tested before back() is called.
    ASSERT_TRUE(m_doc->ReadDocumentFile(saved))
        << (m_prompts.Messages().empty() ? "" : m_prompts.Messages().back().utf8_string());
    // Covers kinds, symbologies, sides and card encoding after the round trip; bindings and rows
    // are not compared again.
    ExpectEveryKind();
}

TEST_F(SampleTest, FirstHolderCardPrintsWithPhotoAndValues) {
    CopyFrom(kCommitted);
    OpenCopy();
    auto records = std::make_shared<Recordset>();
    records->Open(_variant_t(CString::FromUTF8(kSampleTable)), m_doc->m_dbInfo.GetConnectionPrt(),
                  adOpenStatic, adLockReadOnly, adCmdTable);
    // Set before the values are loaded and the sides printed, so that both happen in production
    // mode.
    m_doc->SetObjectsDrawMode(DrawModeProduction);
    // Every object, bound or not, loads one record into slot 0 and is then pointed at that slot
    // for drawing and printing. The tests of values and photo below read the same slot.
    for (CBaseObject* object : DesignObjects(*m_doc)) {
        object->LoadFiled(records, 0, 1);
        object->SetCurDrawField(0);
        object->SetCurPrintField(0);
    }
    const fs::path artefacts = fs::path(VELLINO_ARTEFACT_DIR);
    fs::create_directories(artefacts);
    // Both sides are written out before the checks below, so the pictures are there to look at
    // even when a check fails. Only the front is examined by pixel.
    const CPixelBuffer front = PrintSide(*m_doc->GetFrontObjects(), m_doc->m_rcCard);
    const CPixelBuffer back = PrintSide(*m_doc->GetBackObjects(), m_doc->m_rcCard);
    EncodePictureFile(front, PictureFormat::Png,
                      CString::FromUTF8((artefacts / "sample-front-300dpi.png").string()));
    EncodePictureFile(back, PictureFormat::Png,
                      CString::FromUTF8((artefacts / "sample-back-300dpi.png").string()));

    const auto names = OfExactType<CDynamicText>(*m_doc, CardObjectDynamicText);
    // Each field is compared with its own column, read directly from the recordset.
    for (CDynamicText* field : names)
        EXPECT_EQ(field->GetFiledValue(0), records->GetCollect(field->m_strFieldName).ToString());
    const CDynamicImage& photo = *OfExactType<CDynamicImage>(*m_doc, CardObjectDynamicImage)[0];
    ASSERT_NE(photo.GetCurrentImage(), nullptr);
    // The bitmap held by the photo object serves as the reference for the printed colour.
    const CPixelBuffer* held = photo.GetCurrentImage()->m_image.m_hBitmap;
    ASSERT_NE(held, nullptr);
    // The photo's top-left corner is its plain background, printed where the photo sits.
    const CRect box = photo.GetCurrentImage()->GetDrawRect();
    // Converts card units to pixels as PrintSide does, 20 units (2 mm) in from the corner to keep
    // clear of the edge. With box.left at 100, x is 120 * 300 / 254 = 141.
    const COLORREF printed =
        front.GetPixel((box.left + 20) * 300 / 254, (box.top + 20) * 300 / 254);
    // This need not be the same spot as the printed one, because the background around the corner
    // is plain.
    const COLORREF drawn = held->GetPixel(10, 10);
    // Each channel may differ by up to 12 of 255, so the printed photo need not match its source
    // exactly.
    EXPECT_NEAR(GetRValue(printed), GetRValue(drawn), 12);
    EXPECT_NEAR(GetGValue(printed), GetGValue(drawn), 12);
    EXPECT_NEAR(GetBValue(printed), GetBValue(drawn), 12);
}

TEST_F(SampleTest, GeneratorWritesTheCommittedSample) {
    {
        // Lives only to the end of this block, so the generated files must be copied before it
        // closes. The document is then opened with the generator's folder no longer in use.
        CTempFolder made;
        CString error;
        ASSERT_TRUE(MakeSample(CString::FromUTF8(made.Path()), error)) << error;
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(made.Path()))
            files.insert(entry.path().filename().string());
        // Comparing whole sets catches both a missing file and a leftover one.
        EXPECT_EQ(files, (std::set<std::string>{kSampleDocumentName, kSampleDatabaseName}))
            << "nothing else is left in the folder";
        CopyFrom(made.Path());
    }
    OpenCopy();
    ExpectCompleteSample();
    // Holds plain strings, not object pointers, so it stays valid whatever happens to the document
    // afterwards.
    const std::vector<std::string> generated = Outline(*m_doc);
    m_doc->m_dbInfo.CloseDBConnection();

    // A second document, read from where it is committed. Only its objects are compared, in order,
    // with those of the generated one.
    CVellinoDoc committed;
    ASSERT_TRUE(
        committed.ReadDocumentFile(CString::FromUTF8((kCommitted / kSampleDocumentName).string())));
    EXPECT_EQ(Outline(committed), generated);
}

}  // namespace
