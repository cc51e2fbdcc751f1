/*
 * Pins down what card objects inherit from their base class: hit testing and dragging, moving and
 * scaling the box, screen geometry, and the protocol for saving, loading and removing records. A
 * small subclass opens the base class to the tests by storing nothing beyond the base record. The
 * storage tests work on a side file, where streams are named by a counter, and compare with one
 * record built byte by byte. Damaged variants of that record must fail to load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <utility>

#include "objects/BaseObject.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/Stamp.h"
#include "objects/StaticImage.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A base object that stores its plain base record, as the no-print area does.
class CPlainObject : public CBaseObject {
public:
    using CBaseObject::CBaseObject;
    using CBaseObject::GetCanvasOrg;
    // Saving and loading go straight to the base record helpers; the float passed to the load is
    // ignored.
    int SaveToDoc(IStorage* s, int& counter, int keep) override {
        return SaveRecordToDoc(s, counter, keep);
    }
    int LoadFromDoc(IStorage* s, CString name, float) override {
        return LoadRecordFromDoc(s, name);
    }
};

// The unforced SetRect takes effect because a new object's box differs from any box used here.
// Selection matters since an unselected object offers no drag modes.
void Select(CPlainObject& o, CRect r) {
    o.SetRect(r, 0);
    o.SetSelect(1);
}

TEST(BaseObject, DefaultsAreThoseOfANewObject) {
    CPlainObject o;
    EXPECT_EQ(o.m_byType, CardObjectNone);
    // A box of -1 on all sides marks an object that has not been placed yet, a state ResetContrast
    // respects below.
    EXPECT_EQ(o.m_rect, CRect(-1, -1, -1, -1));
    EXPECT_EQ(o.m_logFont.lfHeight, 12);
    EXPECT_EQ(std::string(o.m_logFont.lfFaceName), GbkEncode(U8("黑体")));
    EXPECT_EQ(o.m_nScale, 6);
    EXPECT_EQ(o.m_bModified, 1);
    EXPECT_EQ(o.GetDefaultSize(), CSize(40, 40));
}

TEST(BaseObject, DragModeOfPoints) {
    struct Case {
        CPoint pt;
        BYTE mode;
    };
    // The grip zone reaches 4 units to either side of an edge, with the outer end excluded: for
    // the right edge at 200, x = 203 is a hit and 204 is not. Corners win over edges, and (104,
    // 103), just past the corner, counts as left and not as top.
    const Case cases[] = {
        {{150, 120}, DragModeMove},      {{96, 96}, DragModeTopLeft},
        {{103, 103}, DragModeTopLeft},   {{104, 103}, DragModeLeft},
        {{150, 97}, DragModeTop},        {{203, 120}, DragModeRight},
        {{204, 120}, DragModeNone},      {{199, 149}, DragModeBottomRight},
        {{97, 149}, DragModeBottomLeft}, {{199, 101}, DragModeTopRight},
        {{150, 152}, DragModeBottom},
    };
    CPlainObject selected;
    Select(selected, CRect(100, 100, 200, 150));
    for (const Case& c : cases)
        EXPECT_EQ(selected.GetDragMode(c.pt), c.mode) << c.pt.x << "," << c.pt.y;

    CPlainObject unselected;
    unselected.SetRect(CRect(100, 100, 200, 150), 0);
    for (const Case& c : cases)
        EXPECT_EQ(unselected.GetDragMode(c.pt), DragModeNone);
}

TEST(BaseObject, NarrowObjectCanOnlyBeResized) {
    CPlainObject o;
    // At 8 units wide the zones of both edges meet at 104, which leaves no middle to move the
    // object by.
    Select(o, CRect(100, 100, 108, 150));
    EXPECT_NE(o.GetDragMode(CPoint(104, 120)), DragModeMove);
}

TEST(BaseObject, DragCheckOfProposals) {
    struct Case {
        CRect proposed;
        BYTE result;
    };
    // Either side must exceed 8 units. Beyond that, the box is probed 4 units inside its corners:
    // a right edge at 3 probes x = -1, off the card, while 5 probes x = 1 and is accepted. A box
    // reaching across the full width or height is accepted even where its corners miss the card.
    const Case cases[] = {
        {{10, 10, 18, 50}, DragResultRefuse},      // 8 wide
        {{10, 10, 19, 50}, DragResultFrame},       // 9 wide
        {{10, 10, 50, 18}, DragResultRefuse},      // 8 high
        {{-100, 10, 3, 50}, DragResultRefuse},     // probes at x = -96 and -1
        {{-100, 10, 5, 50}, DragResultFrame},      // (1, 46) on the card
        {{-10, -100, 900, -50}, DragResultFrame},  // spans the width
        {{-10, -100, 300, -50}, DragResultRefuse},
        {{-100, -10, -50, 600}, DragResultFrame},  // spans the height
    };
    CPlainObject o;
    o.m_rcCanvas = CRect(0, 0, 856, 540);
    for (const Case& c : cases) {
        // The proposal goes in through a pointer, so each case works on its own copy.
        CRect p = c.proposed;
        EXPECT_EQ(o.GetDragOper(o.m_rcCanvas, &p, DragModeMove), c.result)
            << p.left << "," << p.right;
    }
}

TEST(BaseObject, SetRectComparesUnlessForced) {
    CPlainObject o;
    ASSERT_EQ(o.SetRect(CRect(1, 2, 30, 40), 0), 1);
    // Clearing the flag by hand shows which call sets it: an equal box is ignored and returns 0,
    // while forcing it counts as a change.
    o.m_bModified = 0;
    EXPECT_EQ(o.SetRect(CRect(1, 2, 30, 40), 0), 0);
    EXPECT_EQ(o.m_bModified, 0);
    EXPECT_EQ(o.SetRect(CRect(1, 2, 30, 40), 1), 1);
    EXPECT_EQ(o.m_bModified, 1);
}

TEST(BaseObject, ResetContrast) {
    CPlainObject fresh;
    // An unplaced object takes the new scale but keeps its -1 box, which scaling would otherwise
    // turn into a real position.
    fresh.ResetContrast(1);
    EXPECT_EQ(fresh.m_nScale, 1);
    EXPECT_EQ(fresh.m_rect, CRect(-1, -1, -1, -1));

    CPlainObject loaded;
    loaded.SetRect(CRect(60, 120, 600, 300), 0);
    loaded.ResetContrast(1);
    // Coordinates are multiplied by new over old scale: from 6 to 1, the left edge 60 becomes 10
    // and the right edge 600 becomes 100.
    EXPECT_EQ(loaded.m_rect, CRect(10, 20, 100, 50));
    EXPECT_EQ(loaded.m_nScale, 1);

    // An old scale of 0 would mean dividing by zero, so neither the scale nor the box changes.
    CPlainObject zeroScale;
    zeroScale.m_nScale = 0;
    zeroScale.SetRect(CRect(60, 120, 600, 300), 0);
    zeroScale.ResetContrast(3);
    EXPECT_EQ(zeroScale.m_nScale, 0);
    EXPECT_EQ(zeroScale.m_rect, CRect(60, 120, 600, 300));
}

TEST(BaseObject, AdjustAndRevertRect) {
    struct Case {
        CRect in, adjusted;
    };
    // An object pushed off the card is moved back until 2 units overlap it, with its size kept.
    // The box from -300 to -100 is 200 wide and ends up at -198 to 2; one starting at 900 is moved
    // to 856 - 2 = 854.
    const Case cases[] = {
        {{-300, 10, -100, 50}, {-198, 10, 2, 50}}, {{900, 10, 1000, 50}, {854, 10, 954, 50}},
        {{10, 600, 50, 700}, {10, 538, 50, 638}},  {{10, -100, 50, -10}, {10, -88, 50, 2}},
        {{10, 10, 50, 50}, {10, 10, 50, 50}},
    };
    CPlainObject o;
    o.m_rcCanvas = CRect(0, 0, 856, 540);
    for (const Case& c : cases) {
        CRect r = c.in;
        o.Adjust(&r);
        EXPECT_EQ(r, c.adjusted);
    }
    CRect r(10, 20, 110, 70);
    // This is a half turn about the card's centre, so opposite edges change places: the new left
    // is 856 - 110 = 746 and the new right 856 - 10 = 846.
    CBaseObject::RevertRect(&r, CRect(0, 0, 856, 540));
    EXPECT_EQ(r, CRect(746, 470, 846, 520));
}

TEST(BaseObject, ScreenGeometryFollowsTheView) {
    CFixedView view;
    CPlainObject o(&view);
    o.m_rcCanvas = CRect(0, 0, 856, 540);
    EXPECT_EQ(o.GetCanvasOrg(), CPoint(72, 80));
    o.SetDrawProperty(200, CPoint());
    view.total = CSize(2000, 1400);
    // area (0,0,2000,1400), canvas grown to (0,0,1712,1080)
    EXPECT_EQ(o.GetCanvasOrg(), CPoint(144, 160));
    view.scroll = CPoint(10, 20);
    CRecordingDC dc;
    // corners zoomed (20,40),(60,80), shifted by the scrolled origin (134,140) alone
    EXPECT_EQ(o.GetClipingRect(CRect(10, 20, 30, 40), &dc), CRect(154, 180, 194, 220));
}

TEST(BaseObject, SelectionMarksOnlyInDesign) {
    CPlainObject o;
    Select(o, CRect(10, 10, 50, 30));
    CRecordingDC dc;
    o.OnDraw(&dc);
    ASSERT_EQ(dc.Calls().size(), 5u);
    EXPECT_EQ(dc.Calls()[0].name, "Polyline");
    // The handle is a square of 4 units inside the box's bottom right corner: 50 - 4 = 46 and 30 -
    // 4 = 26.
    EXPECT_EQ(dc.Calls()[3].rect, CRect(46, 26, 50, 30));
    dc.ClearCalls();
    o.SetDrawMode(DrawModeProduction);
    o.OnDraw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

std::string GoldenBaseRecord() {
    std::string face = GbkEncode(U8("宋体"));
    // The face name always fills 32 bytes, padded with zeros, so the offsets behind it are fixed.
    face.resize(32, '\0');
    // Seven 32-bit numbers, 8 single font bytes, the face name and four box edges make 28 + 8 + 32
    // + 16 = 84 bytes. The name therefore starts at 36 and the box at 68, offsets the damage tests
    // rely on. The height -29 is stored as its two's complement.
    return Le32(6) + Le32(0x00112233) + Le32(static_cast<std::uint32_t>(-29)) + Le32(0) + Le32(0) +
           Le32(0) + Le32(700) + std::string("\x01\x00\x00\x86\x00\x00\x00\x02", 8) + face +
           Le32(10) + Le32(20) + Le32(110) + Le32(70);
}

void FillGolden(CPlainObject& o) {
    o.m_crColor = 0x00112233;
    o.m_logFont.lfHeight = -29;
    o.m_logFont.lfWeight = 700;
    o.m_logFont.lfItalic = 1;
    o.m_logFont.lfCharSet = GB2312_CHARSET;
    o.m_logFont.lfPitchAndFamily = 2;
    const std::string face = GbkEncode(U8("宋体"));
    // The whole array is stored, so what remains of the default name has to be cleared before the
    // shorter one is copied in.
    std::memset(o.m_logFont.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(o.m_logFont.lfFaceName, face.data(), face.size());
    o.SetRect(CRect(10, 20, 110, 70), 0);
}

TEST(BaseObject, SaveProtocolNamesStreamsByTheCounter) {
    CSideFile file;
    CPlainObject o;
    FillGolden(o);
    int counter = 7;
    ASSERT_EQ(o.SaveToDoc(file.Side(), counter, 0), 1);
    // The first save takes its name from the counter and advances it. A later save reuses that
    // name, so the counter stays at 8 from then on.
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(o.m_strStreamName, "7");
    EXPECT_EQ(o.m_bModified, 0);
    o.m_crColor = 5;
    ASSERT_EQ(o.SaveToDoc(file.Side(), counter, 1), 1);
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(o.m_bModified, 0);

    o.m_crColor = 0x00112233;
    ASSERT_EQ(o.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    EXPECT_EQ(file.StreamBytes("7"), GoldenBaseRecord());
    CPlainObject back;
    ASSERT_EQ(back.LoadFromDoc(side, "7", 1.0f), 1);
    EXPECT_EQ(back.m_rect, CRect(10, 20, 110, 70));
    // Comparing the raw structure also covers the bytes after the face name's end.
    EXPECT_EQ(std::memcmp(&back.m_logFont, &o.m_logFont, sizeof(LOGFONTA)), 0);
    EXPECT_EQ(back.m_bRectSet, 0);
    // A freshly loaded object counts as modified, although its box is not marked as set.
    EXPECT_EQ(back.m_bModified, 1);
}

TEST(BaseObject, SaveFailureKeepsNameCounterAndFlag) {
    CSideFile file;
    CPlainObject o;
    int counter = 3;
    // Compound files do not allow a slash in a stream name, which forces the failure. Name,
    // counter and flag must then be as before, so that the object still counts as unsaved.
    o.m_strStreamName = "bad/name";
    EXPECT_EQ(o.SaveToDoc(file.Side(), counter, 0), 0);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(o.m_strStreamName, "bad/name");
    EXPECT_EQ(o.m_bModified, 1);
}

TEST(BaseObject, LoadOfAMissingStreamKeepsTheName) {
    CSideFile file;
    CPlainObject o;
    EXPECT_EQ(o.LoadFromDoc(file.Side(), "42", 1.0f), 0);
    // The name is taken over before the stream is opened, and so it survives the failure.
    EXPECT_EQ(o.m_strStreamName, "42");
}

TEST(BaseObject, DamagedRecordsFailTheLoad) {
    const std::string golden = GoldenBaseRecord();
    // One byte short of 84, a cut inside the font height at offsets 8 to 11, and an empty stream.
    const std::string damaged[] = {golden.substr(0, 83), golden.substr(0, 10), std::string()};
    for (const std::string& bytes : damaged) {
        CSideFile file;
        PutStream(file.Side(), "1", bytes);
        CPlainObject o;
        EXPECT_EQ(o.LoadFromDoc(file.Side(), "1", 1.0f), 0) << bytes.size();
    }
}

TEST(BaseObject, BoxBeyondTenMetresIsDamage) {
    // Each edge in turn: ten metres from the corner loads, one unit further does not.
    const std::string golden = GoldenBaseRecord();
    for (int edge = 0; edge < 4; ++edge)
        for (const auto& [at, loads] : {std::pair{-100000, 1},
                                        {100000, 1},
                                        {-100001, 0},
                                        {100001, 0},
                                        {INT_MIN, 0},
                                        {INT_MAX, 0}}) {
            std::string bytes = golden;
            // The edges follow each other from offset 68, so edge 2, the right one, is at 76. Just
            // the range is judged: a left edge of 100000 loads although it lies beyond the right
            // edge.
            bytes.replace(68 + 4 * edge, 4, Le32(static_cast<std::uint32_t>(at)));
            CSideFile file;
            PutStream(file.Side(), "1", bytes);
            CPlainObject o;
            EXPECT_EQ(o.LoadFromDoc(file.Side(), "1", 1.0f), loads)
                << "edge " << edge << " at " << at;
        }
}

TEST(BaseObject, EveryStoredBoxBeyondTenMetresIsDamage) {
    // The records that store a box of their own besides the base record's: each box's
    // right edge far out fails the load, so no drawing reckons with it.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CBaseObject>()> make;
        std::size_t right;  // offset of the box's right edge, from the record's start
        bool fromEnd;       // the offset counts back from the end
    };
    // A box is four 32-bit edges, so a box at the very end has its right edge 8 bytes before the
    // end. The stamp stores its seal last and the other box in front of it, hence 16 + 8 = 24.
    const Case cases[] = {
        {"dynamic text box", [] { return std::make_unique<CDynamicText>(); }, 8, true},
        {"stamp box", [] { return std::make_unique<CStamp>(); }, 24, true},
        {"stamp seal", [] { return std::make_unique<CStamp>(); }, 8, true},
        {"picture box", [] { return std::make_unique<CStaticImage>(); }, 13, false},
        {"photo box", [] { return std::make_unique<CDynamicImage>(); }, 26, true},
    };
    for (const Case& test : cases) {
        CSideFile file;
        std::unique_ptr<CBaseObject> object = test.make();
        object->SetRect(CRect(10, 10, 200, 120), 1);
        int counter = 0;
        ASSERT_EQ(object->SaveToDoc(file.Side(), counter, 0), 1) << test.name;
        std::string bytes = file.StreamBytes("0");
        const std::size_t at = test.fromEnd ? bytes.size() - test.right : test.right;
        // The value at the limit has to load as well, which shows that the failure comes from the
        // range and not from patching the bytes.
        for (const auto& [edge, loads] : {std::pair{100000, 1}, {INT_MAX, 0}}) {
            bytes.replace(at, 4, Le32(static_cast<std::uint32_t>(edge)));
            PutStream(file.Side(), "1", bytes);
            std::unique_ptr<CBaseObject> back = test.make();
            EXPECT_EQ(back->LoadFromDoc(file.Side(), "1", 3.0f), loads) << test.name << " " << edge;
        }
    }
}

TEST(BaseObject, RawFaceNameSurvivesAResave) {
    std::string record = GoldenBaseRecord();
    // All 32 bytes are filled, so the name has no closing zero. A load or save that treated it as
    // a C string would change the record or read past it.
    for (int i = 0; i < 32; ++i)
        record[36 + i] = static_cast<char>('A' + i % 26);
    CSideFile file;
    PutStream(file.Side(), "1", record);
    CPlainObject o;
    ASSERT_EQ(o.LoadFromDoc(file.Side(), "1", 1.0f), 1);
    int counter = 0;
    ASSERT_EQ(o.SaveToDoc(file.Side(), counter, 0), 1);
    // The object keeps the name it was loaded under, so the save goes back to stream 1 and not to
    // the counter's 0.
    EXPECT_EQ(file.StreamBytes("1"), record);
    // Text in that font stays within the 32 bytes of its name.
    CImageDC dc(100, 40);
    CFont font;
    font.CreateFontIndirect(&o.m_logFont);
    dc.SelectObject(&font);
    EXPECT_TRUE(dc.TextOut(0, 0, "x"));
}

TEST(BaseObject, RemovalProtocol) {
    CSideFile file;
    CPlainObject never;
    // An object that was never saved has nothing to remove, so this succeeds even without a
    // storage.
    EXPECT_EQ(never.RemoveFromDoc(nullptr, 0), 1);

    CPlainObject o;
    int counter = 1;
    ASSERT_EQ(o.SaveToDoc(file.Side(), counter, 0), 1);
    EXPECT_EQ(o.RemoveFromDoc(file.Side(), 1), 1);
    EXPECT_EQ(o.m_strStreamName, "1");
    EXPECT_FALSE(file.HasStream("1"));
    EXPECT_EQ(o.RemoveFromDoc(file.Side(), 0), 0);  // already gone: the name stays for a retry
    EXPECT_EQ(o.m_strStreamName, "1");
}

TEST(BaseObject, TypeQueriesAndContextMenu) {
    CPlainObject o;
    const BYTE dynamic[] = {CardObjectDynamicText, CardObjectDynamicImage,
                            CardObjectDynamicBarCode};
    for (BYTE t : dynamic) {
        // The answer depends on the type byte and not on the C++ class, so one plain object can
        // stand for all the types.
        o.m_byType = t;
        EXPECT_TRUE(o.IsDanymicObject());
    }
    o.m_byType = CardObjectStaticText;
    EXPECT_FALSE(o.IsDanymicObject());
    EXPECT_EQ(o.OnContextMenu(nullptr), nullptr);
}

}  // namespace
