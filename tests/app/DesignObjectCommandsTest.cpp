// The design view's object commands on a real document, with the property dialogs
// answered by doubles and the standard dialogs by the scripted prompt service: what each
// command changes, the undo snapshots and modified mark it leaves, and what it enables.
#include <filesystem>
#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/designview/DesignObjectCommands.h"
#include "app/workspace/document/ObjectDialogs.h"
#include "objects/AutoNum.h"
#include "objects/BackGround.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/SimpleObj.h"
#include "objects/Stamp.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "platform/core/GbkCodec.h"
#include "platform/core/LogFontFaceName.h"
#include "tests/app/DocumentFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Every property dialog at once: each answers m_nAnswer and, on OK, edits what it is given.
class CDialogDoubles : public ISetTextDialog,
                       public ISetWidthDialog,
                       public ILineOptionDialog,
                       public IDynTextPosDialog,
                       public IClipImageDialog,
                       public IAdjBrightDialog,
                       public IAdjRGBDialog,
                       public IStampPropertyDialog,
                       public IAutoNumPropertyDialog,
                       public IBarCodePropertyDialog,
                       public IDynamicTextPropertyDialog,
                       public IDyImagePropertyDialog,
                       public IDyImageConnectDialog {
public:
    // One answer drives every dialog of the double. On OK it writes values that the tests look for
    // afterwards; on cancel the references keep what the command passed in, so a command that
    // stores them anyway stores nothing new.
    int Edit(CString& text, int& charExtra) override {
        if (Shown()) {
            text = U8("编辑后");
            charExtra = 3;
        }
        return m_nAnswer;
    }
    int Edit(int& width) override {
        if (Shown())
            width = 7;
        return m_nAnswer;
    }
    int Edit(LineOptions& options) override {
        if (Shown()) {
            options.nPenWidth = 4;
            options.bEndArrow = 1;
            options.crEndArrow = RGB(200, 0, 0);
        }
        return m_nAnswer;
    }
    int Edit(CDynamicText*) override { return Answer(); }
    int Clip(CStaticImage*) override { return Answer(); }
    // The picture comes in const and the changed pixels go out through result, apart from the two
    // numbers. On cancel result stays as the caller made it, so the caller must not use it then.
    int Adjust(int& brightness, int& contrast, const CImageOper& picture,
               CImageOper& result) override {
        if (Shown()) {
            brightness = 150;
            contrast = 80;
            result.Copy(&picture);
            result.ConvertTobit();
        }
        return m_nAnswer;
    }
    int Adjust(int& red, int& green, int& blue, const CImageOper& picture,
               CImageOper& result) override {
        if (Shown()) {
            red = 200;
            green = 100;
            blue = 50;
            result.Copy(&picture);
        }
        return m_nAnswer;
    }
    // The overloads that take the object itself change nothing in it. A snapshot or modified mark
    // after them therefore comes from the OK answer alone, not from a difference the command
    // found.
    int Edit(CStamp*, BOOL) override { return Answer(); }
    int Edit(CAutoNum*, BOOL, CTableInfo*) override { return Answer(); }
    int Edit(CBaseObject*) override { return Answer(); }
    int Edit(CBaseObject*, CTableInfo*, CDBInfo*) override { return Answer(); }
    int Edit(CDynamicImage*, CPtrArray& images) override {
        // The size is kept at the moment of the call, because the list belongs to the caller. It
        // stays -1 until this dialog has been asked.
        m_nListSize = images.GetSize();
        return Answer();
    }
    int Edit(CDynamicImage*, CTableInfo*, CTableInfo*, CDBInfo*) override { return Answer(); }

    // Shared by all the interfaces: setting it to IDCANCEL cancels whichever property dialog comes
    // next, until a test sets it back.
    int m_nAnswer = IDOK;
    int m_nShown = 0;
    int m_nListSize = -1;

private:
    // Counts the call before looking at the answer, so a cancelled dialog counts as shown too. The
    // result tells the caller whether it may write its edits.
    bool Shown() {
        ++m_nShown;
        return m_nAnswer == IDOK;
    }
    int Answer() {
        Shown();
        return m_nAnswer;
    }
};

// The fold calls InstallObjectDialog once for each interface named. The one pointer converts to
// each base on the way, and a null pointer stays null, so the same call also takes the doubles out
// again.
template <class... Dialogs>
void InstallEach(CDialogDoubles* doubles) {
    (InstallObjectDialog<Dialogs>(doubles), ...);
}

// The list must name each base of CDialogDoubles. One left out would stay uninstalled, and the
// commands that wait for that dialog would be disabled and do nothing.
void InstallDialogs(CDialogDoubles* doubles) {
    InstallEach<ISetTextDialog, ISetWidthDialog, ILineOptionDialog, IDynTextPosDialog,
                IClipImageDialog, IAdjBrightDialog, IAdjRGBDialog, IStampPropertyDialog,
                IAutoNumPropertyDialog, IBarCodePropertyDialog, IDynamicTextPropertyDialog,
                IDyImagePropertyDialog, IDyImageConnectDialog>(doubles);
}

