#pragma once
// What the design view needs of the object editing and property dialogs. Each dialog sits
// in a slot of its own: the program installs the real ones, tests install doubles, and a
// command whose dialog is not installed stays disabled. Each call shows its dialog modally
// with no parent and returns IDOK or IDCANCEL.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CAutoNum;
class CBaseObject;
class CDBInfo;
class CDynamicImage;
class CDynamicText;
class CImageOper;
class CStamp;
class CStaticImage;
class CTableInfo;

// CSetTExtDlg: edits a text and its letter spacing (0 to 255); changes no object.
class ISetTextDialog {
public:
    virtual ~ISetTextDialog() = default;
    virtual int Edit(CString& text, int& charExtra) = 0;
};

// CSetWidthDlg: edits a shape's outline width (1 to 10); changes no object.
class ISetWidthDialog {
public:
    virtual ~ISetWidthDialog() = default;
    virtual int Edit(int& width) = 0;
};

// The seven settings CLineOption edits.
struct LineOptions {
    int nPenWidth = 1;
    int bStartArrow = 0;
    int bEndArrow = 0;
    int nStartArrowSize = 5;
    int nEndArrowSize = 5;
    COLORREF crStartArrow = 0;
    COLORREF crEndArrow = 0;
};

// CLineOption: edits a line's width and arrows; changes no object.
class ILineOptionDialog {
public:
    virtual ~ILineOptionDialog() = default;
    virtual int Edit(LineOptions& options) = 0;
};

// CDlgDynTextPos: OK writes the alignment and the letter spacing into the text.
class IDynTextPosDialog {
public:
    virtual ~IDynTextPosDialog() = default;
    virtual int Edit(CDynamicText* text) = 0;
};

// CClipImageDlg: OK clips the image's working picture to the area the operator drew.
class IClipImageDialog {
public:
    virtual ~IClipImageDialog() = default;
    virtual int Clip(CStaticImage* image) = 0;
};

// CAdjBrightDlg: brightness and contrast (0 to 200, 100 unchanged) of a copy of the
// picture; on OK result holds the adjusted copy. The picture itself is never changed.
class IAdjBrightDialog {
public:
    virtual ~IAdjBrightDialog() = default;
    virtual int Adjust(int& brightness, int& contrast, const CImageOper& picture,
                       CImageOper& result) = 0;
};

// CAdjRGBDlg: the colour balance (0 to 255, 128 unchanged), in the same way.
class IAdjRGBDialog {
public:
    virtual ~IAdjRGBDialog() = default;
    virtual int Adjust(int& red, int& green, int& blue, const CImageOper& picture,
                       CImageOper& result) = 0;
};

// CYinPropertyDlg: its pages change the stamp.
class IStampPropertyDialog {
public:
    virtual ~IStampPropertyDialog() = default;
    virtual int Edit(CStamp* stamp, BOOL hosted) = 0;
};

// CAutoNumPropertyDlg: its pages change the automatic number.
class IAutoNumPropertyDialog {
public:
    virtual ~IAutoNumPropertyDialog() = default;
    virtual int Edit(CAutoNum* number, BOOL hosted, CTableInfo* bound) = 0;
};

// CBarCodePropertyDlg: its page changes the barcode.
class IBarCodePropertyDialog {
public:
    virtual ~IBarCodePropertyDialog() = default;
    virtual int Edit(CBaseObject* barcode) = 0;
};

// CDynamicTextPropertyDlg: binds a dynamic text or barcode to a column of the bound table.
class IDynamicTextPropertyDialog {
public:
    virtual ~IDynamicTextPropertyDialog() = default;
    virtual int Edit(CBaseObject* object, CTableInfo* bound, CDBInfo* db) = 0;
};

// CDyImagePropertyDlg: its look page changes the images of the list.
class IDyImagePropertyDialog {
public:
    virtual ~IDyImagePropertyDialog() = default;
    virtual int Edit(CDynamicImage* image, CPtrArray& images) = 0;
};

// CDyImageConnectDlg: writes the image's binding (and may add a column to the table).
class IDyImageConnectDialog {
public:
    virtual ~IDyImageConnectDialog() = default;
    virtual int Edit(CDynamicImage* image, CTableInfo* bound, CTableInfo* photo, CDBInfo* db) = 0;
};

// Null until installed; the previous dialog is returned.
template <class Dialog>
Dialog* TheObjectDialog() {
    return CServiceSlot<Dialog>::Get();
}
template <class Dialog>
Dialog* InstallObjectDialog(Dialog* dialog) {
    return CServiceSlot<Dialog>::Install(dialog);
}
