/*
 * Follows a card background through choosing, drawing, saving and loading. The background is
 * either a colour or a picture; its settings go to the stream "bk", and a picture saved in a
 * document gets a second stream whose name the record holds. Scripted prompts stand in for the
 * file and colour dialogs and need their answers before the call that asks. Snapshots use the same
 * save and load calls, with m_bSnapshot set before each.
 */
#include <gtest/gtest.h>

#include "objects/BackGround.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// The prompt service lives only for this call, with its answer queued before the dialog is asked
// for. A failed ASSERT here leaves this helper but not the calling test.
void ChoosePicture(CBackGround& bk, const std::string& path) {
    CScriptedPromptService prompts;
    prompts.AnswerFile(CString::FromUTF8(path));
    ASSERT_EQ(bk.OnOpenFile(), 1);
}

TEST(BackGround, NewBackgroundIsWhite) {
    CBackGround bk;
    bk.SetRect(CRect(0, 0, 856, 540), 0);
    CRecordingDC dc;
    bk.OnDraw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "RoundRect");
    EXPECT_EQ(dc.Calls()[0].brush.Colour(), RGB(255, 255, 255));
    // The recorded calls are cleared so that the next count covers printing alone. The screen gets
    // a rounded rectangle, the printer a plain one.
    dc.ClearCalls();
    bk.OnPrint(&dc, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "FillRect");
    EXPECT_EQ(bk.m_bRectSet, 0);
    EXPECT_EQ(bk.m_bModified, 1);
}

TEST(BackGround, ChosenPictureIsStoredWithItsOwnBytes) {
    CSideFile file;
    const std::string path = WritePicture(file.Folder(), "logo.png", RGB(200, 0, 0));
    CBackGround bk;
    bk.SetRect(CRect(0, 0, 856, 540), 0);
    ChoosePicture(bk, path);
    EXPECT_EQ(bk.m_byBkMode, 0);
    int counter = 5;
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    // The background has a fixed stream name, so saving it uses up no number from the counter.
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(bk.m_strImageStream, "bk.png");
    EXPECT_EQ(bk.m_bModified, 0);
    EXPECT_TRUE(bk.m_strStreamName.empty());

    IStorage* side = file.Reopen();
    const std::string record = file.StreamBytes("bk");
    // The record is 84 bytes of common data, a mode byte of 0 for a picture, a 32-bit length, and
    // the 7 bytes of "bk.png" with its terminator.
    ASSERT_EQ(record.size(), 84u + 1 + 4 + 7);
    EXPECT_EQ(record.substr(84), std::string("\0", 1) + Le32(7) + std::string("bk.png\0", 7));
    EXPECT_EQ(file.StreamBytes("bk.png"), ReadFileBytes(path));

    CBackGround back;
    // The name passed in has no effect; the record is read from "bk".
    ASSERT_EQ(back.LoadFromDoc(side, "ignored", 1.0f), 1);
    EXPECT_EQ(back.m_bModified, 0);
    ASSERT_TRUE(back.m_pImage && back.m_pImage->m_bLoaded);
    EXPECT_EQ(back.m_pImage->GetSize(), CSize(20, 10));
    EXPECT_TRUE(back.m_strFilePath.empty());
}

TEST(BackGround, PictureFromTheDocumentIsStoredAgainAsItCame) {
    CSideFile file;
    CBackGround bk;
    ChoosePicture(bk, WritePicture(file.Folder(), "face.PNG", RGB(0, 0, 200)));
    int counter = 0;
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(bk.m_strImageStream, "bk.PNG");
    IStorage* side = file.Reopen();
    const std::string stored = file.StreamBytes("bk.PNG");
    CBackGround loaded;
    ASSERT_EQ(loaded.LoadFromDoc(side, "", 1.0f), 1);
    // With the old stream removed, a match below proves that this save wrote the picture again
    // from the bytes it had loaded, without a file to read.
    side->DestroyElement("bk.PNG");
    ASSERT_EQ(loaded.SaveToDoc(side, counter, 0), 1);
    EXPECT_EQ(loaded.m_strImageStream, "bk.PNG");
    EXPECT_EQ(file.StreamBytes("bk.PNG"), stored) << "neither decoded nor encoded again";
    EXPECT_FALSE(file.HasStream("bk.bmp"));
}

TEST(BackGround, ColourAfterPictureRemovesThePictureStream) {
    CSideFile file;
    CBackGround bk;
    ChoosePicture(bk, WritePicture(file.Folder(), "logo.png", RGB(0, 200, 0)));
    int counter = 0;
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    {
        CScriptedPromptService prompts;
        prompts.AnswerColour(RGB(1, 2, 3));
        ASSERT_EQ(bk.OnSetBkColor(), 1);
    }
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_FALSE(file.HasStream("bk.png"));
    EXPECT_TRUE(bk.m_strImageStream.empty());
    const std::string record = file.StreamBytes("bk");
    // Mode 1 is followed by just the 4-byte colour; no picture name is stored.
    EXPECT_EQ(record.substr(84), std::string("\x01", 1) + Le32(RGB(1, 2, 3)));
}