// Runs the commands on a real document without a window. Add from the base fixture leaves the new
// object selected alone, which is why many tests call Run straight after it without a selection
// step.
class DesignObjectCommandsTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        InstallDialogs(&m_dialogs);
    }
    // The installed pointers live outside the fixture and point at m_dialogs, so they are cleared
    // before the member dies. Otherwise the next test could reach a destroyed double.
    void TearDown() override {
        InstallDialogs(nullptr);
        CDocumentTest::TearDown();
    }

    // A fresh command object for each call: whatever must last between two commands is held by the
    // document. The centre matters to the insert commands, which place their object by it.
    CDesignObjectCommands Commands(CPoint centre = CPoint(300, 200)) {
        return CDesignObjectCommands(*m_doc, centre);
    }
    void Run(int id) { Commands().OnObjectCommand(id); }
    // The position in the undo history, not a number of edits since the test began. Setting up a
    // document may move it as well, so tests compare a reading before the command with one after
    // it.
    int Snapshots() const { return m_doc->m_undo.m_nCurrent; }
    // The document as a saved one: no changes, the history where it is.
    void Settle() { m_doc->Modify(false); }
    // The background is item 0 of each side's list, ahead of the rulers, and the cast relies on
    // that order. The side is the one shown at the time of the call.
    CBackGround* Background() {
        return static_cast<CBackGround*>(CCardObjectStore::At(*m_doc->GetCurrentSideObjects(), 0));
    }
    // Adds a static image and loads a picture of 40 by 20 into it directly, without a file prompt,
    // so no scripted answer is used up. The unequal sides let a quarter turn show as 20 by 40.
    CStaticImage* LoadedImage() {
        auto* image =
            static_cast<CStaticImage*>(Add(CardObjectStaticImage, CRect(50, 50, 250, 150)));
        const CString path =
            CString::FromUTF8(WritePicture(m_files, "picture.png", RGB(30, 120, 220), 40, 20));
        EXPECT_TRUE(image->OnLoadFile(0, &path));
        EXPECT_TRUE(image->m_image.m_bLoaded);
        return image;
    }

    CDialogDoubles m_dialogs;
    CTempFolder m_files;
};

using Script = void (*)(CScriptedPromptService&);

// For rows whose command should ask no standard dialog, or whose dialog is one of the property
// doubles.
void NoScript(CScriptedPromptService&) {}
void ChooseColour(CScriptedPromptService& prompts) {
    prompts.AnswerColour(RGB(10, 20, 30));
}
// The face name goes into the LOGFONTA as GBK bytes, so tests compare it with GbkEncode of the
// same name. The colour differs from the text's own, which lets a test see whether the command
// wrongly takes it over.
void ChooseFont(CScriptedPromptService& prompts) {
    LOGFONTA font{};
    font.lfHeight = -30;
    FillLogFontFaceName(font, U8("黑体"));
    prompts.AnswerFont(font, RGB(1, 2, 3));
}
void CancelPrompt(CScriptedPromptService& prompts) {
    prompts.AnswerCancel();
}

