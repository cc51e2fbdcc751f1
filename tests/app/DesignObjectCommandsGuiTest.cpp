// The design view's picture commands in the real program on the display: a picture
// inserted and loaded through the main frame's commands, selected with the mouse through
// the X server, a picture pasted over it from the clipboard; the paste is an undo step and
// reaches the saved document. A screenshot is kept.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/StaticImage.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class DesignObjectCommandsGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        wxInitAllImageHandlers();
        ASSERT_NE(TakeFirstDocument(), nullptr);
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
        Settle();
    }

    CVellinoView* m_view = nullptr;
};

TEST_F(DesignObjectCommandsGuiTest, PictureSelectedWithTheMouseTakesTheClipboardsPictureAsAnEdit) {
    // The paste into a picture took no undo snapshot and left the document unmarked.
    CScriptedPromptService prompts;
    m_doc->SetScaleRate(100);
    UpdateCardScrollSizes(m_view, m_doc);
    Send(ID_INSERT_IMAGE);
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    auto* image = static_cast<CStaticImage*>(m_doc->GetSelection()->GetAt(0));
    ASSERT_EQ(image->m_byType, CardObjectStaticImage);
    prompts.AnswerFile(
        CString::FromUTF8(WritePicture(m_files, "first.png", RGB(20, 160, 60), 40, 20)));
    Send(ID_IMAGE_LOAD);
    ASSERT_TRUE(image->m_image.m_bLoaded);

    // Off the picture and back on it, as an operator picks it.
    ClickAtCard(CPoint(m_doc->m_rcCard.right - 10, m_doc->m_rcCard.bottom - 10));
    EXPECT_EQ(m_doc->GetSelection()->GetSize(), 0);
    ClickAtCard(image->GetRect().CenterPoint());
    ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
    ASSERT_EQ(m_doc->GetSelection()->GetAt(0), image);

    CImageOper other;
    ASSERT_TRUE(other.LoadFromFile(
        CString::FromUTF8(WritePicture(m_files, "second.png", RGB(200, 40, 40), 30, 50)), FALSE,
        nullptr));
    ASSERT_TRUE(other.CopyToBoard());
    m_doc->Modify(false);
    const int before = m_doc->m_undo.m_nCurrent;
    Send(ID_IMAGE_PASTE);
    EXPECT_EQ(image->m_image.GetSize(), CSize(30, 50));
    EXPECT_EQ(m_doc->m_undo.m_nCurrent, before + 1);
    EXPECT_TRUE(m_doc->IsModified());

    fs::create_directories(VELLINO_ARTEFACT_DIR);
    const std::string shot = "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >" +
                             (fs::path(VELLINO_ARTEFACT_DIR) / "design-picture-paste.png").string();
    EXPECT_EQ(std::system(shot.c_str()), 0);

    const CString saved = CString::FromUTF8(m_files.File("pasted.qelmap"));
    ASSERT_TRUE(m_doc->SaveDocumentFile(saved));
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(saved));
    const CPtrArray& front = *reopened.GetFrontObjects();
    ASSERT_EQ(front.GetSize(), kFixedItemCount + 1);
    auto* back = static_cast<CStaticImage*>(CCardObjectStore::At(front, kFixedItemCount));
    EXPECT_EQ(back->m_image.GetSize(), CSize(30, 50));
}

}  // namespace
