// A side saved by the objects reads back byte for byte through libgsf's own reader.

#include <gtest/gtest.h>

#include "objects/BackGround.h"
#include "objects/NoPrintArea.h"
#include "objects/SimpleObj.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace {

// One counter runs through the saves, and each stream read by libgsf is compared with what the
// project's own storage code returns.
TEST(IndependentReader, SavedSideReadsBackThroughGsf) {
    CSideFile file;
    CBackGround bk;
    bk.SetRect(CRect(0, 0, 856, 540), 0);
    CSimpleObj shape;
    shape.m_byType = CardObjectEllipse;
    shape.SetRect(CRect(10, 10, 70, 70), 0);
    CStaticText text;
    text.SetTextAndSpan(U8("卡片 Card"), 2);
    text.SetRect(CRect(100, 100, 300, 140), 0);
    CNoPrintArea area;
    area.SetRect(CRect(400, 400, 500, 500), 0);
    CStaticImage image;
    ASSERT_TRUE(image.LoadImageA(CString::FromUTF8(WritePicture(file.Folder(), "p.png", 0xFF))));
    image.SetRect(CRect(600, 50, 800, 150), 0);
    int counter = 0;
    // The order fixes the stream names: the background goes to "bk" and takes no number, then the
    // shape, text, area and image get 0 to 3, with the picture beside its record as "3.png".
    for (CBaseObject* o : std::initializer_list<CBaseObject*>{&bk, &shape, &text, &area, &image})
        ASSERT_EQ(o->SaveToDoc(file.Side(), counter, 0), 1);
    file.Reopen();
    const Manifest gsf = GsfManifest(file.FilePath());
    for (const char* name : {"bk", "0", "1", "2", "3", "3.png"}) {
        const auto it = gsf.find(std::string("face/") + name);
        ASSERT_NE(it, gsf.end()) << name;
        EXPECT_EQ(it->second, file.StreamBytes(name)) << name;
    }
    // Two readers could agree on wrong content, so stream 1 is also compared with the record the
    // text object writes directly.
    CRecordWriter expected;
    text.WriteRecord(expected);
    EXPECT_EQ(gsf.at("face/1"), std::string(expected.Bytes().begin(), expected.Bytes().end()));
    // A further reader, olefile, must list the same elements as the project's manifest.
    EXPECT_TRUE(SameElements(OlefileManifest(file.FilePath()), ReadManifest(file.FilePath())));
}

}  // namespace
