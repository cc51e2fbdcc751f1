#pragma once
// The design view's object commands (4101 to 4171): inserting objects, the text, font,
// colour and shape settings and property dialogs of the object under the operator's hand,
// the background of the side shown, turning texts and the picture commands. The commands
// keep no state: the view makes one of these for each command it receives.

#include <optional>

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CBaseObject;
class CDynamicImage;
class CImageOper;
class CStaticImage;
class CVellinoDoc;

// What the update handler shows; no check mark when checked is empty.
struct ObjectCommandState {
    bool enabled = true;
    std::optional<bool> checked;
};

// The picture save dialog's filters; a name typed without an extension gets the chosen one's.
inline constexpr const char* kPictureSaveFilter =
    "BMP文件 (*.bmp)|*.bmp|JPEG 文件(*.jpg;*.jpeg)|*.jpg||";
inline constexpr const char* kPictureSaveFailed = "保存文件失败! 请检查是否指定扩展名";
// The path a picture is saved under: the filter's extension appended to a bare name.
CString PictureSavePath(const CString& chosen, int filter);

class CDesignObjectCommands {
public:
    // centre: the last pointer position in card units, where an inserted object goes.
    CDesignObjectCommands(CVellinoDoc& doc, CPoint centre) : m_doc(doc), m_ptLast(centre) {}

    // The whole range: each part ignores the ids that are not its own.
    void OnObjectCommand(int id);
    ObjectCommandState GetCommandState(int id);

    void OnInsertObject(int id);
    void OnPropertyCommand(int id);
    void OnDynamicFieldCommand(int id);
    void OnBackgroundCommand(int id);
    void OnRotateText(int id);
    void OnImageCommand(int id);

    // The first selected object of the side shown (background and rulers are none);
    // null when the selection holds none.
    CBaseObject* GetObject();
    // One edit step: the document marked modified when something changed, an undo
    // snapshot, the views redrawn.
    void CommitEdit(bool changed = true);

private:
    void OnTextDialogs(int id, CBaseObject* object);
    void OnColourCommand(int id, CBaseObject* object);
    void OnShapeDialogs(int id, CBaseObject* object);
    void OnStaticImageCommand(int id, CStaticImage& image);
    void OnDynamicImageCommand(int id, CDynamicImage& image);
    // FALSE when the command needs a loaded picture and the picture is empty.
    static bool PictureReady(int id, const CStaticImage& image);
    void SavePicture(CStaticImage& image);
    // A switch of the object's look flipped, as one edit.
    void Toggle(int& flag);
    // The adjustment dialog's picture becomes the working picture, as one edit.
    void TakeAdjusted(CStaticImage& image, const CImageOper& adjusted);

    CVellinoDoc& m_doc;
    CPoint m_ptLast;
};
