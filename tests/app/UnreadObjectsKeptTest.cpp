// What a document could not read at open keeps its bytes in memory: a save writes them
// even when the document's own file is gone, and entries of codes no object has keep
// the streams they name.

#include <cstdio>
#include <string>

#include "objects/StaticImage.h"
#include "objects/StreamRecord.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tests/app/SideStreams.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class UnreadObjectsKeptTest : public CDocumentTest {
protected:
    std::string Path(const char* name) const { return m_files.File(name); }

    CTempFolder m_files;
};

TEST_F(UnreadObjectsKeptTest, UnreadRecordsAndTheirPicturesOutliveTheOwnFile) {
    // Without the document's own file a save went on from memory: the list still named
    // the unread object, but neither its record nor its picture was written.
    auto* image = static_cast<CStaticImage*>(Add(CardObjectStaticImage, CRect(10, 10, 200, 160)));
    const CString picture =
        CString::FromUTF8(WritePicture(m_files, "face.png", RGB(0, 0, 200), 40, 30));
    ASSERT_TRUE(image->OnLoadFile(0, &picture));
    Add(CardObjectRectangle, CRect(400, 100, 500, 200));
    const std::string path = Path("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const CString pictureStream = image->m_strImageStream;
    ASSERT_FALSE(pictureStream.empty());
    const std::string pictureBytes = FrontStream(path, pictureStream);
    const std::string stored = FrontStream(path, "0");
    PutFrontStream(path, "0", stored.substr(0, stored.size() - 3));
    const std::string damaged = FrontStream(path, "0");

    struct Case {
        const char* name;
        bool undo;
        bool saveAs;
    };
    const Case cases[] = {
        {"save", false, false},
        {"save after undo and redo", true, false},
        {"save as", false, true},
    };
    const std::string original = ReadFileBytes(path);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WriteFileBytes(path, original);
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        ASSERT_EQ(CCardObjectStore::At(*opened.GetFrontObjects(), 3)->m_bLoadFailed, 1);
        if (test.undo) {
            ASSERT_TRUE(opened.m_undo.SaveState());
        }
        CCardObjectStore::At(*opened.GetFrontObjects(), 4)->SetRect(CRect(400, 300, 500, 400), 0);
        if (test.undo) {
            ASSERT_TRUE(opened.m_undo.SaveState());
            ASSERT_TRUE(opened.m_undo.Undo());
            ASSERT_TRUE(opened.m_undo.Redo());
        }
        ASSERT_EQ(std::remove(path.c_str()), 0);
        const std::string target = test.saveAs ? Path("copy.qelmap") : path;
        opened.m_bSaveAs = test.saveAs;
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(target)));
        EXPECT_EQ(FrontStream(target, "0"), damaged);
        EXPECT_EQ(FrontStream(target, pictureStream), pictureBytes);

        // The copy saved from memory is the document's own file now: saved again, it keeps
        // them the same.
        opened.m_bSaveAs = FALSE;
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(target)));
        EXPECT_EQ(FrontStream(target, "0"), damaged);
        EXPECT_EQ(FrontStream(target, pictureStream), pictureBytes);
        CVellinoDoc again;
        ASSERT_TRUE(again.ReadDocumentFile(CString::FromUTF8(target)));
        ASSERT_EQ(again.GetFrontObjects()->GetSize(), kFixedItemCount + 2);
        EXPECT_EQ(CCardObjectStore::At(*again.GetFrontObjects(), 3)->m_bLoadFailed, 1);
        EXPECT_EQ(CCardObjectStore::At(*again.GetFrontObjects(), 4)->GetRect(),
                  CRect(400, 300, 500, 400));
    }
}

TEST_F(UnreadObjectsKeptTest, EntriesOfCodesNoObjectHasKeepTheirStreams) {
    // Such an entry was dropped in silence and the next save removed its stream as one
    // that nothing names. The older writers' code 14 is skipped by their rules, unreported,
    // and kept all the same.
    Add(CardObjectRectangle, CRect(100, 100, 200, 200));
    Add(CardObjectRectangle, CRect(400, 100, 500, 200));
    const std::string path = Path("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const std::string stored = FrontStream(path, "0");
    const std::string original = ReadFileBytes(path);
    struct Case {
        BYTE code;
        bool reported;
    };
    for (const Case& test : {Case{14, false}, Case{42, true}, Case{0xFE, true}}) {
        SCOPED_TRACE("code " + std::to_string(test.code));
        WriteFileBytes(path, original);
        CRecordWriter objList;
        objList.Write<std::int32_t>(kFixedItemCount + 2);
        objList.Write<BYTE>(test.code);
        objList.WriteString("0");
        objList.Write<BYTE>(CardObjectRectangle);
        objList.WriteString("1");
        PutFrontStream(path, "ObjList",
                       std::string(objList.Bytes().begin(), objList.Bytes().end()));

        const std::size_t shown = m_prompts.Messages().size();
        CVellinoDoc opened;
        ASSERT_TRUE(opened.ReadDocumentFile(CString::FromUTF8(path)));
        ASSERT_EQ(opened.GetFrontObjects()->GetSize(), kFixedItemCount + 1);
        if (test.reported) {
            ASSERT_EQ(m_prompts.Messages().size(), shown + 1);
            const CString message = m_prompts.Messages().back();
            EXPECT_TRUE(message.Contains(U8("1个对象无法读取"))) << message;
            EXPECT_TRUE(message.EndsWith(U8("\n正面 0"))) << message;
        } else {
            EXPECT_EQ(m_prompts.Messages().size(), shown);
        }
        // The edit goes through undo and redo, which rebuild the sides.
        ASSERT_TRUE(opened.m_undo.SaveState());
        CCardObjectStore::At(*opened.GetFrontObjects(), 3)->SetRect(CRect(400, 300, 500, 400), 0);
        ASSERT_TRUE(opened.m_undo.SaveState());
        ASSERT_TRUE(opened.m_undo.Undo());
        ASSERT_TRUE(opened.m_undo.Redo());
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(FrontStream(path, "0"), stored);
        ASSERT_EQ(std::remove(path.c_str()), 0);
        ASSERT_TRUE(opened.SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(FrontStream(path, "0"), stored) << "kept without the own file";
        EXPECT_NE(FrontStream(path, "1"), "missing");

        // The list still holds the entry: it stays for the saves after the next open.
        CVellinoDoc again;
        ASSERT_TRUE(again.ReadDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(m_prompts.Messages().size(), shown + (test.reported ? 2 : 0));
        ASSERT_TRUE(again.SaveDocumentFile(CString::FromUTF8(path)));
        EXPECT_EQ(FrontStream(path, "0"), stored);
        const std::string list = FrontStream(path, "ObjList");
        CRecordReader saved(list);
        std::int32_t count = 0;
        BYTE code = 0;
        CString name;
        ASSERT_TRUE(saved.Read(count) && saved.Read(code) && saved.ReadString(name) &&
                    saved.Read(code) && saved.ReadString(name));
        EXPECT_EQ(count, kFixedItemCount + 2);
        EXPECT_EQ(code, test.code);
        EXPECT_EQ(name, "0");
    }
}

}  // namespace
