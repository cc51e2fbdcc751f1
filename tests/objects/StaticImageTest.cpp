/*
 * Follows a picture object from loading a file through fitting, dragging, turning and drawing to
 * being saved in a document and read back. A loaded picture is pending until it is saved; the save
 * writes a record stream and a picture stream beside it, and an object read from the document
 * counts as stored. The names come from the counter that SaveToDoc is given, so the tests can
 * predict them and look at the raw streams. Many tests save first, change or damage one thing, and
 * then load again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "objects/StaticImage.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/FakeMenu.h"
#include "tests/objects/ObjectTestSupport.h"

using namespace MenuItems;

namespace {

// A failed assertion here leaves only this helper; the calling test goes on without a picture.
void Load(CStaticImage& image, const std::string& path) {
    ASSERT_TRUE(image.LoadImageA(CString::FromUTF8(path)));
}

TEST(StaticImage, FittingKeepsTheProportionsAtTheTopLeft) {
    struct Case {
        CRect object;
        int w, h;
        BOOL keep;
        CRect draw;
    };
    // The smaller of the two factors decides. A picture of 100 by 100 in 400 by 200 has the
    // factors 4 and 2 and is drawn 200 by 200. In the last case the factor is 100 / 70, and the
    // width of 42.86 is cut to 42.
    const Case cases[] = {
        {{0, 0, 400, 200}, 100, 100, 1, {0, 0, 200, 200}},
        {{10, 20, 210, 420}, 100, 100, 1, {10, 20, 210, 220}},
        {{0, 0, 200, 100}, 20, 10, 1, {0, 0, 200, 100}},  // equal factors: bottom recomputed
        {{0, 0, 400, 200}, 100, 100, 0, {0, 0, 400, 200}},
        {{0, 0, 100, 100}, 30, 70, 1, {0, 0, 42, 100}},
    };
    CTempFolder folder;
    for (const Case& c : cases) {
        CStaticImage image;
        Load(image, WritePicture(folder, "p.png", RGB(9, 9, 9), c.w, c.h));
        image.m_bKeepAspect = c.keep;
        image.SetRect(c.object, 1);
        EXPECT_EQ(image.GetDrawRect(), c.draw);
    }
}

TEST(StaticImage, DragKeepsTheProportions) {
    struct Case {
        BYTE mode;
        CRect proposed, corrected;
    };
    // Picture 100 x 50: r = 0.5.
    const Case cases[] = {
        {DragModeBottom, {100, 100, 150, 200}, {100, 100, 300, 200}},
        {DragModeTopRight, {100, 100, 150, 200}, {100, 100, 300, 200}},
        {DragModeRight, {100, 100, 300, 400}, {100, 100, 300, 200}},
        {DragModeBottomLeft, {100, 100, 300, 400}, {100, 100, 300, 200}},
        {DragModeTopLeft, {100, 100, 300, 400}, {100, 300, 300, 400}},
        {DragModeMove, {100, 100, 300, 400}, {100, 100, 300, 400}},
    };
    CTempFolder folder;
    CStaticImage image;
    Load(image, WritePicture(folder, "p.png", RGB(9, 9, 9), 100, 50));
    image.m_rcCanvas = CRect(0, 0, 856, 540);
    for (const Case& c : cases) {
        // GetDragOper corrects the rectangle in place, so the table's entry is copied first.
        CRect p = c.proposed;
        EXPECT_EQ(image.GetDragOper(image.m_rcCanvas, &p, c.mode), DragResultFrame);
        EXPECT_EQ(p, c.corrected) << int(c.mode);
    }
    CStaticImage empty;
    CRect p(100, 100, 150, 200);
    // Without a picture there are no proportions to keep, and the proposal must come back
    // unchanged.
    empty.GetDragOper(CRect(0, 0, 856, 540), &p, DragModeBottom);
    EXPECT_EQ(p, CRect(100, 100, 150, 200));
}

TEST(StaticImage, RotationTurnsPictureAndRectangle) {
    CTempFolder folder;
    CStaticImage image;
    Load(image, WritePicture(folder, "p.png", RGB(9, 9, 9), 30, 20));
    image.SetRect(CRect(10, 10, 310, 210), 0);
    image.Rotate(90);
    // A quarter turn swaps width and height and keeps the top left corner: 300 by 200 becomes 200
    // by 300.
    EXPECT_EQ(image.m_rect, CRect(10, 10, 210, 310));
    EXPECT_EQ(image.m_image.GetSize(), CSize(20, 30));
    // The unedited picture is not turned along; it keeps the pixels as they were loaded.
    EXPECT_EQ(image.m_imageUnedited.GetSize(), CSize(30, 20));
    // Cleared by hand, so that the next turn has to set both flags itself.
    image.m_bModified = 0;
    image.m_bRotated = 0;
    image.Rotate(45);
    // Turning by 45 degrees leaves the rectangle alone but still counts as a change.
    EXPECT_EQ(image.m_rect, CRect(10, 10, 210, 310));
    EXPECT_EQ(image.m_bModified, 1);
    EXPECT_EQ(image.m_bRotated, 1);
    for (int i = 0; i < 3; ++i)
        image.Rotate(90);
    // The quarter turns add up to 90 + 270 = 360, so 0. The turn by 45 is not added to the angle;
    // otherwise 45 would be left here.
    EXPECT_EQ(image.m_nAngle, 0);
}

TEST(StaticImage, LoadingFailuresKeepThePicture) {
    CTempFolder folder;
    const std::string good = WritePicture(folder, "good.png", RGB(1, 1, 1));
    WriteFileBytes(folder.File("bad.png"), "no picture");
    CStaticImage image;
    Load(image, good);
    {
        // The prompt service is not handed to the image but takes effect by being there. The block
        // ends this one before the next is set up.
        CScriptedPromptService prompts;
        prompts.AnswerCancel();
        EXPECT_EQ(image.OnLoadFile(1, nullptr), 0);
        // Cancelling is not an error and must not bring up a message.
        EXPECT_TRUE(prompts.Messages().empty());
    }
    CScriptedPromptService prompts;
    const CString bad = CString::FromUTF8(folder.File("bad.png"));
    EXPECT_EQ(image.OnLoadFile(1, &bad), 0);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back(), U8("无法打开该图片"));
    // The new file has to be decoded before the old picture is given up, so path and pixels both
    // survive the failure.
    EXPECT_EQ(image.GetFilePath(), CString::FromUTF8(good));
    EXPECT_TRUE(image.m_image.m_bLoaded);
}

TEST(StaticImage, DrawingPipeline) {
    CTempFolder folder;
    CStaticImage image;
    image.SetRect(CRect(0, 0, 50, 50), 0);
    CRecordingDC dc;
    dc.m_bPrinting = TRUE;
    image.OnPrint(&dc, nullptr);
    // Without a picture a single filled shape is drawn in its place. The colour value has blue,
    // green, red from the high byte down, so this is pure green.
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].brush.Colour(), 0x0000FF00u);

    Load(image, WritePicture(folder, "p.png", RGB(9, 9, 9)));
    image.m_bTransparent = 1;
    image.m_bEnhancedTrans = 1;
    image.m_crKeyLow = RGB(1, 2, 3);
    image.m_crKeyHigh = RGB(4, 5, 6);
    dc.ClearCalls();
    // With both transparency flags set, the picture goes out through the keyed call, which is
    // given the two key colours as its range.
    image.OnDraw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].name, "StretchPictureKeyed");
    EXPECT_EQ(dc.Calls()[0].low, RGB(1, 2, 3));
    EXPECT_EQ(dc.Calls()[0].high, RGB(4, 5, 6));
}

TEST(StaticImage, CopyStatesAndSettings) {
    CTempFolder folder;
    CSideFile file;
    CStaticImage pending;
    Load(pending, WritePicture(folder, "p.png", RGB(9, 9, 9)));
    pending.m_bRoundCorner = 1;
    pending.m_nRoundDivisor = 7;
    pending.m_crKeyLow = RGB(1, 1, 1);
    pending.m_nAngle = 180;
    pending.m_arrSeedPoints.Add(CPoint(3, 4));
    pending.SetRect(CRect(1, 1, 41, 21), 0);
    CStaticImage copy;
    ASSERT_EQ(copy.Copy(&pending), 1);
    EXPECT_EQ(copy.m_byImageState, ImageStatePending);
    EXPECT_EQ(copy.m_nRoundDivisor, 7);
    EXPECT_EQ(copy.m_arrSeedPoints.GetSize(), 1);
    int counter = 0;
    // Both saves share one counter, so the records become "0" and "1".
    ASSERT_EQ(pending.SaveToDoc(file.Side(), counter, 0), 1);
    ASSERT_EQ(copy.SaveToDoc(file.Side(), counter, 0), 1);
    // The two records differ only in their picture stream names.
    const std::string a = file.StreamBytes("0"), b = file.StreamBytes("1");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.substr(0, a.size() - 6), b.substr(0, b.size() - 6));

    CStaticImage stored;
    ASSERT_EQ(stored.LoadFromDoc(file.Side(), "0", 1.0f), 1);
    EXPECT_EQ(stored.m_byImageState, ImageStateStored);
    CStaticImage copyOfStored;
    copyOfStored.Copy(&stored);
    // Copying a stored picture gives a pending one. If it stayed stored, its save would have no
    // reason to write the picture under a name of its own.
    EXPECT_EQ(copyOfStored.m_byImageState, ImageStatePending) << "it writes its own picture";
}

TEST(StaticImage, EditsAndCopiesOfStoredPicturesAreWrittenBack) {
    CSideFile file;
    const std::string path = WritePicture(file.Folder(), "badge.png", RGB(30, 90, 200), 40, 20);
    {
        CStaticImage first;
        Load(first, path);
        first.SetRect(CRect(0, 0, 400, 200), 0);
        int counter = 0;
        ASSERT_EQ(first.SaveToDoc(file.Side(), counter, 0), 1);
    }
    std::filesystem::remove(path);  // from now on the picture lives only in the document

    CStaticImage stored;
    ASSERT_EQ(stored.LoadFromDoc(file.Side(), "0", 1.0f), 1);
    const std::string pictureBefore = file.StreamBytes("0.png");
    // Names from 1 on are free, as 0 is taken. The stored object has its name already and saves
    // under it again.
    int counter = 1;
    ASSERT_EQ(stored.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(file.StreamBytes("0.png"), pictureBefore) << "an unedited picture is not rewritten";

    // Each edit of a stored picture, however it reaches the pixels, is written back.
    struct Edit {
        // Without an apply function the entry tests a copy of the stored object rather than an
        // edit.
        const char* name;
        std::function<void(CStaticImage&)> apply;
        std::function<void(const CStaticImage&)> check;
    };
    const Edit edits[] = {
        {"turn", [](CStaticImage& i) { i.Rotate(90); },
         [](const CStaticImage& i) { EXPECT_EQ(i.m_image.GetSize(), CSize(20, 40)); }},
        {"clip", [](CStaticImage& i) { i.CreateNewClipImageInfo(1.0f, CRect(0, 0, 10, 8)); },
         [](const CStaticImage& i) { EXPECT_EQ(i.m_image.GetSize(), CSize(10, 8)); }},
        {"lightness", [](CStaticImage& i) { i.m_image.AdustLightness(100); },
         [](const CStaticImage& i) {
             // The blue of 200 has to rise clearly. The check leaves a margin because pictures are
             // stored as JPEG, which does not keep exact colours.
             EXPECT_GT(GetBValue(i.m_image.m_hBitmap->GetPixel(20, 10)), 230);
         }},
        {"pixels in place", [](CStaticImage& i) { i.m_image.m_hBitmap->Fill(RGB(0, 0, 0)); },
         [](const CStaticImage& i) {
             // This edit writes straight into the bitmap and calls no method of the image object,
             // so the save has to find the change by itself.
             EXPECT_LT(GetBValue(i.m_image.m_hBitmap->GetPixel(20, 10)), 20);
         }},
        {"copy", nullptr,
         [](const CStaticImage& i) { EXPECT_EQ(i.m_image.GetSize(), CSize(40, 20)); }},
    };
    std::vector<CString> names;
    for (const Edit& edit : edits) {
        CStaticImage changed;
        if (edit.apply) {
            // Each edit starts again from the untouched record "0". Clearing the two names below
            // makes the save take a new one from the counter; otherwise the first edit would
            // replace the original for those after it.
            ASSERT_EQ(changed.LoadFromDoc(file.Side(), "0", 1.0f), 1);
            changed.m_strStreamName.clear();  // saved beside the original
            changed.m_strImageStream.clear();
            edit.apply(changed);
        } else {
            ASSERT_EQ(changed.Copy(&stored), 1);
        }
        ASSERT_EQ(changed.SaveToDoc(file.Side(), counter, 0), 1);
        names.push_back(changed.m_strStreamName);
    }
    // Reopened only once all edits are saved, so the loop also shows that they do not overwrite
    // one another.
    IStorage* side = file.Reopen();
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(edits[i].name);
        CStaticImage back;
        ASSERT_EQ(back.LoadFromDoc(side, names[i], 1.0f), 1);
        // If an edit had been taken for unchanged, its record would still name the first object's
        // picture.
        EXPECT_NE(back.m_strImageStream, "0.png") << "a picture stream of its own";
        edits[i].check(back);
    }
}

TEST(StaticImage, EmptyRecordIs105Bytes) {
    CSideFile file;
    CStaticImage image;
    image.SetRect(CRect(1, 2, 3, 4), 0);
    int counter = 4;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("4");
    // The fixed part: a 4-byte value, one byte, the rectangle, 68 bytes not compared here, and the
    // rectangle once more from offset 89. The fields that belong to a picture are missing
    // altogether.
    ASSERT_EQ(bytes.size(), 105u);
    const std::string rect = Le32(1) + Le32(2) + Le32(3) + Le32(4);
    EXPECT_EQ(bytes.substr(0, 21), Le32(6) + std::string("\x03", 1) + rect);
    EXPECT_EQ(bytes.substr(89), rect);
    CStaticImage back;
    ASSERT_EQ(back.LoadFromDoc(side, "4", 1.0f), 1);
    EXPECT_EQ(back.m_byImageState, ImageStateEmpty);
    EXPECT_EQ(back.m_rect, CRect(1, 2, 3, 4));
}

TEST(StaticImage, PendingPictureIsStoredAndItsFileKeptOnce) {
    CSideFile file;
    const std::string path = WritePicture(file.Folder(), "photo.png", RGB(200, 10, 10), 30, 20);
    const std::string original = ReadFileBytes(path);
    CStaticImage image;
    Load(image, path);
    image.SetRect(CRect(0, 0, 300, 200), 0);
    // Turned before the first save, so that the pixels to be written differ from those in the
    // file.
    image.Rotate(90);
    int counter = 12;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(image.m_strImageStream, "12.png");
    EXPECT_EQ(image.m_bModified, 0);
    const std::string kept = file.Folder().File("原始图/photo.png");
    // The save writes the turned picture over the user's file, and so first puts the untouched
    // file into a subfolder.
    EXPECT_EQ(ReadFileBytes(kept), original);
    auto rewritten = DecodePictureFile(CString::FromUTF8(path));
    ASSERT_TRUE(rewritten);
    // The file was 30 by 20; a width of 20 shows that it now holds the turned picture, still in
    // PNG format.
    EXPECT_EQ(rewritten->Width(), 20);
    EXPECT_EQ(ReadFileBytes(path).substr(1, 3), "PNG");

    image.Rotate(90);
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    // The second save finds the kept file and must leave it alone. Writing it again would replace
    // the original with the picture turned by the first save.
    EXPECT_EQ(ReadFileBytes(kept), original);
    // The counter moved on by one for two saves: the second used the name "12" again.
    EXPECT_EQ(counter, 13);

    IStorage* side = file.Reopen();
    const std::string picture = file.StreamBytes("12.png");
    // FF D8 opens a JPEG stream. The picture is stored as JPEG although the stream's name ends in
    // .png, so the name does not tell the format.
    EXPECT_EQ(picture.substr(0, 2), "\xFF\xD8");
    const std::string record = file.StreamBytes("12");
    // No seed points: the count 0 is followed by the path, then the picture stream name.
    const std::string tail = Le32(0) + Le32(static_cast<std::uint32_t>(path.size() + 1)) + path +
                             std::string("\0", 1) + Le32(7) + std::string("12.png\0", 7);
    EXPECT_EQ(record.substr(record.size() - tail.size()), tail);
    // The seed count stands at offset 105 + 64 + 4 = 173, after the fixed part and the settings
    // that belong to a picture; the tail begins there.
    EXPECT_EQ(record.size(), 105u + 4 * 16 + 4 + tail.size());

    CStaticImage back;
    ASSERT_EQ(back.LoadFromDoc(side, "12", 1.0f), 1);
    EXPECT_EQ(back.m_byImageState, ImageStateStored);
    // Two quarter turns bring the size back to 30 by 20, and the angle of 180 is kept in the
    // record.
    EXPECT_EQ(back.m_image.GetSize(), CSize(30, 20));
    EXPECT_TRUE(back.m_imageUnedited.m_bLoaded);
    EXPECT_EQ(back.m_nAngle, 180);
    EXPECT_EQ(back.m_bModified, 0);
}

TEST(StaticImage, PictureStreamNames) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The ending is what follows the last dot within the last part of the path, with its case
    // kept. Both kinds of slash divide the path, so a dot in a folder's name does not count.
    // Without an ending .jpg is used.
    const Case cases[] = {{"/a/b.JPG", "3.JPG"},
                          {"/a.b/photo", "3.jpg"},
                          {"photo", "3.jpg"},
                          {"c:\\x.y\\z.png", "3.png"},
                          {"", "3.jpg"}};
    for (const Case& c : cases) {
        CStaticImage image;
        image.m_strFilePath = c.path;
        EXPECT_EQ(image.PictureStreamName("3"), c.name) << c.path;
    }
}

TEST(StaticImage, PictureWithoutExtensionIsSaved) {
    CSideFile file;
    const std::string png = WritePicture(file.Folder(), "p.png", RGB(5, 5, 5));
    const std::string bare = file.Folder().File("photo");
    // PNG bytes under a name without an ending: the format has to be found from the contents, both
    // on loading and when the save rewrites the file.
    WriteFileBytes(bare, ReadFileBytes(png));
    CStaticImage image;
    Load(image, bare);
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_TRUE(file.HasStream("0.jpg"));
}

TEST(StaticImage, SnapshotOfAPendingPicture) {
    CSideFile document, snapshot;
    const std::string path = WritePicture(document.Folder(), "photo.png", RGB(1, 200, 1));
    const std::string original = ReadFileBytes(path);
    CStaticImage image;
    Load(image, path);
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(document.Side(), counter, 0), 1);
    image.m_bModified = 1;
    // This turns the pixels directly and not through the object, which is why the modified flag is
    // set by hand above.
    image.m_image.Rotate180();
    // Marks the next save as a snapshot into another storage, which must not disturb the object's
    // tie to its document.
    image.m_bSnapshot = 1;
    int snapCounter = 0;
    ASSERT_EQ(image.SaveToDoc(snapshot.Side(), snapCounter, 1), 1);
    EXPECT_TRUE(snapshot.HasStream("0.png"));
    // The document itself has not been saved, so the change must stay marked and the stream name
    // must remain the document's.
    EXPECT_EQ(image.m_bModified, 1);
    EXPECT_EQ(image.m_strImageStream, "0.png");
    // The save clears the flag, so it has to be set again for each snapshot.
    EXPECT_EQ(image.m_bSnapshot, 0);
    EXPECT_TRUE(document.HasStream("0.png"));
    // The file was overwritten by the document save, not by the snapshot.
    const std::string afterDocument = ReadFileBytes(path);
    EXPECT_EQ(ReadFileBytes(document.Folder().File("原始图/photo.png")), original);
    EXPECT_EQ(ReadFileBytes(path), afterDocument);
}

TEST(StaticImage, MissingPictureStreamFallsBackToTheFile) {
    CSideFile file;
    const std::string path = WritePicture(file.Folder(), "photo.png", RGB(1, 2, 200));
    CStaticImage image;
    Load(image, path);
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    // Only the picture goes; the record stays and still holds the path of the file.
    ASSERT_EQ(file.Side()->DestroyElement("0.png"), StgResult::Ok);
    CStaticImage back;
    ASSERT_EQ(back.LoadFromDoc(file.Side(), "0", 1.0f), 1);
    // The object counts as stored and keeps its stream name although the pixels came from the file
    // this time.
    EXPECT_EQ(back.m_byImageState, ImageStateStored);
    EXPECT_EQ(back.m_strImageStream, "0.png");
    EXPECT_TRUE(back.m_image.m_bLoaded);
}

TEST(StaticImage, EnhancedTransparencyIsGrownAgainInWhite) {
    CSideFile file;
    CPixelBuffer pixels(20, 10);
    // The picture is green on the right half and, after the loop, red on the left, so the region
    // has a sharp edge to stop at.
    pixels.Fill(RGB(0, 200, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            pixels.SetPixel(x, y, RGB(200, 0, 0));
    const std::string path = file.Folder().File("two.png");
    ASSERT_TRUE(EncodePictureFile(pixels, PictureFormat::Png, CString::FromUTF8(path)));
    CStaticImage image;
    Load(image, path);
    image.m_bEnhancedTrans = 1;
    image.m_nEnhancedRange = 40;
    image.m_crEnhancedBack = RGB(0, 0, 255);
    // The seed lies in the red half, from which the region is grown.
    image.m_arrSeedPoints.Add(CPoint(2, 2));
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    CStaticImage back;
    ASSERT_EQ(back.LoadFromDoc(side, "0", 1.0f), 1);
    const CPixelBuffer* shown = back.m_image.m_hBitmap;
    ASSERT_NE(shown, nullptr);
    // Blue was set before saving, but loading grows the region again with white and sets the
    // colour field to match.
    EXPECT_EQ(back.m_crEnhancedBack, RGB(255, 255, 255));
    EXPECT_EQ(shown->GetPixel(2, 2), RGB(255, 255, 255));
    const COLORREF right = shown->GetPixel(15, 5);
    // The green half must not be swallowed. The limits are wide because the stored JPEG shifts the
    // colours a little.
    EXPECT_GT(GetGValue(right), 150);
    EXPECT_LT(GetRValue(right), 60);
}

TEST(StaticImage, RemovalKeepsNamesWhenAsked) {
    CSideFile file;
    CStaticImage image;
    Load(image, WritePicture(file.Folder(), "p.png", RGB(9, 9, 9)));
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    // The second argument asks for the names to be kept. The streams are gone, but the object can
    // be saved under the same names again.
    ASSERT_EQ(image.RemoveFromDoc(file.Side(), 1), 1);
    EXPECT_FALSE(file.HasStream("0"));
    EXPECT_FALSE(file.HasStream("0.png"));
    EXPECT_EQ(image.m_strStreamName, "0");
    EXPECT_EQ(image.m_strImageStream, "0.png");
}

TEST(StaticImage, DamagedRecordsAreRejected) {
    CSideFile file;
    CStaticImage image;
    Load(image, WritePicture(file.Folder(), "p.png", RGB(9, 9, 9)));
    image.m_arrSeedPoints.Add(CPoint(1, 1));
    int counter = 0;
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string good = file.StreamBytes("0");
    // Offset of the seed count, 173. One point of 8 bytes follows the 4-byte count, so the length
    // of the path stands 12 bytes further on.
    const std::size_t seedCount = 105 + 4 * 17;
    // Four records are cut at different places, then three hold impossible numbers: a huge and a
    // negative seed count, and a path length far beyond the stream. With 8 bytes a point,
    // 0x10000000 points would come to 2^31 bytes, more than a signed 32-bit size can hold, so the
    // count has to be checked before it is multiplied or used to allocate.
    const std::string damaged[] = {
        good.substr(0, 4),
        good.substr(0, 100),
        good.substr(0, 150),
        good.substr(0, good.size() - 1),
        good.substr(0, seedCount) + Le32(0x10000000) + good.substr(seedCount + 4),
        good.substr(0, seedCount) + Le32(static_cast<std::uint32_t>(-1)) +
            good.substr(seedCount + 4),
        good.substr(0, seedCount + 12) + Le32(0x7FFFFFFF) + good.substr(seedCount + 16),
    };
    for (const std::string& bytes : damaged) {
        PutStream(file.Side(), "9", bytes);
        CStaticImage back;
        EXPECT_EQ(back.LoadFromDoc(file.Side(), "9", 1.0f), 0) << bytes.size();
    }
    PutStream(file.Side(), "0.png", "not a picture");
    CStaticImage back;
    // A picture stream that is present but unreadable fails the load, even though the file still
    // exists. Only a missing stream falls back to the file.
    EXPECT_EQ(back.LoadFromDoc(file.Side(), "0", 1.0f), 0);
}

TEST(StaticImage, MenuState) {
    CFakeMenu menu;
    // Popups are found by object type, and this one holds just the entries listed here.
    menu.popups.emplace(
        CardObjectStaticImage,
        CFakeMenu({ID_IMAGE_KEEPASPECT, ID_IMAGE_TRANSPARENT, ID_IMAGE_TRANSPARENT_RANGE,
                   ID_IMAGE_SAVEAS, ID_IMAGE_PASTE, ID_IMAGE_ROUNDCORNER}));
    CStaticImage image;
    image.m_bRoundCorner = 1;
    auto* popup = static_cast<CFakeMenu*>(image.OnContextMenu(&menu));
    ASSERT_NE(popup, nullptr);
    // Keeping the proportions is on for a new image.
    EXPECT_EQ(popup->checks[ID_IMAGE_KEEPASPECT], MF_CHECKED);
    EXPECT_EQ(popup->checks[ID_IMAGE_TRANSPARENT], MF_UNCHECKED);
    EXPECT_EQ(popup->checks[ID_IMAGE_ROUNDCORNER], MF_CHECKED);
    // The range belongs to transparency, which is off here, and saving needs a picture, which this
    // image does not have.
    EXPECT_EQ(popup->greys[ID_IMAGE_TRANSPARENT_RANGE], MF_GRAYED);
    EXPECT_EQ(popup->greys[ID_IMAGE_SAVEAS], MF_GRAYED);
    EXPECT_EQ(popup->greys[ID_IMAGE_PASTE], MF_GRAYED);
    // The popup has no such entry, and the image must not try to set the state of one that is
    // missing.
    EXPECT_EQ(popup->greys.count(ID_IMAGE_RGB), 0u);
    // A missing menu has to be accepted; the test passes here if the call simply returns.
    image.SetMenuState(nullptr);
}

}  // namespace
