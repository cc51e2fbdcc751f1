// Values that records carry unchecked are bounded where they are used, never where they
// are read: opening and saving gives a document back byte for byte.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

#include "common/imaging/GDIHelper.h"
#include "objects/AutoNum.h"
#include "objects/DynamicImage.h"
#include "objects/NoPrintArea.h"
#include "objects/Stamp.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Counts the dots and lines drawn, and draws none of them.
class CCountingDC : public CImageDC {
public:
    CCountingDC(int width, int height) : CImageDC(width, height) {}
    // Moves the current position although nothing is drawn, because the next LineTo starts from
    // there and a pattern's code may rely on it.
    BOOL LineTo(int x, int y) override {
        ++m_lines;
        MoveTo(x, y);
        return TRUE;
    }
    // Returns the colour it was given, as a successful call does, so the caller carries on as if
    // the dot had been set.
    COLORREF SetPixel(int, int, COLORREF colour) override {
        ++m_dots;
        return colour;
    }
    long m_lines = 0;
    long m_dots = 0;
};

constexpr long kShownDots = 20 * 20;  // a dot every 10 units of a 200 x 200 device
constexpr long kShownLines = 200000;  // the whole 40 000-unit pattern has 160 million

// Writes the record directly, without a storage, and returns it as a string so that it can be
// compared with a stream's bytes.
std::string RecordOf(const CBaseObject& object) {
    CRecordWriter out;
    object.WriteRecord(out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

TEST(StoredValueBounds, UncheckedValuesAreBoundedInUseAndKeptOnSave) {
    // An automatic number of INT_MAX digits hung production, a stamp title font of INT_MIN
    // overflowed its size, and no-print areas and anti-forgery patterns of 40 000 units
    // took seconds a paint, drawing far outside what is shown.
    struct Case {
        const char* name;
        // Called twice for each case, once for the object whose record is stored and once for the
        // one that loads it, so it must build the same object each time.
        std::function<std::unique_ptr<CBaseObject>()> make;
        // Runs the bounded operation on the loaded object and must not change its stored fields,
        // as the object is saved again afterwards and compared.
        std::function<void(CBaseObject&)> use;
    };
    const Case cases[] = {
        {"automatic number of INT_MAX digits",
         [] {
             auto number = std::make_unique<CAutoNum>();
             number->m_nDigits = INT_MAX;
             return number;
         },
         [](CBaseObject& object) {
             const CString text = static_cast<CAutoNum&>(object).NumberText(0);
             EXPECT_LE(text.length(), 64u);
             // Shortening takes away leading zeros only: the end of the text, which holds the
             // number itself, has to survive.
             EXPECT_TRUE(text.EndsWith("001"));
         }},
        {"stamp title font of INT_MIN",
         [] {
             auto stamp = std::make_unique<CStamp>();
             // INT_MIN has no positive counterpart in an int, so taking its absolute value or
             // negating it overflows. Drawing must bring both sizes to -2000 first.
             stamp->m_logFont.lfWidth = INT_MIN;
             stamp->m_logFont.lfHeight = INT_MIN;
             stamp->m_strTitle = "ABC";
             stamp->SetRect(CRect(0, 0, 200, 200), 0);
             return stamp;
         },
         [](CBaseObject& object) {
             // Drawing turns the title font; a copy keeps the loaded one as it was read.
             CStamp drawn;
             drawn.Copy(&object);
             CRecordingDC dc(200, 200);
             drawn.OnDraw(&dc);
             int titles = 0;
             for (const CDrawCall& call : dc.Calls())
                 if (call.name == "TextOut" && call.font.lfWeight == 700) {
                     ++titles;
                     EXPECT_EQ(call.font.lfHeight, -2000);
                     EXPECT_EQ(call.font.lfWidth, -2000);
                 }
             // The count matters as much as the sizes: if no title call were recorded, the checks
             // inside the loop would never run and the case would pass unnoticed.
             EXPECT_EQ(titles, 4) << "the empty entry and the three characters";
         }},
        {"no-print area of 40 000 units",
         [] {
             auto area = std::make_unique<CNoPrintArea>();
             // With a dot every 10 units this area holds 4000 by 4000, or 16 million dots, of
             // which a 200 by 200 device shows 400.
             area->SetRect(CRect(0, 0, 40000, 40000), 0);
             return area;
         },
         [](CBaseObject& object) {
             CCountingDC dc(200, 200);
             object.OnDraw(&dc);
             EXPECT_LE(dc.m_dots, kShownDots);
             // Guards against a bound that works by drawing nothing at all.
             EXPECT_GT(dc.m_dots, 0);
         }},
        {"anti-forgery lines over 40 000 units",
         [] {
             auto image = std::make_unique<CDynamicImage>();
             image->SetRect(CRect(0, 0, 40000, 40000), 0);
             image->m_byAntiFake = AntiFakeLine;
             image->m_byAntiFakeColorful = 1;
             return image;
         },
         [](CBaseObject& object) {
             CCountingDC dc(200, 200);
             object.OnDraw(&dc);
             EXPECT_LE(dc.m_lines, kShownLines);
             EXPECT_GT(dc.m_lines, 0);
         }},
        {"anti-forgery waves over 40 000 units",
         [] {
             auto image = std::make_unique<CDynamicImage>();
             // The rectangle starts far to the left of and above the device, so the part that
             // shows lies in its middle. Stopping early at the far edges is not enough; the hidden
             // beginning has to be skipped as well.
             image->SetRect(CRect(-40000, -40000, 40000, 40000), 0);
             image->m_byAntiFake = AntiFakeSine;
             return image;
         },
         [](CBaseObject& object) {
             CCountingDC dc(200, 200);
             object.OnDraw(&dc);
             EXPECT_LE(dc.m_lines, kShownLines);
             EXPECT_GT(dc.m_lines, 0);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Taken before the object is loaded and used, so a limit written back into a field by
        // loading or drawing shows up as a difference at the end.
        const std::string stored = RecordOf(*test.make());
        CSideFile file;
        PutStream(file.Side(), "0", stored);
        std::unique_ptr<CBaseObject> loaded = test.make();
        ASSERT_EQ(loaded->LoadFromDoc(file.Side(), "0", 3.1f), 1);
        test.use(*loaded);
        loaded->m_bModified = 1;
        // A counter of 0 makes the save go to stream 0, the one the object was loaded from, which
        // is then read back.
        int counter = 0;
        ASSERT_EQ(loaded->SaveToDoc(file.Side(), counter, 0), 1);
        EXPECT_EQ(file.StreamBytes("0"), stored) << "the stored value is kept";
    }
}

TEST(StoredValueBounds, PatternsInsideTheClipAreAsTheWholePatternDrawsThem) {
    // Only the part of a pattern that shows is drawn, in the colours the whole drawing
    // gives it there.
    const CRect pattern(0, 0, 700, 500);
    struct Pattern {
        const char* name;
        // Both pattern functions share this signature, so one loop can run them with and without
        // the alternate colours.
        void (*draw)(CDC&, CRect, COLORREF, BOOL, BOOL);
    };
    const Pattern patterns[] = {{"lines", &CGDIHelper::DrawAntiFakeLine},
                                {"waves", &CGDIHelper::DrawAntiFakeSin}};
    for (const Pattern& p : patterns)
        for (BOOL alternate : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(p.name) + (alternate ? ", alternate" : ""));
            CImageDC whole(700, 500);
            p.draw(whole, pattern, RGB(200, 40, 90), alternate, FALSE);
            CImageDC part(150, 120);
            // Puts the pattern's point (437, 251) at the device's corner, so pixel (x, y) here is
            // pixel (437 + x, 251 + y) of the whole drawing. The window ends at 587 by 371, inside
            // the 700 by 500 pattern. Skipped lines must still advance the position and the
            // colour, or the two pictures part.
            part.SetViewportOrg(-437, -251);
            p.draw(part, pattern, RGB(200, 40, 90), alternate, FALSE);
            // Adds up the differing pixels and checks once, as a check for each of the 18000
            // pixels would flood the output on a failure.
            int differences = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 150; ++x)
                    differences +=
                        part.Pixels().GetPixel(x, y) != whole.Pixels().GetPixel(437 + x, 251 + y);
            EXPECT_EQ(differences, 0);
        }
}

TEST(StoredValueBounds, DotsInsideTheClipAreTheWholeAreasDots) {
    CNoPrintArea area;
    // Starting at -95 puts the grid out of step with the device's edge. A drawing that began anew
    // at 0 instead of carrying on from -95 in steps of 10 would set its dots 5 units off.
    area.SetRect(CRect(-95, -95, 200, 200), 0);
    CImageDC whole(300, 300);
    // Moves the origin to (100, 100), so the whole area, from -95 to 200, falls on the 300 by 300
    // device. The part without a shifted origin then matches it at an offset of 100 both ways.
    whole.SetViewportOrg(100, 100);
    area.OnDraw(&whole);
    CImageDC part(100, 100);
    area.OnDraw(&part);
    int differences = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differences +=
                part.Pixels().GetPixel(x, y) != whole.Pixels().GetPixel(100 + x, 100 + y);
    EXPECT_EQ(differences, 0);
}

TEST(StoredValueBounds, RescalingReckonsInSixtyFourBits) {
    // A rectangle edge of INT_MIN in scale -1 divided INT_MIN by -1: SIGFPE.
    struct Case {
        int from, to;
        CRect stored, expected;
    };
    // A coordinate is multiplied by the new scale and divided by the old one: 60 from scale 6 to 1
    // gives 10. Going from 1 to 6, the extreme edges stop at INT_MIN and INT_MAX while 10 becomes
    // 60. An old scale of 0 cannot be divided by, so that rectangle stays as it is.
    const Case cases[] = {
        {6, 1, CRect(INT_MIN, 0, INT_MAX, 60), CRect(INT_MIN / 6, 0, INT_MAX / 6, 10)},
        {1, 6, CRect(INT_MIN, 0, INT_MAX, 10), CRect(INT_MIN, 0, INT_MAX, 60)},
        {0, 1, CRect(INT_MIN, 0, 5, 5), CRect(INT_MIN, 0, 5, 5)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.from);
        CBaseObject object;
        object.SetRect(test.stored, 1);
        // Set after the rectangle, so that the stored coordinates are taken as already being in
        // this scale when ResetContrast converts them.
        object.m_nScale = test.from;
        object.ResetContrast(test.to);
        EXPECT_EQ(object.GetRect(), test.expected);
    }
}

}  // namespace
