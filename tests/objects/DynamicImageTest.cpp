/*
 * Drives a record-bound picture object through its own calls and fields, then checks its slots,
 * its drawing calls and its stored bytes. Two arrays of equal length, one of values and one of
 * pictures, hold a slot per record, and a limited number of pictures stays loaded. SetFiledValue
 * fills a slot, SetCurDrawField or SetCurPrintField picks one, and OnDraw or OnPrint puts it on a
 * recording device. The field name has to be set before records are filled, so those tests call
 * Bind first. Saving and copying are judged by the bytes that WriteRecord produces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/DynamicImage.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/storage/StorageTestSupport.h"

using namespace MenuItems;

namespace {

// A bound image whose records 0..n-1 have pictures made through SetFiledValue.
void Bind(CDynamicImage& image) {
    // Without a field name SetFiledValue keeps nothing, so this has to come before any record is
    // filled. The rectangle is given here because new pictures take it over.
    image.m_strFieldName = "Photo";
    image.SetRect(CRect(10, 20, 110, 150), 0);
}

// Indexes of the slots that hold a picture, in rising order. A null slot is a record that was
// skipped over or evicted.
std::vector<int> LoadedSlots(const CDynamicImage& image) {
    std::vector<int> loaded;
    for (int i = 0; i < image.m_arrImages.GetSize(); ++i)
        if (image.m_arrImages[i])
            loaded.push_back(i);
    return loaded;
}

TEST(DynamicImage, CacheEvictsTheFartherEndOfTheLoadedRange) {
    struct Case {
        std::vector<int> loaded;
        int next;
        std::vector<int> after;
    };
    // Three pictures stay loaded by default. Before a fourth comes in, the distances from the new
    // record to both ends are compared: for {3, 4, 5} and next 0 they are 3 and 5, so 5 goes. For
    // {0, 1, 4} and next 2 both are 2, and the last one goes.
    const Case cases[] = {
        {{0, 1, 2}, 5, {1, 2, 5}},  // |5-0| > |5-2|: the first goes
        {{0, 1, 4}, 2, {0, 1, 2}},  // a tie evicts the last
        {{3, 4, 5}, 0, {0, 3, 4}},
        {{0, 1}, 5, {0, 1, 5}},  // below the cache size nothing goes
    };
    for (const Case& c : cases) {
        CDynamicImage image;
        Bind(image);
        for (int r : c.loaded)
            image.SetFiledValue(r, "");
        image.SetFiledValue(c.next, "");
        EXPECT_EQ(LoadedSlots(image), c.after) << c.next;
        // Eviction empties a picture slot but does not take it out, so an index means the same
        // record in both arrays.
        EXPECT_EQ(image.m_arrImages.GetSize(), image.m_arrValues.GetSize());
    }
}

TEST(DynamicImage, AddressingARecordGrowsTheSlotsWithEmptyEntries) {
    CDynamicImage image;
    Bind(image);
    // Record 7 on empty arrays makes 7 + 1 = 8 slots. Slots 0 to 6 exist only so that the index
    // fits.
    image.SetFiledValue(7, "p7");
    ASSERT_EQ(image.m_arrImages.GetSize(), 8);
    ASSERT_EQ(image.m_arrValues.GetSize(), 8);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(image.m_arrImages[i], nullptr);
        EXPECT_TRUE(image.m_arrValues[i].empty());
    }
    EXPECT_EQ(image.m_arrValues[7], "p7");
    EXPECT_EQ(image.m_arrImages[7]->m_rect, image.m_rect) << "a new picture takes the rectangle";

    CDynamicImage unbound;
    unbound.SetFiledValue(3, "x");
    EXPECT_EQ(unbound.m_arrImages.GetSize(), 0) << "an unbound image keeps no records";
}

TEST(DynamicImage, RemovingARecordKeepsTheDrawRecordOnItsPicture) {
    // Fault guarded: after a removal the draw record named another record's picture.
    CDynamicImage image;
    Bind(image);
    // Room for all four records. With the default of three, loading record 3 would evict record 0,
    // which is 3 away while record 2 is 1 away.
    image.m_nRecordCache = 4;
    for (int r = 0; r < 4; ++r)
        image.SetFiledValue(r, CString::Format("v%d", r));
    // The pointers are kept to prove that removal moves the same picture objects down a slot
    // instead of making new ones.
    CStaticImage* second = image.m_arrImages[2];
    CStaticImage* third = image.m_arrImages[3];
    ASSERT_EQ(image.SetCurDrawField(2), 1);
    ASSERT_EQ(image.SetCurPrintField(3), 1);
    // v0, v1, v2, v3 becomes v0, v2, v3. Both selections lie behind the removed slot, so each
    // drops by one: draw 2 to 1, print 3 to 2.
    image.RemoveFiled(1);
    EXPECT_EQ(image.m_arrValues[1], "v2");
    EXPECT_EQ(image.m_arrImages[1], second);
    EXPECT_EQ(image.m_nDrawRecord, 1);
    EXPECT_EQ(image.GetCurrentImage(), second);
    EXPECT_EQ(image.m_nPrintRecord, 2);

    image.RemoveFiled(1);  // the shown record itself: its successor takes the place
    EXPECT_EQ(image.m_nDrawRecord, 1);
    EXPECT_EQ(image.GetCurrentImage(), third);
    // Only v0 is left after this. Draw record 1 now lies past the end, so there is no current
    // picture.
    image.RemoveFiled(1);
    EXPECT_EQ(image.GetCurrentImage(), nullptr);
    // An index beyond the slots is ignored, and the one remaining record stays.
    image.RemoveFiled(9);
    EXPECT_EQ(image.m_arrImages.GetSize(), 1);
}

TEST(DynamicImage, DrawAndPrintRecordsFollowTheSlots) {
    CDynamicImage image;
    Bind(image);
    // Makes slots 0 and 1, of which only slot 1 has a picture.
    image.SetFiledValue(1, "");
    EXPECT_EQ(image.SetCurDrawField(1), 1);
    EXPECT_NE(image.GetCurrentImage(), nullptr);
    // A refused number clears the current picture but not m_nDrawRecord, so that number alone does
    // not tell whether a picture is being shown.
    EXPECT_EQ(image.SetCurDrawField(5), 0);
    EXPECT_EQ(image.GetCurrentImage(), nullptr);
    EXPECT_EQ(image.m_nDrawRecord, 1) << "out of range keeps the draw record";
    // Two slots exist, so 2 is the first number out of range. A print record of -1 stands for none
    // selected.
    EXPECT_EQ(image.SetCurPrintField(2), 0);
    EXPECT_EQ(image.m_nPrintRecord, -1);
    image.FreeFiled();
    EXPECT_EQ(image.m_arrImages.GetSize(), 0);
    EXPECT_EQ(image.m_arrValues.GetSize(), 0);
}

TEST(DynamicImage, LookCommandsToggleAndTheColourDialogMayBeCancelled) {
    CScriptedPromptService prompts;
    CDynamicImage image;
    image.m_bModified = 0;
    EXPECT_EQ(image.HandleCommand(ID_IMAGE_KEEPASPECT, nullptr), 1);
    // The second toggle undoes the first, which shows that the setting starts at 1. The object
    // still counts as modified, since each command marks it whether or not the net value differs.
    EXPECT_EQ(image.HandleCommand(ID_IMAGE_KEEPASPECT, nullptr), 1);
    EXPECT_EQ(image.m_bKeepAspect, 1);
    EXPECT_EQ(image.m_bModified, 1);
    image.HandleCommand(ID_IMAGE_ROUNDCORNER, nullptr);
    image.HandleCommand(ID_IMAGE_TRANSPARENT, nullptr);
    EXPECT_EQ(image.m_bRoundCorner, 1);
    EXPECT_EQ(image.m_bTransparent, 1);

    image.m_bModified = 0;
    // The answer is queued before the command that opens the dialog. A cancelled dialog gives 0
    // and must leave both the colour and the modified mark alone.
    prompts.AnswerCancel();
    EXPECT_EQ(image.HandleCommand(ID_IMAGE_TRANSPARENT_RANGE, nullptr), 0);
    EXPECT_EQ(image.m_bModified, 0);
    prompts.AnswerColour(RGB(1, 2, 3));
    void* chosen = nullptr;
    // The second argument receives the address of the setting that was changed. The calls above
    // pass null for it, so it is optional.
    EXPECT_EQ(image.HandleCommand(ID_IMAGE_TRANSPARENT_RANGE, &chosen), 1);
    EXPECT_EQ(image.m_crTransparent, RGB(1, 2, 3));
    EXPECT_EQ(chosen, &image.m_crTransparent);
    // An id the image does not handle gives 0, the same result as a cancelled dialog.
    EXPECT_EQ(image.HandleCommand(4999, nullptr), 0);
}

TEST(DynamicImage, EnhancementSeedsTheCornersAndRotationHappensOnce) {
    CTempFolder folder;
    CDynamicImage image;
    Bind(image);
    image.m_bEnhancedTrans = 1;
    image.m_nAngle = 90;
    image.SetFiledValue(0, "");
    CStaticImage* picture = image.m_arrImages[0];
    ASSERT_TRUE(picture->LoadImageA(CString::FromUTF8(WritePicture(folder, "p.png", 0, 40, 20))));
    // Cleared so that the mark checked further down can only come from EnhanceImage.
    picture->SetImageBitModified(0);
    image.EnhanceImage(picture);
    ASSERT_EQ(picture->m_arrSeedPoints.GetSize(), 2);
    // The seeds are in the coordinates of the unturned 40 by 20 picture: x = 30 is 10 short of its
    // right edge and would lie outside the turned picture, which is only 20 wide.
    EXPECT_EQ(picture->m_arrSeedPoints[0], CPoint(30, 10));
    EXPECT_EQ(picture->m_arrSeedPoints[1], CPoint(10, 10));
    EXPECT_TRUE(picture->ImageBitModifed());
    EXPECT_EQ(picture->m_bEnhancedTrans, 1);
    EXPECT_EQ(picture->m_image.GetSize(), CSize(20, 40));
    EXPECT_TRUE(picture->m_strSourcePath.empty());
    // A second quarter turn would swap the sides back to 40 by 20, so the unchanged size proves
    // that the picture was not turned again.
    image.EnhanceImage(picture);
    EXPECT_EQ(picture->m_image.GetSize(), CSize(20, 40)) << "turned only once";
}

TEST(DynamicImage, NewRectangleMovesEveryRecordPicture) {
    CDynamicImage image;
    Bind(image);
    for (int r = 0; r < 3; ++r)
        image.SetFiledValue(r, "");
    // Gives 1 when the rectangle changes and 0 when the same one is set again. The pictures have
    // rectangles of their own, so each must be given the new one.
    EXPECT_EQ(image.SetRect(CRect(0, 0, 50, 60), 0), 1);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(image.m_arrImages[r]->m_rect, CRect(0, 0, 50, 60));
    EXPECT_EQ(image.SetRect(CRect(0, 0, 50, 60), 0), 0);
    EXPECT_EQ(image.GetDefaultSize(), CSize(50, 60));
    // An object without a rectangle falls back to 100 by 100, while a placed one reports the size
    // of its box.
    EXPECT_EQ(CDynamicImage().GetDefaultSize(), CSize(100, 100));
}

TEST(DynamicImage, DesignShowsThePlaceholderAndPrintShowsOnlyThePhoto) {
    CDynamicImage image;
    Bind(image);
    image.m_byAntiFake = AntiFakeLine;
    // The pattern keeps to the device, so the devices hold the whole object.
    CRecordingDC design(400, 400);
    image.OnDraw(&design);
    ASSERT_FALSE(design.Calls().empty());
    EXPECT_EQ(design.Calls()[0].name, "StretchPicture") << "the silhouette";
    // One call for the silhouette plus those of the pattern. Production below also needs one call
    // before the pattern, so the totals can be compared, provided both devices have the same size.
    const std::size_t designCalls = design.Calls().size();
    EXPECT_GT(designCalls, 1u) << "the anti-forgery lines follow";

    // A record picture without a decoded photo draws the green fill: the record's path.
    image.SetFiledValue(0, "");
    image.SetCurDrawField(0);
    image.SetDrawMode(DrawModeProduction);
    CRecordingDC production(400, 400);
    image.OnDraw(&production);
    ASSERT_FALSE(production.Calls().empty());
    EXPECT_EQ(production.Calls()[0].name, "FillRect");
    // A COLORREF holds red in its lowest byte and green in the next, so 0x0000FF00 is full green.
    EXPECT_EQ(production.Calls()[0].brush.Colour(), 0x0000FF00u);
    EXPECT_EQ(production.Calls().size(), designCalls) << "photo, then the same pattern";

    CRecordingDC printer;
    // Draw record 0 is already selected here, yet nothing is printed: the two selections are
    // independent.
    image.OnPrint(&printer, nullptr);
    EXPECT_TRUE(printer.Calls().empty()) << "no print record selected";
    image.SetCurPrintField(0);
    image.OnPrint(&printer, nullptr);
    ASSERT_EQ(printer.Calls().size(), 1u) << "the photo alone, never the pattern";
    EXPECT_EQ(printer.Calls()[0].name, "FillRect");
}

// A string as the record stores it: a 32-bit length that counts the closing zero, then the bytes.
// "jpg" gives 4, the three letters and a zero.
std::string Str(const char* text) {
    const std::string s(text);
    return Le32(static_cast<std::uint32_t>(s.size() + 1)) + s + std::string(1, '\0');
}

TEST(DynamicImage, RecordBytesAndRoundTripThroughACompoundFile) {
    CDynamicImage image;
    // Most settings get values that differ from a new object's, so that a field missing from the
    // record, or in the wrong place, changes the bytes.
    image.m_nScale = 6;
    image.m_strFieldName = U8("照片");
    image.m_nFieldType = 205;
    image.m_byStorage = PhotoStorageFileName;
    image.m_bFileNameMode = 1;
    image.m_strFolder = "/p";
    image.m_strFormat = "jpg";
    image.m_bOwnTable = 1;
    image.m_strOwnTable = "T";
    image.m_bRoundCorner = 1;
    image.m_rect = CRect(1, 2, 3, 4);
    image.m_byAntiFake = AntiFakeSine;
    image.m_byAntiFakeColorful = 1;
    image.m_bAntiFakeAlternate = 1;
    image.m_nAngle = 270;
    image.m_nRoundDivisor = 9;
    image.m_bEnhancedTrans = 1;
    // Each of the two characters takes two bytes in GBK, so the length written before them is 4 +
    // 1 = 5.
    const std::string photoGbk("\xD5\xD5\xC6\xAC", 4);
    const std::string expected = Le32(6) + Le32(5) + photoGbk + std::string(1, '\0') + Le32(205) +
                                 "\x02" + Le32(1) + Str("/p") + Str("jpg") + Le32(1) + Str("T") +
                                 Le32(1) + Le32(0) + Le32(1) + Le32(0) + Le32(0xFFFFFFFF) +
                                 Le32(1) + Le32(2) + Le32(3) + Le32(4) + "\x01\x01" +
                                 Le32(0x00FF0000) + Le32(1) + Le32(0x00FFFFFF) + Le32(270);

    CSideFile file;
    int counter = 3;
    // The counter supplies the stream name, here "3", and moves on to 4 for the next object.
    ASSERT_EQ(image.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(image.m_bModified, 0);
    file.Reopen();
    EXPECT_EQ(file.StreamBytes("3"), expected);
    EXPECT_EQ(GsfManifest(file.FilePath()).at("face/3"), expected);

    CDynamicImage back;
    ASSERT_EQ(back.LoadFromDoc(file.Side(), "3", 3.0f), 1);
    CRecordWriter again;
    // Writing the loaded object again compares all stored fields at once.
    back.WriteRecord(again);
    EXPECT_EQ(std::string(again.Bytes().begin(), again.Bytes().end()), expected);
    EXPECT_EQ(back.m_nRoundDivisor, 4) << "not stored";
    EXPECT_EQ(back.m_bEnhancedTrans, 0) << "not stored";
    EXPECT_EQ(back.m_strStreamName, "3");

    // Leaves two of the four bytes of the last number, so the load has to fail at the very end of
    // the record.
    PutStream(file.Side(), "9", expected.substr(0, expected.size() - 2));
    CDynamicImage shortRecord;
    EXPECT_EQ(shortRecord.LoadFromDoc(file.Side(), "9", 3.0f), 0);
}

TEST(DynamicImage, CopyTakesEveryStoredSetting) {
    // A paste lost the storage mode, folder, format, separate table, rotation and
    // anti-forgery settings that every other kind of object keeps.
    CDynamicImage source;
    source.m_strFieldName = "Photo";
    source.m_nFieldType = 205;
    source.m_byStorage = PhotoStorageFileName;
    source.m_bFileNameMode = 1;
    source.m_strFolder = "/photos";
    source.m_strFormat = "jpg";
    source.m_bOwnTable = 1;
    source.m_strOwnTable = "Pictures";
    source.m_bKeepAspect = 0;
    source.m_bTransparent = 1;
    source.m_bRoundCorner = 1;
    source.m_bIdCardPhoto = 1;
    source.m_nReserved = 7;
    source.m_rect = CRect(1, 1, 9, 9);
    source.m_byAntiFake = AntiFakeSine;
    source.m_byAntiFakeColorful = 1;
    source.m_crAntiFake = RGB(1, 2, 3);
    source.m_bAntiFakeAlternate = 1;
    source.m_crTransparent = RGB(4, 5, 6);
    source.m_nAngle = 90;
    CTableInfo sourceTable;
    source.m_pOwnTable = &sourceTable;
    CDynamicImage copy;
    ASSERT_EQ(copy.Copy(&source), 1);
    // Comparing the written records covers each stored field without naming it. A setting that
    // Copy forgets shows up only if the source differs from a new object, hence the values above.
    CRecordWriter expected, copied;
    source.WriteRecord(expected);
    copy.WriteRecord(copied);
    EXPECT_EQ(copied.Bytes(), expected.Bytes());
    EXPECT_EQ(copy.m_pOwnTable, nullptr) << "the table is the source document's";
    copy.Destory();
    EXPECT_TRUE(copy.m_strFormat.empty());
}

}  // namespace