// Each row selects one object, runs one command and compares two separate effects: how far the
// undo history moved and whether the document is marked as changed. The two need not agree, as the
// cancelled background rows show.
TEST_F(DesignObjectCommandsTest, EachCommandSnapshotsAndMarksTheDocumentAsItsRuleSays) {
    // Most commands only set object flags and took snapshots: closing asked nothing and the
    // change was lost. Each edit now marks the document through its one edit step.
    struct Row {
        const char* name;
        BYTE type;
        int id;
        // Answers the property dialogs only. The font, colour and file dialogs take their answer
        // from script, so a row that cancels one of those still has IDOK here.
        int dialogAnswer;
        Script script;
        // The movement of the history caused by this command alone, not its absolute position.
        int snapshots;
        bool modified;
    };
    // Three commands take their snapshot before they ask, so a cancel leaves 1 and false: the
    // dynamic image's look, the background colour and the background picture. The background
    // commands act whatever is selected. On an empty static picture the three switches do nothing,
    // while black and white, turns and flips still count as edits.
    const Row rows[] = {
        {"font chosen", CardObjectStaticText, ID_OBJ_FONT, IDOK, ChooseFont, 1, true},
        {"font cancelled", CardObjectStaticText, ID_OBJ_FONT, IDOK, CancelPrompt, 0, false},
        {"colour of a barcode", CardObjectStaticBarCode, ID_OBJ_COLOR, IDOK, ChooseColour, 1, true},
        {"colour cancelled", CardObjectStaticText, ID_OBJ_COLOR, IDOK, CancelPrompt, 0, false},
        {"outline colour of a text", CardObjectStaticText, ID_SHAPE_OUTLINE_COLOR, IDOK, NoScript,
         0, false},
        {"outline colour of an ellipse", CardObjectEllipse, ID_SHAPE_OUTLINE_COLOR, IDOK,
         ChooseColour, 1, true},
        {"fill of a rectangle", CardObjectRectangle, ID_SHAPE_FILL_COLOR, IDOK, ChooseColour, 1,
         true},
        {"text edited", CardObjectStaticText, ID_OBJ_TEXT, IDOK, NoScript, 1, true},
        {"text cancelled", CardObjectStaticText, ID_OBJ_TEXT, IDCANCEL, NoScript, 0, false},
        {"text of a dynamic text", CardObjectDynamicText, ID_OBJ_TEXT, IDOK, NoScript, 0, false},
        {"width of a line", CardObjectVerticalLine, ID_SHAPE_OUTLINE_WIDTH, IDOK, NoScript, 1,
         true},
        {"width cancelled", CardObjectTriangle, ID_SHAPE_OUTLINE_WIDTH, IDCANCEL, NoScript, 0,
         false},
        {"line options of a rectangle", CardObjectRectangle, ID_LINE_PROPERTIES, IDOK, NoScript, 0,
         false},
        {"line options of a line", CardObjectHorizontalLine, ID_LINE_PROPERTIES, IDOK, NoScript, 1,
         true},
        {"stamp", CardObjectStamp, ID_STAMP_PROPERTIES, IDOK, NoScript, 1, true},
        {"automatic number cancelled", CardObjectAutoNum, ID_AUTONUM_PROPERTIES, IDCANCEL, NoScript,
         0, false},
        {"automatic number", CardObjectAutoNum, ID_AUTONUM_PROPERTIES, IDOK, NoScript, 1, true},
        {"dynamic text position", CardObjectDynamicText, ID_DYNTEXT_POSITION, IDOK, NoScript, 1,
         true},
        {"barcode properties", CardObjectDynamicBarCode, ID_BARCODE_PROPERTIES, IDOK, NoScript, 1,
         true},
        {"dynamic text field", CardObjectDynamicText, ID_DYNTEXT_FIELD, IDOK, NoScript, 1, true},
        {"dynamic image look cancelled", CardObjectDynamicImage, ID_DYNIMAGE_LOOK, IDCANCEL,
         NoScript, 1, false},
        {"dynamic image look", CardObjectDynamicImage, ID_DYNIMAGE_LOOK, IDOK, NoScript, 1, true},
        {"dynamic image field cancelled", CardObjectDynamicImage, ID_DYNIMAGE_FIELD, IDCANCEL,
         NoScript, 0, false},
        {"dynamic image field", CardObjectDynamicImage, ID_DYNIMAGE_FIELD, IDOK, NoScript, 1, true},
        {"dynamic image look on a static image", CardObjectStaticImage, ID_DYNIMAGE_LOOK, IDOK,
         NoScript, 0, false},
        {"background colour cancelled", CardObjectRectangle, ID_BACKGROUND_COLOR, IDOK,
         CancelPrompt, 1, false},
        {"background colour", CardObjectRectangle, ID_BACKGROUND_COLOR, IDOK, ChooseColour, 1,
         true},
        {"background picture cancelled", CardObjectRectangle, ID_BACKGROUND_PICTURE, IDOK,
         CancelPrompt, 1, false},
        {"background none", CardObjectRectangle, ID_BACKGROUND_NONE, IDOK, NoScript, 1, true},
        {"colour key of an empty picture", CardObjectStaticImage, ID_IMAGE_COLOR_KEY, IDOK,
         NoScript, 0, false},
        {"keep ratio of an empty picture", CardObjectStaticImage, ID_IMAGE_KEEP_RATIO, IDOK,
         NoScript, 0, false},
        {"round corners of an empty picture", CardObjectStaticImage, ID_IMAGE_ROUND_CORNERS, IDOK,
         NoScript, 0, false},
        {"black and white of an empty picture", CardObjectStaticImage, ID_IMAGE_BLACKWHITE, IDOK,
         NoScript, 1, true},
        {"turn of an empty picture", CardObjectStaticImage, ID_IMAGE_ROTATE_CW, IDOK, NoScript, 1,
         true},
        {"turn back of an empty picture", CardObjectStaticImage, ID_IMAGE_ROTATE_CCW, IDOK,
         NoScript, 1, true},
        {"flip of an empty picture", CardObjectStaticImage, ID_IMAGE_FLIP_V, IDOK, NoScript, 1,
         true},
        {"mirror of an empty picture", CardObjectStaticImage, ID_IMAGE_FLIP_H, IDOK, NoScript, 1,
         true},
        {"picture load cancelled", CardObjectStaticImage, ID_IMAGE_LOAD, IDOK, CancelPrompt, 0,
         false},
        {"colour key of a dynamic image", CardObjectDynamicImage, ID_IMAGE_COLOR_KEY, IDOK,
         NoScript, 1, true},
        {"keep ratio of a dynamic image", CardObjectDynamicImage, ID_IMAGE_KEEP_RATIO, IDOK,
         NoScript, 1, true},
        {"flip of a dynamic image", CardObjectDynamicImage, ID_IMAGE_FLIP_V, IDOK, NoScript, 0,
         false},
        {"turn of a text", CardObjectStaticText, ID_ROTATE_90, IDOK, NoScript, 1, true},
        {"capture in the design view", CardObjectStaticImage, ID_IMAGE_CAPTURE, IDOK, NoScript, 0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the object of the row before, so that the command meets only this row's object.
        Store().RemoveAllObjects();
        ASSERT_NE(Add(row.type), nullptr);
        m_dialogs.m_nAnswer = row.dialogAnswer;
        row.script(m_prompts);
        // Adding the object may itself mark the document and move the history. The mark is cleared
        // and the position read only after that, so both checks below see the command alone.
        Settle();
        const int before = Snapshots();
        Run(row.id);
        EXPECT_EQ(Snapshots() - before, row.snapshots);
        EXPECT_EQ(m_doc->IsModified(), row.modified);
        // An answer left over would mean the command did not ask, and it would also be handed to a
        // later row's prompt. This check makes a cancelled row prove that its dialog was really
        // reached.
        EXPECT_EQ(m_prompts.Unused(), 0u);
    }
}

// One object of each kind, with the same answers as the table, but looking at the values
// themselves instead of the history.
TEST_F(DesignObjectCommandsTest, EditsReachTheObjectOnlyOnOk) {
    CBaseObject* line = Add(CardObjectHorizontalLine);
    m_dialogs.m_nAnswer = IDCANCEL;
    Run(ID_LINE_PROPERTIES);
    // A new line has a pen width of 1. The double would write 4, so 1 after the cancel shows that
    // nothing came through.
    EXPECT_EQ(static_cast<CSimpleObj*>(line)->m_nPenWidth, 1);
    m_dialogs.m_nAnswer = IDOK;
    Run(ID_LINE_PROPERTIES);
    const auto* shape = static_cast<CSimpleObj*>(line);
    EXPECT_EQ(shape->m_nPenWidth, 4);
    EXPECT_EQ(shape->m_bEndArrow, 1);
    EXPECT_EQ(shape->m_crEndArrow, RGB(200, 0, 0));

    auto* text = static_cast<CStaticText*>(Add(CardObjectStaticText));
    // The answer is still IDOK from the line options above, so this dialog is accepted.
    Run(ID_OBJ_TEXT);
    EXPECT_EQ(text->m_strText, U8("编辑后"));
    EXPECT_EQ(text->m_nCharExtra, 3);

    // The font dialog's colour is not the text's.
    const COLORREF colour = text->m_crColor;
    ChooseFont(m_prompts);
    Run(ID_OBJ_FONT);
    // The stored name is compared as GBK bytes, since that is how lfFaceName holds it.
    EXPECT_EQ(std::string(text->m_logFont.lfFaceName), GbkEncode(U8("黑体")));
    EXPECT_EQ(text->m_crColor, colour);

    CBaseObject* ellipse = Add(CardObjectEllipse);
    ChooseColour(m_prompts);
    Run(ID_SHAPE_FILL_COLOR);
    EXPECT_EQ(static_cast<CSimpleObj*>(ellipse)->m_crFill, RGB(10, 20, 30));

    auto* image = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    Run(ID_DYNIMAGE_LOOK);
    // The command hands the dialog a list of dynamic images, not of all objects: the side also
    // holds a line, a text and an ellipse by now, yet the size is 1.
    EXPECT_EQ(m_dialogs.m_nListSize, 1);
    // Keep ratio is a switch, so the test needs only the value before it and not which way it
    // starts.
    const int keep = image->m_bKeepAspect;
    Run(ID_IMAGE_KEEP_RATIO);
    EXPECT_NE(image->m_bKeepAspect, keep);
}

// Every insert command is run at the same awkward place, and the object it makes is found through
// the selection, which must then hold that object and nothing else.
TEST_F(DesignObjectCommandsTest, InsertMakesTheTypeOfItsIdSelectedAloneWithOneSnapshot) {
    struct Row {
        int id;
        BYTE type;
    };
    const Row rows[] = {
        {ID_INSERT_TEXT, CardObjectStaticText},
        {ID_INSERT_FIELD, CardObjectDynamicText},
        {ID_INSERT_IMAGE, CardObjectStaticImage},
        {ID_INSERT_PHOTO, CardObjectDynamicImage},
        {ID_INSERT_STAMP, CardObjectStamp},
        {ID_INSERT_CIRCLE, CardObjectEllipse},
        {ID_INSERT_RECTANGLE, CardObjectRectangle},
        {ID_INSERT_TRIANGLE, CardObjectTriangle},
        {ID_INSERT_VLINE, CardObjectVerticalLine},
        {ID_INSERT_HLINE, CardObjectHorizontalLine},
        {ID_INSERT_RSLANT, CardObjectFallingLine},
        {ID_INSERT_LSLANT, CardObjectRisingLine},
        {ID_INSERT_NOPRINT, CardObjectNoPrintArea},
        {ID_INSERT_BARCODE, CardObjectStaticBarCode},
        {ID_INSERT_DYNBARCODE, CardObjectDynamicBarCode},
        {ID_INSERT_AUTONUM, CardObjectAutoNum},
    };
    const CRect card = m_doc->m_rcCard;
    // Near the right edge: a barcode may reach past it, every other object stays inside.
    const CPoint nearRight(card.right - 20, card.CenterPoint().y);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Settle();
        const int before = Snapshots();
        // The centre lies 20 units inside the right edge, so anything wider than 40 would cross it
        // if simply centred there. The bounds below hold only if the insert moves such an object
        // back onto the card.
        CDesignObjectCommands(*m_doc, nearRight).OnObjectCommand(row.id);
        ASSERT_EQ(m_doc->GetSelection()->GetSize(), 1);
        auto* made = static_cast<CBaseObject*>(m_doc->GetSelection()->GetAt(0));
        EXPECT_EQ(made->m_byType, row.type);
        EXPECT_EQ(Snapshots() - before, 1);
        EXPECT_TRUE(m_doc->IsModified());
        const CRect r = made->GetRect();
        // Barcodes are checked by size instead of place, as they start at a fixed 190 by 60.
        // Centred 20 units from the edge, half of that width, 95, would reach 75 units past the
        // card.
        if (row.type == CardObjectStaticBarCode || row.type == CardObjectDynamicBarCode) {
            EXPECT_EQ(r.Width(), 190);
            EXPECT_EQ(r.Height(), 60);
        } else {
            EXPECT_GE(r.left, card.left);
            EXPECT_LE(r.right, card.right);
        }
    }
    // Ids of the range without a row make nothing.
    const int count = m_doc->GetCurrentSideObjects()->GetSize();
    for (int id : {4113, 4124, ID_IMAGE_CAPTURE, ID_LOAD_SIGNATURE}) {
        // Without this the object inserted last would still be selected, and a command could act
        // on it instead of being tested on its own.
        Store().SelectOnly(nullptr);
        Run(id);
        EXPECT_EQ(m_doc->GetCurrentSideObjects()->GetSize(), count) << id;
    }
}

