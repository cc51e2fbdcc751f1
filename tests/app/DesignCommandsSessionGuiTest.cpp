// A card made in the real program as an operator makes one: ribbon buttons clicked through
// the X server, the other commands sent through the main frame's routing, the font, colour
// and file dialogs answered by the scripted prompt service; saved, let go and opened again,
// every object is back with every setting and the picture with its edits.
#include <gtest/gtest.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/StaticImage.h"
#include "platform/core/GbkCodec.h"
#include "platform/core/LogFontFaceName.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/BarsFrameFixture.h"
#include "tests/app/ProgramFixture.h"

namespace {

// What an operator set on an object and a reopened document must give back.
struct ObjectLook {
    BYTE type;
    CRect rect;
    std::string face;
    LONG height;
    LONG weight;
    COLORREF colour;

    explicit ObjectLook(CBaseObject& o)
        : type(o.m_byType),
          rect(o.GetRect()),
          face(o.m_logFont.lfFaceName),
          height(o.m_logFont.lfHeight),
          weight(o.m_logFont.lfWeight),
          colour(o.m_crColor) {}
    bool operator==(const ObjectLook&) const = default;
};

// A photo of two halves, one dark and one light, so that black and white shows both.
std::string WriteTwoToneJpeg(const CTempFolder& folder) {
    CPixelBuffer pixels(60, 30);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            pixels.SetPixel(x, y, x < 30 ? RGB(40, 30, 90) : RGB(230, 220, 160));
    const std::string path = folder.File("photo.jpg");
    EXPECT_TRUE(EncodePictureFile(pixels, PictureFormat::Jpeg, CString::FromUTF8(path)));
    return path;
}

// The pixels of a picture by tone. Documents keep pictures as JPEG, so a black and white
// picture comes back grey throughout, near black or white but for a fringe at the edges.
struct Tones {
    int dark = 0;
    int light = 0;
    int between = 0;
    int coloured = 0;
};
Tones CountTones(const CImageOper& picture) {
    Tones tones;
    const CPixelBuffer* pixels = picture.m_hBitmap;
    if (!pixels)
        return tones;
    for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x) {
            const COLORREF c = pixels->GetPixel(x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            const int low = std::min({r, g, b}), high = std::max({r, g, b});
            if (high - low > 24)
                ++tones.coloured;
            else
                ++(high < 64 ? tones.dark : low > 191 ? tones.light : tones.between);
        }
    return tones;
}

class DesignCommandsSessionGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->Raise();
        Settle();
        ASSERT_NE(TakeFirstDocument(), nullptr);
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
    }

    // The ribbon button of id clicked where it shows, on its page brought forward.
    void ClickRibbonButton(int id) {
        wxRibbonButtonBar* bar = CBarsFrame::FindIn(m_frame->GetRibbonBar(), id);
        ASSERT_TRUE(bar) << id;
        m_frame->GetRibbonBar()->SetActivePage(
            wxDynamicCast(bar->GetParent()->GetParent(), wxRibbonPage));
        Settle();
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        const wxRect rect = bar->GetItemRect(id);
        ClickAt(bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
    }
    // An object inserted from the ribbon where the operator last pressed on the card.
    CBaseObject* InsertAt(int id, CPoint card) {
        ClickAtCard(card);
        ClickRibbonButton(id);
        return m_doc->GetSelection()->GetSize() == 1
                   ? static_cast<CBaseObject*>(m_doc->GetSelection()->GetAt(0))
                   : nullptr;
    }
    // The design objects of the front, after the fixed items.
    std::vector<CBaseObject*> DesignObjects() const {
        std::vector<CBaseObject*> objects;
        const CPtrArray& front = *m_doc->GetFrontObjects();
        for (int i = kFixedItemCount; i < front.GetSize(); ++i)
            objects.push_back(CCardObjectStore::At(front, i));
        return objects;
    }
    std::vector<ObjectLook> Looks() const {
        std::vector<ObjectLook> looks;
        for (CBaseObject* object : DesignObjects())
            looks.emplace_back(*object);
        return looks;
    }

    CMainFrame* m_frame = nullptr;
    CVellinoView* m_view = nullptr;
};

