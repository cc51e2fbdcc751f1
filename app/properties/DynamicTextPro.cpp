/*
 * Translates between a text object's fields and the list entries and values that the page shows.
 * Load reads the shown object into a TextPageState, and each setter hands the protocol's Apply a
 * small function that writes one property into the object it is given. Rotation takes another way:
 * it works out a series of design view commands and sends them, so the objects are turned there
 * and not here.
 */
#include "app/properties/DynamicTextPro.h"

#include <algorithm>
#include <array>
#include <deque>

#include "app/res/Resource.h"
#include "common/FontSizes.h"
#include "objects/StaticText.h"
#include "platform/core/LogFontFaceName.h"

namespace {

struct TextStyle {
    BYTE italic;
    LONG weight;
};
// The index is the item number in the page's style list, so the order must match the names there;
// item 1, for instance, is upright and bold.
constexpr std::array<TextStyle, 4> kStyles{
    {{0, FW_NORMAL}, {0, FW_BOLD}, {1, FW_NORMAL}, {1, FW_BOLD}}};

constexpr std::array<int, 4> kRotationAngles{0, 90, 180, 270};
constexpr std::array<int, 3> kRotationCommands{ID_ROTATE_90, ID_ROTATE_180, ID_ROTATE_270};

// Relies on the three command ids being consecutive in the order 90, 180, 270: the second gives (1
// + 1) * 90 = 180.
int CommandAngle(int command) {
    return (command - static_cast<int>(ID_ROTATE_90) + 1) * 90;
}

// The design view's rule for one command over the whole selection.
std::vector<int> AfterCommand(std::vector<int> angles, int command) {
    const int angle = CommandAngle(command);
    for (int& a : angles)
        a = a == angle ? 0 : angle;
    return angles;
}

bool AllAt(const std::vector<int>& angles, int target) {
    return std::all_of(angles.begin(), angles.end(), [&](int a) { return a == target; });
}

}  // namespace

// Searches breadth first, so the first match is a shortest series. For angles {0, 90} and target
// 90, one command is not enough, as 90 only swaps them to {90, 0}; 180 makes both 180, and 90 then
// brings both to 90. An empty list counts as being at the target and gives no commands.
std::vector<int> RotationCommandsFor(std::vector<int> angles, int target) {
    struct Node {
        std::vector<int> angles;
        std::vector<int> commands;
    };
    std::deque<Node> queue{{std::move(angles), {}}};
    // Three commands reach any target from any mix of the four angles.
    while (!queue.empty()) {
        Node node = std::move(queue.front());
        queue.pop_front();
        if (AllAt(node.angles, target))
            return node.commands;
        // Stops each branch at three commands, which limits the search to 1 + 3 + 9 + 27 = 40
        // nodes.
        if (node.commands.size() == 3)
            continue;
        for (int command : kRotationCommands) {
            Node next{AfterCommand(node.angles, command), node.commands};
            next.commands.push_back(command);
            queue.push_back(std::move(next));
        }
    }
    return {};
}

int TextStyleItem(BYTE italic, LONG weight) {
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
        // Any nonzero italic byte counts as italic, but the weight must match exactly: 700 is
        // found, 600 gives -1.
        if ((italic != 0) == (kStyles[i].italic != 0) && weight == kStyles[i].weight)
            return static_cast<int>(i);
    }
    return -1;
}

// Shown and the setters cast objects of these kinds to CStaticText without a check, so a kind
// added here must derive from it.
CDynamicTextPro::CDynamicTextPro()
    : m_protocol({CardObjectStaticText, CardObjectDynamicText, CardObjectAutoNum}) {
    m_protocol.m_bEndsContainer = false;
}

CStaticText* CDynamicTextPro::Shown() const {
    return static_cast<CStaticText*>(m_protocol.ShownOfKind());
}