// A rotate command names the angle to reach, not an amount to add. Asked for the angle the text
// already has, it goes back to 0.
TEST_F(DesignObjectCommandsTest, TextsTurnByTheRotationTable) {
    struct Row {
        int present;
        int id;
        int angle;
        // Whether width and height change places. They do when the old and new angles are a
        // quarter turn apart, and not when they are a half turn apart.
        bool boxTurns;
    };
    // From 90, ID_ROTATE_90 gives 0 and ID_ROTATE_270 gives 270: the first is a quarter turn and
    // swaps the box, the second a half turn and keeps it. An angle outside the four, such as 45,
    // stays as it is with its box.
    const Row rows[] = {
        {0, ID_ROTATE_90, 90, true},     {0, ID_ROTATE_180, 180, false},
        {0, ID_ROTATE_270, 270, true},   {90, ID_ROTATE_90, 0, true},
        {90, ID_ROTATE_180, 180, true},  {90, ID_ROTATE_270, 270, false},
        {180, ID_ROTATE_90, 90, true},   {180, ID_ROTATE_180, 0, false},
        {180, ID_ROTATE_270, 270, true}, {270, ID_ROTATE_90, 90, false},
        {270, ID_ROTATE_180, 180, true}, {270, ID_ROTATE_270, 0, true},
        {45, ID_ROTATE_90, 45, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.present << " by " << row.id);
        Store().RemoveAllObjects();
        auto* text = static_cast<CStaticText*>(Add(CardObjectStaticText));
        // Set directly, which leaves the box as Add made it. The box read next is thus the
        // starting point for this row, whatever the angle.
        text->m_nRotation = row.present;
        const CRect before = text->GetRect();
        // With a square box a swap could not be seen, and the rows that expect none would fail.
        ASSERT_NE(before.Width(), before.Height());
        const int snapshots = Snapshots();
        Run(row.id);
        EXPECT_EQ(text->m_nRotation, row.angle);
        const CRect after = text->GetRect();
        EXPECT_EQ(after.Width() == before.Height() && after.Height() == before.Width(),
                  row.boxTurns);
        // Holds for the 45 degree row too: the snapshot is taken even though neither angle nor box
        // changes.
        EXPECT_EQ(Snapshots() - snapshots, 1);
    }
}