TEST_F(DesignCommandsSessionGuiTest, CardMadeFromTheCommandsComesBackWholeAfterSaveAndOpen) {
    CScriptedPromptService prompts;
    Send(ID_FILE_NEW);
    ASSERT_EQ(m_doc->m_pDesignView, m_view) << "New resets the document in place";
    m_doc->SetScaleRate(100);
    UpdateCardScrollSizes(m_view, m_doc);
    Settle();

    ClickRibbonButton(ID_STANDARD_CR80);
    EXPECT_EQ(std::min(m_doc->m_rcCard.Width(), m_doc->m_rcCard.Height()), 540);
    EXPECT_EQ(std::max(m_doc->m_rcCard.Width(), m_doc->m_rcCard.Height()), 856);

    CBaseObject* text = InsertAt(ID_INSERT_TEXT, CPoint(200, 150));
    ASSERT_TRUE(text);
    ASSERT_EQ(text->m_byType, CardObjectStaticText);
    LOGFONTA font = text->m_logFont;
    ASSERT_TRUE(FillLogFontFaceName(font, U8("黑体")));
    font.lfHeight = -26;
    font.lfWeight = 700;
    prompts.AnswerFont(font, RGB(0, 0, 0));
    Send(ID_OBJ_FONT);
    prompts.AnswerColour(RGB(190, 20, 40));
    Send(ID_OBJ_COLOR);
    EXPECT_EQ(std::string(text->m_logFont.lfFaceName), GbkEncode(U8("黑体")));
    EXPECT_EQ(text->m_crColor, RGB(190, 20, 40));

    CBaseObject* rectangle = InsertAt(ID_INSERT_RECTANGLE, CPoint(650, 150));
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(rectangle->m_byType, CardObjectRectangle);

    auto* picture = static_cast<CStaticImage*>(InsertAt(ID_INSERT_IMAGE, CPoint(430, 380)));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->m_byType, CardObjectStaticImage);
    prompts.AnswerFile(CString::FromUTF8(WriteTwoToneJpeg(m_files)));
    Send(ID_IMAGE_LOAD);
    ASSERT_EQ(picture->m_image.GetSize(), CSize(60, 30));
    Send(ID_IMAGE_ROTATE_CW);
    Send(ID_IMAGE_BLACKWHITE);
    ASSERT_EQ(picture->m_image.GetSize(), CSize(30, 60));
    const Tones edited = CountTones(picture->m_image);
    EXPECT_EQ(edited.dark + edited.light, 30 * 60) << "black and white only";

    ClickAtCard(text->GetRect().CenterPoint());
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    ASSERT_EQ(m_doc->GetSelection()->GetAt(0), text);
    Send(ID_EDIT_COPY);
    Send(ID_EDIT_PASTE);
    ASSERT_EQ(DesignObjects().size(), 4u);
    const std::vector<ObjectLook> made = Looks();
    EXPECT_EQ(made[3].face, made[0].face) << "the pasted copy keeps the font";
    EXPECT_EQ(made[3].colour, made[0].colour);

    // Undo and redo hand back objects of their own: nothing is held across them.
    Send(ID_EDIT_UNDO);
    EXPECT_EQ(DesignObjects().size(), 3u);
    Send(ID_EDIT_REDO);
    ASSERT_EQ(DesignObjects().size(), 4u);
    const std::vector<ObjectLook> redone = Looks();
    ASSERT_EQ(redone.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(redone[i], made[i]) << "object " << i << " after redo";
    const std::uint64_t editedPicture =
        static_cast<CStaticImage*>(DesignObjects()[2])->m_image.Fingerprint();

    CBarsFrame::SaveScreenshot(m_frame, "design-commands.png");

    const CString path = CString::FromUTF8(m_files.File("made.qelmap"));
    prompts.AnswerFile(path);
    Send(ID_FILE_SAVE);
    EXPECT_EQ(prompts.Unused(), 0u);
    ASSERT_EQ(prompts.Messages(), std::vector<CString>{CString::FromUTF8("保存成功      ")});
    EXPECT_FALSE(m_doc->IsModified());

    // Let go of the card: a saved document goes without a question.
    Send(ID_FILE_NEW);
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(DesignObjects().empty());

    prompts.AnswerFile(path);
    Send(ID_FILE_OPEN);
    EXPECT_EQ(prompts.Unused(), 0u);
    EXPECT_EQ(m_doc->GetFilename(), path);
    EXPECT_EQ(std::min(m_doc->m_rcCard.Width(), m_doc->m_rcCard.Height()), 540);
    EXPECT_EQ(std::max(m_doc->m_rcCard.Width(), m_doc->m_rcCard.Height()), 856);
    const std::vector<ObjectLook> back = Looks();
    ASSERT_EQ(back.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(back[i], made[i]) << "object " << i << " reopened";
    const auto* reopened = static_cast<CStaticImage*>(DesignObjects()[2]);
    EXPECT_EQ(reopened->m_image.GetSize(), CSize(30, 60)) << "the turn is kept";
    const Tones kept = CountTones(reopened->m_image);
    EXPECT_EQ(kept.coloured, 0) << "black and white is kept";
    EXPECT_GT(kept.dark, 30 * 20);
    EXPECT_GT(kept.light, 30 * 20);
    EXPECT_EQ(reopened->m_image.Fingerprint(), editedPicture);
}

}  // namespace
