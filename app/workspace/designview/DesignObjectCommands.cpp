/*
 * Carries out the insert, property, background, rotation and picture commands on the side shown.
 * OnObjectCommand offers the id to one handler after another, and each picks out the ids it knows.
 * Property and picture commands work on the one object GetObject finds; rotation goes through the
 * whole selection, and the background needs none. An edit is made on the object first and then
 * closed by CommitEdit, which marks the document, takes the undo snapshot and refreshes the views.
 * A command whose dialog is not installed does nothing, and GetCommandState reports it as
 * disabled.
 */
#include "app/workspace/designview/DesignObjectCommands.h"

#include <wx/filename.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "app/res/Resource.h"
#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/document/ObjectDialogs.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/AutoNum.h"
#include "objects/BackGround.h"
#include "objects/CardObjectType.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "objects/SimpleObj.h"
#include "objects/Stamp.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "platform/ui/PromptService.h"

namespace {

struct InsertRow {
    int id;
    BYTE type;
};

// The slants are easy to confuse: RSLANT makes the falling line and LSLANT the rising one.
constexpr InsertRow kInsertTable[] = {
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

// A new barcode's size, from its top-left corner; it need not stay inside the card.
constexpr int kNewBarcodeWidth = 190;
constexpr int kNewBarcodeHeight = 60;

// Says which of the text's own methods, Rotate or UnRotate, has to follow the new angle; None
// leaves the box as it lies.
enum class BoxTurn { None, Rotate, UnRotate };

// The angle is the new value, not an addition. A command names the angle to reach, and giving the
// angle the text already has returns it to 0: at 90, ID_ROTATE_180 gives 180 and ID_ROTATE_90
// gives 0.
struct RotationStep {
    int angle;
    BoxTurn turn;
};

// Rows: the present angle 0, 90, 180, 270; columns: ID_ROTATE_90, _180, _270. The box
// turns only between lying (0, 180) and standing (90, 270).
constexpr RotationStep kRotationTable[4][3] = {
    {{90, BoxTurn::Rotate}, {180, BoxTurn::None}, {270, BoxTurn::Rotate}},
    {{0, BoxTurn::UnRotate}, {180, BoxTurn::UnRotate}, {270, BoxTurn::None}},
    {{90, BoxTurn::Rotate}, {0, BoxTurn::None}, {270, BoxTurn::Rotate}},
    {{90, BoxTurn::None}, {180, BoxTurn::UnRotate}, {0, BoxTurn::UnRotate}},
};

// One function per dialog type, so that a table can hold plain pointers and the question is asked
// at each query; a dialog installed later is noticed without rebuilding anything.
template <class Dialog>
bool Installed() {
    return TheObjectDialog<Dialog>() != nullptr;
}

// The commands that open a dialog of the property dialogs: disabled until it is installed.
struct DialogRow {
    int id;
    bool (*installed)();
};

constexpr DialogRow kDialogTable[] = {
    {ID_OBJ_TEXT, &Installed<ISetTextDialog>},
    {ID_IMAGE_SELECT_AREA, &Installed<IClipImageDialog>},
    {ID_IMAGE_BRIGHTNESS, &Installed<IAdjBrightDialog>},
    {ID_IMAGE_RGB, &Installed<IAdjRGBDialog>},
    {ID_SHAPE_OUTLINE_WIDTH, &Installed<ISetWidthDialog>},
    {ID_STAMP_PROPERTIES, &Installed<IStampPropertyDialog>},
    {ID_DYNTEXT_POSITION, &Installed<IDynTextPosDialog>},
    {ID_BARCODE_PROPERTIES, &Installed<IBarCodePropertyDialog>},
    {ID_AUTONUM_PROPERTIES, &Installed<IAutoNumPropertyDialog>},
    {ID_DYNIMAGE_LOOK, &Installed<IDyImagePropertyDialog>},
    {ID_LINE_PROPERTIES, &Installed<ILineOptionDialog>},
    {ID_DYNTEXT_FIELD, &Installed<IDynamicTextPropertyDialog>},
    {ID_DYNIMAGE_FIELD, &Installed<IDyImageConnectDialog>},
};

// Items of the object menus that the view has no work for: the camera's capture comes with
// photo intake, loading a signature has none anywhere. Shown greyed rather than doing nothing.
constexpr int kWithoutWork[] = {ID_IMAGE_CAPTURE, ID_LOAD_SIGNATURE};

// The static image's commands that do nothing at all while its picture is empty.
constexpr int kNeedPicture[] = {ID_IMAGE_SELECT_AREA, ID_IMAGE_SAVE_AS,      ID_IMAGE_PASTE,
                                ID_IMAGE_COLOR_KEY,   ID_IMAGE_KEEP_RATIO,   ID_IMAGE_BRIGHTNESS,
                                ID_IMAGE_RGB,         ID_IMAGE_ROUND_CORNERS};

// The static image's items enabled exactly while its picture is loaded.
constexpr int kFirstPictureItem = ID_IMAGE_SAVE_AS;
// The range is compared by number with both ends included, so a new command id placed inside it
// also becomes dependent on a loaded picture.
constexpr int kLastPictureItem = 4140;

// Callers static_cast the object on the strength of this test, so a type listed there must really
// be of the class they cast to.
bool IsType(const CBaseObject* object, std::initializer_list<BYTE> types) {
    return std::find(types.begin(), types.end(), object->m_byType) != types.end();
}

// Exactly a basic shape or line, not a class derived from one.
bool IsSimpleShape(const CBaseObject* object) {
    return object->GetRuntimeClass() == CSimpleObj::GetThisClass();
}

template <class T, std::size_t N>
bool Contains(const T (&table)[N], int id) {
    return std::find(std::begin(table), std::end(table), id) != std::end(table);
}

}  // namespace

// An extension in the chosen name wins over the filter. "card" becomes "card.jpg" with filter 1
// and "card.bmp" with any other, while "card.png" stays as it is.
CString PictureSavePath(const CString& chosen, int filter) {
    if (wxFileName(chosen).HasExt())
        return chosen;
    return chosen + (filter == 1 ? ".jpg" : ".bmp");
}

// The handlers run for every id, one after another, and the pane is refreshed even when none of
// them took it or a dialog was cancelled.
void CDesignObjectCommands::OnObjectCommand(int id) {
    OnInsertObject(id);
    OnPropertyCommand(id);
    OnDynamicFieldCommand(id);
    OnBackgroundCommand(id);
    OnRotateText(id);
    OnImageCommand(id);
    m_doc.RefreshPropertyPane();
}

// Takes the first object in selection order that is on the side shown and is not one of its fixed
// items. With several selected, the commands that use this change that one alone. Null means there
// is nothing to edit, and callers return on it.
CBaseObject* CDesignObjectCommands::GetObject() {
    const CPtrArray* side = m_doc.GetCurrentSideObjects();
    if (!side)
        return nullptr;
    for (void* item : *m_doc.GetSelection())
        if (item && CCardObjectStore::IndexOf(*side, item) >= kFixedItemCount)
            return static_cast<CBaseObject*>(item);
    return nullptr;
}

// The snapshot and the view refresh happen whatever the argument says; it decides the modified
// mark alone. Callers change the object first, so that the snapshot holds the new state.
void CDesignObjectCommands::CommitEdit(bool changed) {
    if (changed)
        m_doc.Modify(true);
    m_doc.m_undo.SaveState();
    m_doc.UpdateAllViews();
}

void CDesignObjectCommands::OnInsertObject(int id) {
    const auto row = std::find_if(std::begin(kInsertTable), std::end(kInsertTable),
                                  [id](const InsertRow& r) { return r.id == id; });
    if (row == std::end(kInsertTable))
        return;
    CBaseObject* object = m_doc.CreateCardObject(row->type, nullptr, &m_ptLast);
    if (!object)
        return;
    // Barcodes get a fixed box in place of the one they were created with: at left 100 and top 50,
    // right becomes 290 and bottom 110. This comes before CommitEdit so that the snapshot has the
    // final size.
    if (IsType(object, {CardObjectStaticBarCode, CardObjectDynamicBarCode})) {
        object->m_rect.right = object->m_rect.left + kNewBarcodeWidth;
        object->m_rect.bottom = object->m_rect.top + kNewBarcodeHeight;
    }
    CommitEdit();
    object->Update();
}

void CDesignObjectCommands::OnPropertyCommand(int id) {
    CBaseObject* object = GetObject();
    if (!object)
        return;
    OnTextDialogs(id, object);
    OnColourCommand(id, object);
    OnShapeDialogs(id, object);
}

// Text and font are edited in local copies and written back after an accepted dialog, so a cancel
// leaves the object untouched and takes no snapshot.
void CDesignObjectCommands::OnTextDialogs(int id, CBaseObject* object) {
    if (id == ID_OBJ_TEXT) {
        ISetTextDialog* dialog = TheObjectDialog<ISetTextDialog>();
        if (!dialog || !IsType(object, {CardObjectStaticText, CardObjectStaticBarCode}))
            return;
        // The test above admits static barcodes too, so their class has to remain derived from
        // CStaticText.
        auto* text = static_cast<CStaticText*>(object);
        CString edited = text->m_strText;
        int charExtra = text->m_nCharExtra;
        if (dialog->Edit(edited, charExtra) != IDOK)
            return;
        text->m_strText = edited;
        text->m_nCharExtra = charExtra;
        text->m_bModified = 1;
        text->Update();
        CommitEdit();
    } else if (id == ID_OBJ_FONT) {
        // The colour the font dialog offers is not the object's to take.
        LOGFONTA font = object->m_logFont;
        COLORREF colour = object->m_crColor;
        if (!Prompts().ChooseFont(font, colour))
            return;
        object->SetFont(font);
        CommitEdit();
    }
}

// One colour prompt serves three ids. The plain colour applies to an object of any type, outline
// and fill to simple shapes. An outline has no field of its own here: it is the object's general
// colour and is set through SetColor, just as for ID_OBJ_COLOR.
void CDesignObjectCommands::OnColourCommand(int id, CBaseObject* object) {
    if (id != ID_OBJ_COLOR && id != ID_SHAPE_OUTLINE_COLOR && id != ID_SHAPE_FILL_COLOR)
        return;
    if (id != ID_OBJ_COLOR && !IsSimpleShape(object))
        return;
    // The cast is valid because a fill command has passed IsSimpleShape by now. For the other two
    // ids the pointer stays null, which also selects the branch below.
    auto* shape = id == ID_SHAPE_FILL_COLOR ? static_cast<CSimpleObj*>(object) : nullptr;
    const COLORREF initial = shape ? shape->m_crFill : object->m_crColor;
    COLORREF chosen = initial;
    if (!Prompts().ChooseColour(initial, chosen))
        return;
    if (shape) {
        shape->m_crFill = chosen;
        shape->m_bModified = 1;
    } else {
        object->SetColor(chosen);
    }
    CommitEdit();
}

// Works in two ways. Pen width and line options are edited in locals and copied back on IDOK; the
// stamp and number dialogs receive the object itself, and Update follows once they are accepted.
void CDesignObjectCommands::OnShapeDialogs(int id, CBaseObject* object) {
    if (id == ID_SHAPE_OUTLINE_WIDTH) {
        ISetWidthDialog* dialog = TheObjectDialog<ISetWidthDialog>();
        if (!dialog || !IsSimpleShape(object))
            return;
        auto* shape = static_cast<CSimpleObj*>(object);
        int width = shape->m_nPenWidth;
        if (dialog->Edit(width) != IDOK)
            return;
        shape->m_nPenWidth = width;
        CommitEdit();
    } else if (id == ID_LINE_PROPERTIES) {
        ILineOptionDialog* dialog = TheObjectDialog<ILineOptionDialog>();
        // The class test is not enough, since ellipses, rectangles and triangles are of the same
        // class as lines; the type list keeps them out of the arrow settings.
        if (!dialog || !IsSimpleShape(object) ||
            !IsType(object, {CardObjectVerticalLine, CardObjectHorizontalLine,
                             CardObjectFallingLine, CardObjectRisingLine}))
            return;
        auto* line = static_cast<CSimpleObj*>(object);
        // Filled by position, so the order here must follow the order of the members in
        // LineOptions.
        LineOptions options{line->m_nPenWidth,       line->m_bStartArrow,   line->m_bEndArrow,
                            line->m_nStartArrowSize, line->m_nEndArrowSize, line->m_crStartArrow,
                            line->m_crEndArrow};
        if (dialog->Edit(options) != IDOK)
            return;
        line->m_nPenWidth = options.nPenWidth;
        line->m_bStartArrow = options.bStartArrow;
        line->m_bEndArrow = options.bEndArrow;
        line->m_nStartArrowSize = options.nStartArrowSize;
        line->m_nEndArrowSize = options.nEndArrowSize;
        line->m_crStartArrow = options.crStartArrow;
        line->m_crEndArrow = options.crEndArrow;
        line->m_bModified = 1;
        CommitEdit();
    } else if (id == ID_STAMP_PROPERTIES) {
        IStampPropertyDialog* dialog = TheObjectDialog<IStampPropertyDialog>();
        // Opening the dialog is the last operand, so it appears only when it is installed and the
        // object is a stamp. The number dialog below depends on the same order of tests.
        if (!dialog || !IsType(object, {CardObjectStamp}) ||
            dialog->Edit(static_cast<CStamp*>(object), TRUE) != IDOK)
            return;
        object->Update();
        CommitEdit();
    } else if (id == ID_AUTONUM_PROPERTIES) {
        IAutoNumPropertyDialog* dialog = TheObjectDialog<IAutoNumPropertyDialog>();
        if (!dialog || !IsType(object, {CardObjectAutoNum}) ||
            dialog->Edit(static_cast<CAutoNum*>(object), TRUE, &m_doc.m_boundTable) != IDOK)
            return;
        object->Update();
        CommitEdit();
    }
}

// These dialogs edit the object directly, so there is nothing to copy back. A result other than
// IDOK returns before CommitEdit, and no snapshot is taken.
void CDesignObjectCommands::OnDynamicFieldCommand(int id) {
    CBaseObject* object = GetObject();
    if (!object)
        return;
    if (id == ID_DYNTEXT_POSITION) {
        IDynTextPosDialog* dialog = TheObjectDialog<IDynTextPosDialog>();
        if (!dialog || !IsType(object, {CardObjectDynamicText}) ||
            dialog->Edit(static_cast<CDynamicText*>(object)) != IDOK)
            return;
        object->m_bModified = 1;
        CommitEdit();
    } else if (id == ID_BARCODE_PROPERTIES) {
        IBarCodePropertyDialog* dialog = TheObjectDialog<IBarCodePropertyDialog>();
        if (!dialog || !IsType(object, {CardObjectStaticBarCode, CardObjectDynamicBarCode}) ||
            dialog->Edit(object) != IDOK)
            return;
        CommitEdit();
    } else if (id == ID_DYNTEXT_FIELD) {
        IDynamicTextPropertyDialog* dialog = TheObjectDialog<IDynamicTextPropertyDialog>();
        // Dynamic text and dynamic barcodes share this dialog, which is why it is given the object
        // under its base type.
        if (!dialog || !IsType(object, {CardObjectDynamicText, CardObjectDynamicBarCode}) ||
            dialog->Edit(object, &m_doc.m_boundTable, &m_doc.m_dbInfo) != IDOK)
            return;
        CommitEdit();
    }
}

// Does not look at the selection: the background is the item at index 0 of the side, so an empty
// side has nothing to work on.
void CDesignObjectCommands::OnBackgroundCommand(int id) {
    CPtrArray* side = m_doc.GetCurrentSideObjects();
    if (!side || side->GetSize() == 0)
        return;
    auto* background = static_cast<CBackGround*>(CCardObjectStore::At(*side, 0));
    // Stays true for ID_BACKGROUND_NONE, which asks nothing and so cannot be cancelled.
    bool changed = true;
    if (id == ID_BACKGROUND_COLOR) {
        changed = background->OnSetBkColor() != 0;
    } else if (id == ID_BACKGROUND_PICTURE) {
        changed = background->OnOpenFile() != 0;
    } else if (id == ID_BACKGROUND_NONE) {
        // The colour shows again; the picture stays loaded but is no longer stored.
        background->m_byBkMode = 1;
        background->SetNoImage();
    } else {
        // Needed because every command id comes through here: falling through to CommitEdit would
        // add a snapshot for commands that have nothing to do with the background.
        return;
    }
    // The background dialogs take their snapshot even when cancelled.
    CommitEdit(changed);
}

// Unlike the other object commands this one treats each selected text, barcode and number on the
// side shown and passes over the rest.
void CDesignObjectCommands::OnRotateText(int id) {
    // The subtraction gives the table column and needs the ids for 90, 180 and 270 to be
    // consecutive in that order.
    const int column = id - ID_ROTATE_90;
    const CPtrArray* side = m_doc.GetCurrentSideObjects();
    if (column < 0 || column > 2 || !side)
        return;
    for (void* item : *m_doc.GetSelection()) {
        if (!item || CCardObjectStore::IndexOf(*side, item) < kFixedItemCount)
            continue;
        auto* object = static_cast<CBaseObject*>(item);
        if (!IsType(object, {CardObjectStaticText, CardObjectDynamicText, CardObjectStaticBarCode,
                             CardObjectDynamicBarCode, CardObjectAutoNum}))
            continue;
        auto* text = static_cast<CStaticText*>(object);
        const int present = text->m_nRotation;
        // Guards the table index. An angle of 270 gives row 3, while 45, 360 or a negative angle
        // has no row and leaves the text as it is.
        const bool known = present >= 0 && present < 360 && present % 90 == 0;
        if (known) {
            // For example, a text at 90 given ID_ROTATE_270 uses row 1, column 2: the angle
            // becomes 270 and the box stays, since it is standing in both cases.
            const RotationStep step = kRotationTable[present / 90][column];
            text->m_nRotation = step.angle;
            if (step.turn == BoxTurn::Rotate)
                text->Rotate();
            else if (step.turn == BoxTurn::UnRotate)
                text->UnRotate();
        }
        // Inside the loop, so three turned texts take three snapshots. An angle without a row is
        // committed as unchanged, which leaves the modified mark alone.
        CommitEdit(known);
    }
}

// Once an image object is found, Update and the view refresh run for an id that neither image
// handler knows as well. The exception is a static image without a picture, where a command that
// needs one returns early.
void CDesignObjectCommands::OnImageCommand(int id) {
    CBaseObject* object = GetObject();
    if (!object)
        return;
    if (object->m_byType == CardObjectStaticImage) {
        auto& image = *static_cast<CStaticImage*>(object);
        if (!PictureReady(id, image))
            return;
        OnStaticImageCommand(id, image);
    } else if (object->m_byType == CardObjectDynamicImage) {
        OnDynamicImageCommand(id, *static_cast<CDynamicImage*>(object));
    } else {
        return;
    }
    object->Update();
    m_doc.UpdateAllViews();
}

// Commands missing from kNeedPicture pass even without a picture; loading a file has to, or an
// empty image could not be filled.
bool CDesignObjectCommands::PictureReady(int id, const CStaticImage& image) {
    return image.m_image.m_bLoaded || !Contains(kNeedPicture, id);
}

// The cases commit for themselves, either directly or through Toggle or TakeAdjusted. Fields and
// marks are therefore set before those calls, so that the snapshot already contains them.
void CDesignObjectCommands::OnStaticImageCommand(int id, CStaticImage& image) {
    switch (id) {
        case ID_IMAGE_SELECT_AREA:
            if (IClipImageDialog* dialog = TheObjectDialog<IClipImageDialog>();
                dialog && dialog->Clip(&image) == IDOK) {
                image.SetImageBitModified(1);
                image.m_bImageModified = 1;
                image.m_bModified = 1;
                CommitEdit();
            }
            break;
        case ID_IMAGE_LOAD:
            if (image.OnLoadFile(0, nullptr))
                CommitEdit();
            break;
        case ID_IMAGE_SAVE_AS:
            SavePicture(image);
            break;
        case ID_IMAGE_PASTE:
            // A failed paste neither marks the image nor takes a snapshot.
            if (image.m_image.CopyFromBoard()) {
                image.SetImageBitModified(1);
                image.m_bModified = 1;
                CommitEdit();
            }
            break;
        case ID_IMAGE_COLOR_KEY:
            image.m_bModified = 1;
            Toggle(image.m_bTransparent);
            break;
        case ID_IMAGE_KEEP_RATIO:
            image.m_bModified = 1;
            Toggle(image.m_bKeepAspect);
            break;
        case ID_IMAGE_BRIGHTNESS:
            if (IAdjBrightDialog* dialog = TheObjectDialog<IAdjBrightDialog>()) {
                int brightness = image.m_nBrightness;
                int contrast = image.m_nContrast;
                CImageOper adjusted;
                // A cancel leaves the switch here, before the two values or the picture are
                // written. The values are stored ahead of TakeAdjusted because that call takes the
                // snapshot.
                if (dialog->Adjust(brightness, contrast, image.m_image, adjusted) != IDOK)
                    break;
                image.m_nBrightness = brightness;
                image.m_nContrast = contrast;
                TakeAdjusted(image, adjusted);
            }
            break;
        case ID_IMAGE_BLACKWHITE:
            image.SetImageBitModified(1);
            image.m_bModified = 1;
            image.m_image.ConvertTobit();
            CommitEdit();
            break;
        case ID_IMAGE_RGB:
            if (IAdjRGBDialog* dialog = TheObjectDialog<IAdjRGBDialog>()) {
                int red = image.m_nRed;
                int green = image.m_nGreen;
                int blue = image.m_nBlue;
                CImageOper adjusted;
                if (dialog->Adjust(red, green, blue, image.m_image, adjusted) != IDOK)
                    break;
                image.m_nRed = red;
                image.m_nGreen = green;
                image.m_nBlue = blue;
                TakeAdjusted(image, adjusted);
            }
            break;
        case ID_IMAGE_ROTATE_CW:
            image.Rotate(90);
            CommitEdit();
            break;
        case ID_IMAGE_ROTATE_CCW:
            // Rotate(90) is the clockwise command, so a quarter turn the other way is given as
            // 270.
            image.Rotate(270);
            CommitEdit();
            break;
        case ID_IMAGE_FLIP_V:
            image.m_bModified = 1;
            // The pixels are mirrored and the flag is flipped along with them, so a second flip
            // takes the flag back to its former value. The horizontal flip works the same way.
            image.m_image.updown();
            Toggle(image.m_bFlipV);
            break;
        case ID_IMAGE_FLIP_H:
            image.m_bModified = 1;
            image.m_image.leftright();
            Toggle(image.m_bFlipH);
            break;
        case ID_IMAGE_ROUND_CORNERS:
            Toggle(image.m_bRoundCorner);
            break;
        default:
            break;
    }
}

// Shares ids with the static image but has no PictureReady test in front of it, since these cases
// change settings and not a loaded picture. The other picture ids end in the default case.
void CDesignObjectCommands::OnDynamicImageCommand(int id, CDynamicImage& image) {
    switch (id) {
        case ID_IMAGE_COLOR_KEY:
            Toggle(image.m_bTransparent);
            break;
        case ID_IMAGE_KEEP_RATIO:
            Toggle(image.m_bKeepAspect);
            break;
        case ID_IMAGE_ROUND_CORNERS:
            Toggle(image.m_bRoundCorner);
            break;
        case ID_DYNIMAGE_LOOK:
            if (IDyImagePropertyDialog* dialog = TheObjectDialog<IDyImagePropertyDialog>()) {
                // The dialog takes a list of images besides the main one; here the list holds this
                // image alone.
                CPtrArray images;
                images.Add(&image);
                // The look dialog's result takes a snapshot either way.
                CommitEdit(dialog->Edit(&image, images) == IDOK);
            }
            break;
        case ID_DYNIMAGE_FIELD:
            if (IDyImageConnectDialog* dialog = TheObjectDialog<IDyImageConnectDialog>();
                dialog && dialog->Edit(&image, &m_doc.m_boundTable, &m_doc.m_photoTable,
                                       &m_doc.m_dbInfo) == IDOK)
                CommitEdit();
            break;
        default:
            break;
    }
}

// Changes the image's own field through the reference: 0 becomes 1 and any other value becomes 0.
// It commits as well, so a case that calls it must not commit again, or one click would take two
// undo steps.
void CDesignObjectCommands::Toggle(int& flag) {
    flag = !flag;
    CommitEdit();
}

// The picture is copied because the adjusted one is a local of the calling case and ends with it.
void CDesignObjectCommands::TakeAdjusted(CStaticImage& image, const CImageOper& adjusted) {
    image.m_image.Copy(&adjusted);
    image.m_bModified = 1;
    CommitEdit();
}

// Writes a file and leaves the object as it is, so nothing is committed. A cancelled dialog ends
// without a word; a failed write shows a message.
void CDesignObjectCommands::SavePicture(CStaticImage& image) {
    FileDialogRequest request;
    request.save = true;
    request.filter = CString::FromUTF8(kPictureSaveFilter);
    request.overwritePrompt = true;
    int filter = 0;
    // The request keeps a pointer to this local, which therefore has to live until ChooseFiles
    // returns. If it is left at 0, a name without an extension is saved as .bmp.
    request.chosenFilter = &filter;
    CStringArray paths;
    if (!Prompts().ChooseFiles(request, paths) || paths.IsEmpty())
        return;
    if (!image.m_image.SaveImageToFile(PictureSavePath(paths[0], filter), nullptr))
        Prompts().MessageBox(CString::FromUTF8(kPictureSaveFailed), CString::FromUTF8("错误"),
                             MB_ICONINFORMATION);
}

// Works by taking away: an uninstalled dialog, an item without work, or a picture item on an empty
// static image each disable the command, and no later test enables it again. The first two hold
// even with nothing selected.
ObjectCommandState CDesignObjectCommands::GetCommandState(int id) {
    ObjectCommandState state;
    const auto dialog = std::find_if(std::begin(kDialogTable), std::end(kDialogTable),
                                     [id](const DialogRow& r) { return r.id == id; });
    // An id that is not in the table opens none of these dialogs and is not held back here.
    if (dialog != std::end(kDialogTable) && !dialog->installed())
        state.enabled = false;
    if (std::find(std::begin(kWithoutWork), std::end(kWithoutWork), id) != std::end(kWithoutWork))
        state.enabled = false;
    CBaseObject* object = GetObject();
    if (!object || object->m_byType != CardObjectStaticImage)
        return state;
    const auto& image = *static_cast<CStaticImage*>(object);
    if (id == ID_IMAGE_KEEP_RATIO)
        state.checked = image.m_bKeepAspect != 0;
    else if (id == ID_IMAGE_COLOR_KEY)
        state.checked = image.m_bTransparent != 0;
    if (id >= kFirstPictureItem && id <= kLastPictureItem && !image.m_image.m_bLoaded)
        state.enabled = false;
    return state;
}