// The rotate commands work on the whole selection, unlike the commands that take only its first
// object.
TEST_F(DesignObjectCommandsTest, TurningSeveralTextsTakesOneSnapshotEach) {
    CBaseObject* a = Add(CardObjectStaticText);
    CBaseObject* rectangle = Add(CardObjectRectangle);
    CBaseObject* b = Add(CardObjectDynamicText);
    CBaseObject* c = Add(CardObjectAutoNum);
    // The rectangle stands among the texts to show that it is passed over without ending the loop:
    // four objects are selected, but the history moves by three.
    Select({a, rectangle, b, c});
    const int before = Snapshots();
    Run(ID_ROTATE_180);
    EXPECT_EQ(Snapshots() - before, 3);
    for (CBaseObject* text : {a, b, c})
        EXPECT_EQ(static_cast<CStaticText*>(text)->m_nRotation, 180);
    // One undo takes back only the last turn.
    ASSERT_TRUE(m_doc->m_undo.Undo());
    // The list is read again because undo may put other objects in place of the ones held in a, b
    // and c. Background and rulers fill places 0 to 2, so the texts are at 3, 5 and 6, with the
    // rectangle at 4.
    const std::vector<CBaseObject*> side = Side();
    EXPECT_EQ(static_cast<CStaticText*>(side[3])->m_nRotation, 180);
    EXPECT_EQ(static_cast<CStaticText*>(side[5])->m_nRotation, 180);
    // The last text was turned last, so its turn is the one taken back, while the two before it
    // keep 180.
    EXPECT_EQ(static_cast<CStaticText*>(side[6])->m_nRotation, 0);
}