bool CDynamicTextPro::Load(CBaseObject* object, TextPageState& state) {
    if (!object)
        return false;
    // The object is stored before its kind is tested, so one of another kind still replaces the
    // previous one, though the state stays as it was.
    m_protocol.SetObject(object);
    CStaticText* text = Shown();
    if (!text)
        return false;
    state.color = text->m_crColor;
    // Values outside the known choices become -1 here and for the rotation below; an angle of 45,
    // for instance, selects no entry.
    state.alignItem = text->m_nAlign >= 0 && text->m_nAlign <= 2 ? text->m_nAlign : -1;
    state.sizeItem = -1;
    for (std::size_t i = 0; i < g_fontSizeNames.size(); ++i) {
        if (g_fontSizeNames[i].height == text->m_logFont.lfHeight) {
            state.sizeItem = static_cast<int>(i);
            break;
        }
    }
    // Reckoned from the font itself: only SetFont keeps m_nFontPoints, so a text read
    // from a document or newly made showed 0.
    state.sizeText = CString::Format("%d", text->FontPoints());
    state.styleItem = TextStyleItem(text->m_logFont.lfItalic, text->m_logFont.lfWeight);
    state.face = GetLogFontFaceName(text->m_logFont);
    state.charExtra = text->m_nCharExtra;
    state.wrap = text->m_bWrap != 0;
    state.charsPerLine = text->m_nCharsPerLine;
    state.space = text->m_bSpan != 0;
    state.spaceCount = text->m_nSpanCount;
    const auto angle = std::find(kRotationAngles.begin(), kRotationAngles.end(), text->m_nRotation);
    state.rotationItem =
        angle == kRotationAngles.end() ? -1 : static_cast<int>(angle - kRotationAngles.begin());
    state.fontButton = state.face;
    state.fontHeight = text->m_logFont.lfHeight;
    return true;
}

void CDynamicTextPro::SetFace(const CString& face) {
    m_protocol.Apply([&](CBaseObject& object) {
        FillLogFontFaceName(object.m_logFont, face);
        return true;
    });
}

void CDynamicTextPro::SetSizeHeight(int height) {
    m_protocol.Apply([&](CBaseObject& object) {
        // Starts from each object's own font, so a mixed selection keeps its different faces and
        // styles.
        LOGFONTA font = object.m_logFont;
        font.lfHeight = height;
        // SetFont keeps the point size and fits the box to the text in the new size.
        object.SetFont(font);
        return true;
    });
}

void CDynamicTextPro::SetStyle(int item) {
    // Refuses the -1 of a list without a selection, which would index outside the table.
    if (item < 0 || item >= static_cast<int>(kStyles.size()))
        return;
    m_protocol.Apply([&](CBaseObject& object) {
        object.m_logFont.lfItalic = kStyles[static_cast<std::size_t>(item)].italic;
        object.m_logFont.lfWeight = kStyles[static_cast<std::size_t>(item)].weight;
        return true;
    });
}

void CDynamicTextPro::SetAlign(int align) {
    m_protocol.Apply([&](CBaseObject& object) {
        static_cast<CStaticText&>(object).m_nAlign = align;
        return true;
    });
}

bool CDynamicTextPro::SetWrap(bool wrap) {
    m_protocol.Apply([&](CBaseObject& object) {
        static_cast<CStaticText&>(object).m_bWrap = wrap ? 1 : 0;
        return true;
    });
    return !wrap;
}

void CDynamicTextPro::SetCharsPerLine(int count) {
    m_protocol.Apply([&](CBaseObject& object) {
        static_cast<CStaticText&>(object).m_nCharsPerLine = count;
        return true;
    });
}

void CDynamicTextPro::SetSpace(bool on, int count) {
    m_protocol.Apply([&](CBaseObject& object) {
        auto& text = static_cast<CStaticText&>(object);
        text.m_bSpan = on ? 1 : 0;
        text.SetSpace(text.m_bSpan, count);
        return true;
    });
}

void CDynamicTextPro::SetCharExtra(int extra) {
    m_protocol.Apply([&](CBaseObject& object) {
        static_cast<CStaticText&>(object).m_nCharExtra = extra;
        return true;
    });
}

void CDynamicTextPro::SetFont(const LOGFONTA& font) {
    m_protocol.Apply([&](CBaseObject& object) {
        object.SetFont(font);
        return true;
    });
}

void CDynamicTextPro::SetColor(COLORREF color) {
    m_protocol.Apply(
        [&](CBaseObject& object) {
            // Compared before the colour is overwritten; the result tells Apply whether this
            // object changed.
            const bool changed = object.m_crColor != color;
            object.SetColor(color);
            return changed;
        },
        true);
}

void CDynamicTextPro::SetRotation(int item) {
    if (item < 0 || item >= static_cast<int>(kRotationAngles.size()) || !Shown())
        return;
    // Gathered before the first command goes out, because the commands change these angles. Only
    // texts of the shown object's own type are counted.
    std::vector<int> angles;
    for (CBaseObject* object : m_protocol.Targets()) {
        if (m_protocol.IsOfKind(object) && object->m_byType == Shown()->m_byType)
            angles.push_back(static_cast<CStaticText*>(object)->m_nRotation);
    }
    // The design view turns the objects and takes their undo steps.
    for (int command : RotationCommandsFor(angles, kRotationAngles[static_cast<std::size_t>(item)]))
        m_protocol.SendCommand(command);
    m_protocol.RedrawOnly();
}
