#pragma once
// The rules of the text appearance page without its window: what each control shows for
// a loaded text, and what each control's change writes into the selection.

#include <vector>

#include "app/properties/PropertyPageProtocol.h"
#include "platform/core/CString.h"
#include "platform/core/LogFont.h"

class CStaticText;

// The page's controls as a loaded object sets them; -1 items leave a control unchanged.
struct TextPageState {
    COLORREF color = 0;
    int alignItem = -1;  // 0 "居左", 1 "居中", 2 "居右"
    int sizeItem = -1;   // entry of the font-size list, -1 when none matches
    CString sizeText;    // the point size, shown when no entry matches
    int styleItem = -1;  // "常规", "粗体", "斜体", "粗斜体"
    CString face;
    int charExtra = 0;
    bool wrap = false;
    int charsPerLine = 0;
    bool space = false;
    int spaceCount = 0;
    int rotationItem = -1;  // "无旋转", "旋转90度", "旋转180度", "旋转270度"
    CString fontButton;     // the face name
    int fontHeight = 0;
};

// The commands that bring every angle to target under the design view's rotation rule
// (each command turns every selected text to its angle, or back to 0 when it already
// stands there), fewest first; none when all stand there already.
std::vector<int> RotationCommandsFor(std::vector<int> angles, int target);

// The style entry of an italic byte and weight, -1 for another combination.
int TextStyleItem(BYTE italic, LONG weight);

class CDynamicTextPro {
public:
    CDynamicTextPro();

    CPropertyPageProtocol& Protocol() { return m_protocol; }
    // Stores the object and gives the controls' state; nothing for null.
    bool Load(CBaseObject* object, TextPageState& state);

    // fontconfig faces have no character set of their own: the objects keep theirs.
    void SetFace(const CString& face);
    void SetSizeHeight(int height);
    void SetStyle(int item);
    void SetAlign(int align);
    // Returns whether the rotation list is enabled afterwards.
    bool SetWrap(bool wrap);
    void SetCharsPerLine(int count);
    void SetSpace(bool on, int count);
    void SetCharExtra(int extra);
    void SetFont(const LOGFONTA& font);
    void SetColor(COLORREF color);
    void SetRotation(int item);

private:
    CStaticText* Shown() const;
    CPropertyPageProtocol m_protocol;
};