TEST_F(DesignObjectCommandsTest, CommandsActOnTheFirstSelectedObjectOfTheSideShownOnly) {
    // After Select All the background came first and took the colour of a design object.
    CBaseObject* text = Add(CardObjectStaticText);
    const COLORREF background = Background()->m_crColor;
    Store().SelectOnly(nullptr);
    // Builds by hand what Select All leaves: both the selection list and each object's own flag
    // are set, with the background first because the side's list begins with it.
    for (void* item : *m_doc->GetCurrentSideObjects()) {
        Store().m_selection.Add(item);
        static_cast<CBaseObject*>(item)->SetSelect(1);
    }
    ChooseColour(m_prompts);
    Run(ID_OBJ_COLOR);
    // The command has to step over the background and rulers to the first design object, even
    // though they come earlier in the selection.
    EXPECT_EQ(text->m_crColor, RGB(10, 20, 30));
    EXPECT_EQ(Background()->m_crColor, background);

    // Background and rulers alone are no object: no dialog, no snapshot.
    Store().m_selection.RemoveAt(Store().m_selection.GetSize() - 1);
    // Removing the last entry took out the text, which was added to the side last. No answer is
    // scripted from here on, so the number of prompts must stand still.
    const std::size_t prompts = m_prompts.Prompted().size();
    const int before = Snapshots();
    for (int id : {ID_OBJ_FONT, ID_OBJ_COLOR, ID_ROTATE_90})
        Run(id);
    EXPECT_EQ(m_prompts.Prompted().size(), prompts);
    EXPECT_EQ(Snapshots(), before);

    // An object of the other side is not the object either.
    Store().SelectOnly(nullptr);
    Store().m_selection.Add(text);
    // The side shown is switched directly, which leaves the selection alone. The text stays
    // selected although it belongs to the front, a state the command has to recognise by looking
    // the object up in the side shown.
    m_doc->m_objects.m_pCurrent = m_doc->GetBackObjects();
    Run(ID_OBJ_FONT);
    EXPECT_EQ(m_prompts.Prompted().size(), prompts);
    // Puts the front back as the side shown before the fixture is taken down.
    m_doc->m_objects.m_pCurrent = m_doc->GetFrontObjects();
}

// The background mode and its picture are separate: mode 0 shows the picture and mode 1 the
// colour. Choosing no background changes the mode and does not drop the picture.
TEST_F(DesignObjectCommandsTest, NoBackgroundShowsTheColourAgainAndKeepsThePictureLoaded) {
    m_prompts.AnswerFile(
        CString::FromUTF8(WritePicture(m_files, "back.png", RGB(250, 200, 40), 60, 40)));
    Run(ID_BACKGROUND_PICTURE);
    CBackGround* background = Background();
    ASSERT_NE(background->m_pImage, nullptr);
    EXPECT_EQ(background->m_byBkMode, 0);
    Run(ID_BACKGROUND_NONE);
    EXPECT_EQ(background->m_byBkMode, 1);
    EXPECT_NE(background->m_pImage, nullptr);
}

