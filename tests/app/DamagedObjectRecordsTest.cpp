// Object records that a document holds damaged: reported when it opens, kept as they are
// by every later save.

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "objects/DynamicText.h"
#include "objects/Stamp.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "objects/StreamRecord.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/app/SideStreams.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

constexpr DWORD kWrite = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The bytes of stream name of the front side of a document file.
void RemoveRootElement(const std::string& file, const CString& name) {
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), kWrite, &root), StgResult::Ok);
    ASSERT_EQ(root->DestroyElement(name), StgResult::Ok);
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

void SetInt32(std::string& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::string CutShort(const std::string& record) {
    return record.substr(0, record.size() - 3);
}

class DamagedObjectRecordsTest : public CDocumentTest {
protected:
    std::string Path(const char* name) const { return m_files.File(name); }

    CTempFolder m_files;
};

TEST_F(DamagedObjectRecordsTest, DamagedRecordsAreReportedAtOpenAndNeverRewritten) {
    // A record a few bytes short kept its object's defaults in silence, and the next save
    // wrote them over the stream; a scale of -1 with a left edge of INT_MIN killed the
    // program with SIGFPE as the document opened.
    struct Case {
        const char* name;
        BYTE kind;
        std::function<std::string(const std::string&)> damage;
    };
    const auto everyKind = [](BYTE kind) { return Case{"short record", kind, CutShort}; };
    const Case cases[] = {
        everyKind(CardObjectStaticText),
        everyKind(CardObjectDynamicText),
        everyKind(CardObjectStaticImage),
        everyKind(CardObjectDynamicImage),
        everyKind(CardObjectStamp),
        everyKind(CardObjectEllipse),
        everyKind(CardObjectRectangle),
        everyKind(CardObjectTriangle),
        everyKind(CardObjectVerticalLine),
        everyKind(CardObjectHorizontalLine),
        everyKind(CardObjectFallingLine),
        everyKind(CardObjectRisingLine),
        everyKind(CardObjectNoPrintArea),
        everyKind(CardObjectStaticBarCode),
        everyKind(CardObjectDynamicBarCode),
        everyKind(CardObjectAutoNum),
        {"empty stream", CardObjectStaticText, [](const std::string&) { return std::string(); }},
        {"scale -1 and left edge INT_MIN", CardObjectStaticText,
         [](const std::string& record) {
             // The base record closes the static text's: scale first, rectangle last.
             std::string bytes = record;
             SetInt32(bytes, bytes.size() - BaseRecordSize, -1);
             SetInt32(bytes, bytes.size() - 16, INT_MIN);
             return bytes;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + ", kind " + std::to_string(test.kind));
        m_doc = std::make_unique<CVellinoDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        CBaseObject* damaged = Add(test.kind, CRect(100, 100, 300, 200));
        ASSERT_NE(damaged, nullptr);
        if (test.kind == CardObjectStaticText)
            static_cast<CStaticText*>(damaged)->SetTextAndSpan(U8("示例科技有限公司"), 0);
        Add(CardObjectRectangle, CRect(400, 100, 500, 200));
        const std::string path = Path("card.qelmap");
        ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
        const std::string stored = test.damage(FrontStream(path, "0"));
        PutFrontStream(path, "0", stored);

        const std::size_t shown = m_prompts.Messages().size();
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        ASSERT_EQ(m_prompts.Messages().size(), shown + 1) << "one message for the open";
        const CString message = m_prompts.Messages().back();
        EXPECT_TRUE(message.Contains(U8("1个对象无法读取"))) << message;
        EXPECT_TRUE(message.EndsWith(U8("\n正面 0"))) << message;
        const CPtrArray& front = *opened.GetFrontObjects();
        ASSERT_EQ(front.GetSize(), kFixedItemCount + 2);
        EXPECT_EQ(CCardObjectStore::At(front, 3)->m_bLoadFailed, 1);
        EXPECT_EQ(CCardObjectStore::At(front, 4)->m_bLoadFailed, 0);

        // A plain save after an edit, then a Save As: the stream stays byte for byte.
        CCardObjectStore::At(front, 4)->SetRect(CRect(400, 300, 500, 400), 0);
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(FrontStream(path, "0"), stored);
        EXPECT_NE(FrontStream(path, "1"), "missing");
        const std::string copy = Path("copy.qelmap");
        opened.m_bSaveAs = TRUE;
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(copy)));
        opened.m_bSaveAs = FALSE;
        EXPECT_EQ(FrontStream(copy, "0"), stored);

        CVellinoDoc again;
        ASSERT_TRUE(again.ReadDocumentFile(CString::FromUTF8(copy)));
        EXPECT_EQ(again.GetFrontObjects()->GetSize(), kFixedItemCount + 2)
            << "the damaged object keeps its place in the list";
        EXPECT_EQ(CCardObjectStore::At(*again.GetFrontObjects(), 4)->GetRect(),
                  CRect(400, 300, 500, 400));
    }
}