TEST(BackGround, SnapshotsKeepPicturesWithAndWithoutAFile) {
    CSideFile document, snapshot;
    CBackGround bk;
    ChoosePicture(bk, WritePicture(document.Folder(), "first.png", RGB(200, 0, 0)));
    int counter = 0;
    ASSERT_EQ(bk.SaveToDoc(document.Side(), counter, 0), 1);
    CBackGround loaded;
    ASSERT_EQ(loaded.LoadFromDoc(document.Side(), "", 1.0f), 1);
    ASSERT_TRUE(loaded.m_strFilePath.empty());

    // The document's picture has no file: the snapshot carries it.
    loaded.m_bSnapshot = 1;
    ASSERT_EQ(loaded.SaveToDoc(snapshot.Side(), counter, 1), 1);
    EXPECT_EQ(loaded.m_bSnapshot, 0);
    // The name in the snapshot's record is empty: a length of 1 covers the terminator alone.
    EXPECT_EQ(snapshot.StreamBytes("bk").substr(84),
              std::string("\0", 1) + Le32(1) + std::string("\0", 1));
    // A different picture of another size is put in place, so the 20 x 10 red one seen afterwards
    // must have come from the snapshot.
    ChoosePicture(loaded, WritePicture(document.Folder(), "second.png", RGB(0, 0, 200), 5, 5));
    // Saving cleared the flag, so it has to be set again before the snapshot is loaded.
    loaded.m_bSnapshot = 1;
    ASSERT_EQ(loaded.LoadFromDoc(snapshot.Side(), "", 1.0f), 1);
    ASSERT_TRUE(loaded.m_pImage);
    EXPECT_EQ(loaded.m_pImage->GetSize(), CSize(20, 10));
    EXPECT_EQ(loaded.m_pImage->m_hBitmap->GetPixel(3, 3), RGB(200, 0, 0));
    // Restoring a snapshot leaves the background modified, unlike loading from a document, which
    // clears the flag.
    EXPECT_EQ(loaded.m_bModified, 1);

    // A picture with a file is carried as its path.
    CSideFile second;
    ChoosePicture(loaded, WritePicture(document.Folder(), "third.png", RGB(0, 200, 0), 7, 7));
    loaded.m_bSnapshot = 1;
    ASSERT_EQ(loaded.SaveToDoc(second.Side(), counter, 1), 1);
    EXPECT_FALSE(second.HasStream("bk.bmp"));
    // A new object has no earlier picture to fall back on, so the 7 x 7 size shows that the
    // picture was read through the path. The file must still exist at this point.
    CBackGround restored;
    restored.m_bSnapshot = 1;
    ASSERT_EQ(restored.LoadFromDoc(second.Side(), "", 1.0f), 1);
    EXPECT_EQ(restored.m_pImage->GetSize(), CSize(7, 7));
}

TEST(BackGround, PictureIsDrawnStretchedWithRoundedCorners) {
    CTempFolder folder;
    CBackGround bk;
    bk.SetRect(CRect(0, 0, 200, 100), 0);
    ChoosePicture(bk, WritePicture(folder, "p.png", RGB(0, 0, 200)));
    CPixelBuffer screen(200, 100);
    screen.Fill(RGB(255, 255, 255));
    CImageDC dc(screen);
    bk.OnDraw(&dc);
    // The 20 x 10 picture is stretched ten times each way. The middle and the last column are
    // blue, while points near two opposite corners keep the white of the screen.
    EXPECT_EQ(screen.GetPixel(100, 50), RGB(0, 0, 200));
    EXPECT_EQ(screen.GetPixel(199, 50), RGB(0, 0, 200));
    EXPECT_EQ(screen.GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(screen.GetPixel(198, 98), RGB(255, 255, 255));
    // Printing fills the whole card, corners included.
    bk.OnPrint(&dc, nullptr);
    EXPECT_EQ(screen.GetPixel(1, 1), RGB(0, 0, 200));
}

TEST(BackGround, UndecodablePictureChangesNothing) {
    CTempFolder folder;
    WriteFileBytes(folder.File("bad.png"), "not a picture");
    CBackGround bk;
    CScriptedPromptService prompts;
    prompts.AnswerFile(CString::FromUTF8(folder.File("bad.png")));
    EXPECT_EQ(bk.OnOpenFile(), 0);
    // The picture's own message, then the background's.
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back(), U8("无法打开该图片"));
    // The mode is still colour and no image is held, so a failed choice leaves no half-changed
    // state.
    EXPECT_EQ(bk.m_byBkMode, 1);
    EXPECT_EQ(bk.m_pImage, nullptr);
}

TEST(BackGround, PictureStreamNames) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name is "bk" plus the extension in its original case. A dot in a folder name does not
    // count, so "/a.b/logo" yields the bare file name after "bk", and backslashes separate folders
    // too.
    const Case cases[] = {
        {"/a/face.JPG", "bk.JPG"}, {"/a.b/logo", "bklogo"}, {"c:\\x\\y.png", "bk.png"}};
    for (const Case& c : cases)
        EXPECT_EQ(CBackGround::PictureStreamName(c.path), c.name);
}

TEST(BackGround, DamagedRecordsAreRejected) {
    CSideFile file;
    CBackGround bk;
    int counter = 0;
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    std::string record = file.StreamBytes("bk");
    // A whole colour record has 89 bytes. The first case lacks the mode byte, the second ends
    // after two of the four colour bytes, and the third announces a name of 0x7FFFFFFF bytes with
    // none following, which must be refused by comparison with what is left in the stream.
    const std::string damaged[] = {record.substr(0, 84), record.substr(0, 87),
                                   record.substr(0, 84) + std::string("\0", 1) + Le32(0x7FFFFFFF)};
    for (const std::string& bytes : damaged) {
        PutStream(file.Side(), "bk", bytes);
        CBackGround back;
        EXPECT_EQ(back.LoadFromDoc(file.Side(), "", 1.0f), 0) << bytes.size();
    }
}

}  // namespace