// Checks the flags themselves, where the table above checks only the history and the mark for the
// same three commands.
TEST_F(DesignObjectCommandsTest, PictureSwitchesOfAnEmptyPictureChangeNothing) {
    auto* image = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
    const BOOL transparent = image->m_bTransparent;
    const BOOL keep = image->m_bKeepAspect;
    const BOOL round = image->m_bRoundCorner;
    for (int id : {ID_IMAGE_COLOR_KEY, ID_IMAGE_KEEP_RATIO, ID_IMAGE_ROUND_CORNERS})
        Run(id);
    EXPECT_EQ(image->m_bTransparent, transparent);
    EXPECT_EQ(image->m_bKeepAspect, keep);
    EXPECT_EQ(image->m_bRoundCorner, round);
}

TEST_F(DesignObjectCommandsTest, PictureDialogsTakeTheirResultIntoTheLoadedPicture) {
    CStaticImage* image = LoadedImage();
    // Loading the picture is part of the setup, so its mark is cleared before the dialogs are
    // tried.
    Settle();
    const int before = Snapshots();
    Run(ID_IMAGE_BRIGHTNESS);
    EXPECT_EQ(image->m_nBrightness, 150);
    EXPECT_EQ(image->m_nContrast, 80);
    Run(ID_IMAGE_RGB);
    EXPECT_EQ(image->m_nRed, 200);
    EXPECT_EQ(image->m_nGreen, 100);
    EXPECT_EQ(image->m_nBlue, 50);
    Run(ID_IMAGE_SELECT_AREA);
    EXPECT_TRUE(image->ImageBitModifed());
    // One snapshot for each of the three accepted dialogs. The area dialog's double changes
    // nothing by itself, yet its OK counts as an edit like the others.
    EXPECT_EQ(Snapshots() - before, 3);
    EXPECT_TRUE(m_doc->IsModified());

    m_dialogs.m_nAnswer = IDCANCEL;
    Run(ID_IMAGE_BRIGHTNESS);
    // The double would have written 150 again on OK, so the snapshot count in the next check is
    // what tells the cancel from an accepted dialog.
    EXPECT_EQ(image->m_nBrightness, 150);
    EXPECT_EQ(Snapshots() - before, 3);
}

TEST_F(DesignObjectCommandsTest, SavedPictureGetsTheChosenFiltersExtensionWhenTypedWithout) {
    // The command saves the picture of the selected object, so one with a loaded picture has to be
    // there first.
    LoadedImage();
    struct Row {
        const char* typed;
        int filter;
        const char* written;
    };
    // Filter 0 adds .bmp and filter 1 adds .jpg, but only to a name typed without an extension. A
    // typed extension wins over the filter: named.jpg stays so under filter 0, and kept.bmp under
    // filter 1.
    const Row rows[] = {
        {"plain", 0, "plain.bmp"},
        {"photo", 1, "photo.jpg"},
        {"named.jpg", 0, "named.jpg"},
        {"kept.bmp", 1, "kept.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        m_prompts.AnswerFile(CString::FromUTF8(m_files.File(row.typed)), row.filter);
        const int before = Snapshots();
        Run(ID_IMAGE_SAVE_AS);
        EXPECT_TRUE(std::filesystem::exists(m_files.File(row.written)));
        // Writing the picture to a file of its own is not an edit of the card, so the history
        // stays where it was.
        EXPECT_EQ(Snapshots(), before);
        EXPECT_EQ(m_prompts.LastFileRequest().filter, CString::FromUTF8(kPictureSaveFilter));
        EXPECT_TRUE(m_prompts.LastFileRequest().overwritePrompt);
    }
    EXPECT_TRUE(m_prompts.Messages().empty());
}

TEST_F(DesignObjectCommandsTest, PictureSaveThatFailsSaysSoAndChangesNothing) {
    CStaticImage* image = LoadedImage();
    // The folder in this path is not created, so the file cannot be opened for writing.
    const CString missing = CString::FromUTF8(m_files.File("no-such-folder/picture"));
    m_prompts.AnswerFile(missing, 0);
    Run(ID_IMAGE_SAVE_AS);
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0], CString::FromUTF8(kPictureSaveFailed));
    EXPECT_EQ(m_prompts.Prompted().back().caption, U8("错误"));
    // The caption speaks of an error, but the box carries the information icon. Both are part of
    // what is checked.
    EXPECT_EQ(m_prompts.Prompted().back().type, MB_ICONINFORMATION);
    EXPECT_TRUE(image->m_image.m_bLoaded);
}