TEST_F(DamagedObjectRecordsTest, ThePictureOfAnObjectThatCouldNotBeReadStays) {
    // Nothing tells which picture stream an unread record names, so the save's removal of
    // streams nothing names must leave its side alone.
    auto* image = static_cast<CStaticImage*>(Add(CardObjectStaticImage, CRect(10, 10, 200, 160)));
    const CString picture =
        CString::FromUTF8(WritePicture(m_files, "face.png", RGB(0, 0, 200), 40, 30));
    ASSERT_TRUE(image->OnLoadFile(0, &picture));
    const std::string path = Path("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const CString pictureStream = image->m_strImageStream;
    ASSERT_FALSE(pictureStream.empty());
    const std::string pictureBytes = FrontStream(path, pictureStream);
    PutFrontStream(path, "0", CutShort(FrontStream(path, "0")));

    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
    ASSERT_EQ(CCardObjectStore::At(*opened.GetFrontObjects(), 3)->m_bLoadFailed, 1);
    ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(FrontStream(path, pictureStream), pictureBytes);
}

TEST_F(DamagedObjectRecordsTest, AnUndoKeepsTheDamagedObjectUnwritten) {
    Add(CardObjectStaticText, CRect(100, 100, 300, 200));
    Add(CardObjectRectangle, CRect(400, 100, 500, 200));
    const std::string path = Path("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const std::string stored = CutShort(FrontStream(path, "0"));
    PutFrontStream(path, "0", stored);

    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
    ASSERT_TRUE(opened.m_undo.SaveState());
    CCardObjectStore::At(*opened.GetFrontObjects(), 4)->SetRect(CRect(400, 300, 500, 400), 0);
    ASSERT_TRUE(opened.m_undo.SaveState());
    ASSERT_TRUE(opened.m_undo.Undo());
    ASSERT_TRUE(opened.m_undo.Redo());
    EXPECT_EQ(CCardObjectStore::At(*opened.GetFrontObjects(), 3)->m_bLoadFailed, 1);
    ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
    EXPECT_EQ(FrontStream(path, "0"), stored);
}

TEST_F(DamagedObjectRecordsTest, OlderRecordsAreReadByTheirOwnLayout) {
    // Records of version 1.0 lack fields that later versions write: they are complete
    // for their version, so they load and are not reported.
    auto* text = static_cast<CDynamicText*>(Add(CardObjectDynamicText, CRect(10, 10, 200, 60)));
    text->m_strFieldName = "name";
    auto* stamp = static_cast<CStamp*>(Add(CardObjectStamp, CRect(300, 100, 500, 300)));
    stamp->m_strTitle = U8("示例科技有限公司");
    const std::string path = Path("old.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    // Without "BarCode.ini" the document is of version 1.0: the dynamic text has no
    // identity card item before its box, the stamp no character rotation and reserved
    // values before its two rectangles.
    RemoveRootElement(path, "BarCode.ini");
    const std::string textRecord = FrontStream(path, "0");
    const std::string stampRecord = FrontStream(path, "1");
    PutFrontStream(
        path, "0",
        textRecord.substr(0, textRecord.size() - 20) + textRecord.substr(textRecord.size() - 16));
    PutFrontStream(path, "1",
                   stampRecord.substr(0, stampRecord.size() - 44) +
                       stampRecord.substr(stampRecord.size() - 32));

    CVellinoDoc opened;
    ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
    EXPECT_TRUE(m_prompts.Messages().empty());
    const CPtrArray& front = *opened.GetFrontObjects();
    ASSERT_EQ(front.GetSize(), kFixedItemCount + 2);
    auto* oldText = static_cast<CDynamicText*>(CCardObjectStore::At(front, 3));
    auto* oldStamp = static_cast<CStamp*>(CCardObjectStore::At(front, 4));
    EXPECT_EQ(oldText->m_bLoadFailed, 0);
    EXPECT_EQ(oldText->m_strFieldName, "name");
    EXPECT_EQ(oldText->GetRect(), CRect(10, 10, 200, 60));
    EXPECT_EQ(oldStamp->m_bLoadFailed, 0);
    EXPECT_EQ(oldStamp->m_strTitle, U8("示例科技有限公司"));
    EXPECT_EQ(oldStamp->GetRect(), CRect(300, 100, 500, 300));
}

}  // namespace