TEST_F(DesignObjectCommandsTest, CommandsWaitForTheirDialogsAndPicturesForTheirPicture) {
    // Thirteen commands, one for each property dialog interface that the double implements.
    const int dialogCommands[] = {
        ID_OBJ_TEXT,         ID_IMAGE_SELECT_AREA,   ID_IMAGE_BRIGHTNESS,
        ID_IMAGE_RGB,        ID_SHAPE_OUTLINE_WIDTH, ID_STAMP_PROPERTIES,
        ID_DYNTEXT_POSITION, ID_BARCODE_PROPERTIES,  ID_AUTONUM_PROPERTIES,
        ID_DYNIMAGE_LOOK,    ID_LINE_PROPERTIES,     ID_DYNTEXT_FIELD,
        ID_DYNIMAGE_FIELD};
    // The selection stays on a plain text for both loops over the dialog commands. Even the stamp
    // and barcode commands turn enabled for it once the doubles are back, so the state depends on
    // the dialog being there and not on the type selected.
    Add(CardObjectStaticText);
    InstallDialogs(nullptr);
    for (int id : dialogCommands)
        EXPECT_FALSE(Commands().GetCommandState(id).enabled) << id;
    for (int id : {ID_INSERT_TEXT, ID_OBJ_FONT, ID_OBJ_COLOR, ID_ROTATE_90, ID_BACKGROUND_COLOR})
        EXPECT_TRUE(Commands().GetCommandState(id).enabled) << id;
    // Without its dialog a command sent anyway does nothing.
    const int before = Snapshots();
    // Run goes straight to the command and does not ask for its state first, so the command has to
    // check for the missing dialog itself.
    Run(ID_OBJ_TEXT);
    EXPECT_EQ(Snapshots(), before);
    InstallDialogs(&m_dialogs);
    for (int id : dialogCommands)
        EXPECT_TRUE(Commands().GetCommandState(id).enabled) << id;

    // A static image: its picture items wait for a picture, loading does not.
    auto* empty = static_cast<CStaticImage*>(Add(CardObjectStaticImage));
    // The loop counts through the ids by number, so it relies on the picture items having
    // consecutive values. Loading has its id outside this range and is checked separately.
    for (int id = ID_IMAGE_SAVE_AS; id <= 4140; ++id)
        EXPECT_FALSE(Commands().GetCommandState(id).enabled) << id;
    EXPECT_TRUE(Commands().GetCommandState(ID_IMAGE_LOAD).enabled);
    EXPECT_EQ(Commands().GetCommandState(ID_IMAGE_KEEP_RATIO).checked, empty->m_bKeepAspect != 0);

    // Added last, so the selection moves from the empty image to this one and the states below are
    // about a loaded picture.
    CStaticImage* loaded = LoadedImage();
    // The two switches are set to opposite values, so that a checked state which ignored its flag
    // would fail one of the two checks below.
    loaded->m_bTransparent = 1;
    loaded->m_bKeepAspect = 0;
    // The same range as for the empty image is now enabled, except capture, which stays off in
    // this view even with a picture. The doubles must be installed again by this point, since
    // brightness and the like also need their dialog.
    for (int id = ID_IMAGE_SAVE_AS; id <= 4140; ++id)
        EXPECT_EQ(Commands().GetCommandState(id).enabled, id != ID_IMAGE_CAPTURE) << id;
    EXPECT_FALSE(Commands().GetCommandState(ID_LOAD_SIGNATURE).enabled);
    EXPECT_EQ(Commands().GetCommandState(ID_IMAGE_COLOR_KEY).checked, true);
    EXPECT_EQ(Commands().GetCommandState(ID_IMAGE_KEEP_RATIO).checked, false);
    // The checked state is optional: a command that is not a switch gives no value at all, which
    // differs from giving false.
    EXPECT_FALSE(Commands().GetCommandState(ID_OBJ_FONT).checked.has_value());
}

TEST_F(DesignObjectCommandsTest, PictureEditsReachTheNextSave) {
    CStaticImage* image = LoadedImage();
    // The turn makes the 40 by 20 picture 20 by 40, so a save that wrote the picture as first
    // loaded would show in the size.
    Run(ID_IMAGE_ROTATE_CW);
    Run(ID_IMAGE_BLACKWHITE);
    const std::string path = m_files.File("card.qelmap");
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(path)));
    const CSize edited = image->m_image.GetSize();

    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(path)));
    // Looks for the image by its type, so the test does not depend on how many fixed items come
    // before it. The side holds one static image, so the search has one match.
    CStaticImage* back = nullptr;
    for (void* item : *reopened.GetFrontObjects())
        if (static_cast<CBaseObject*>(item)->m_byType == CardObjectStaticImage)
            back = static_cast<CStaticImage*>(item);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_image.GetSize(), edited);
    // Ties the comparison to a known size. Without it the check above would also pass if the turn
    // had done nothing and both pictures were still 40 by 20.
    EXPECT_EQ(edited, CSize(20, 40));
}

}  // namespace
