// The document's card layout and editing commands: card standard, size and orientation,
// the side shown, nudging, alignment, z-order, the guide lines, the clipboard of objects,
// select all, undo and redo, the template password and the magnetic stripe.

#include <wx/window.h>

#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/LayoutServices.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "platform/devices/PasswordDigest.h"
#include "platform/ui/PromptService.h"

namespace {

// One predefined card size. The first dimension goes to m_nCardWidth and the second to
// m_nCardHeight, in card units; RelayoutCard sets ten units to the millimetre, so 540 by 856 is
// 54.0 mm by 85.6 mm.
struct CardStandard {
    int command;
    const char* name;
    int first;
    int second;
};

// The shorter side comes first, as for the portrait orientation; "Layer-88x56" is therefore 560,
// 880. The commands are bound as one id range from the first row to the last, so a new row needs
// an id inside that range or a wider range.
constexpr CardStandard kCardStandards[] = {
    {ID_STANDARD_CR80, "CR-80", 540, 856},
    {ID_STANDARD_CR90, "CR-90", 620, 920},
    {ID_STANDARD_CR100, "CR-100", 670, 985},
    {ID_STANDARD_LAYER_88X56, "Layer-88x56", 560, 880},
    {ID_STANDARD_LAYER_93X63, "Layer-93x63", 630, 930},
    {ID_STANDARD_LAYER_102X72, "Layer-102x72", 720, 1020},
    {ID_STANDARD_LAYER_122X87, "Layer-122x87", 870, 1220},
};

// Stored as the standard's name for a size typed by the user. It must differ from every name in
// the table, or a standard's menu item would be checked as well.
constexpr const char* kCustomStandard = "SelDefineSize";

// The row of a command in one of the tables below; null for another command.
template <class Row, std::size_t N>
const Row* RowOf(const Row (&table)[N], int command) {
    // A plain search from the first row. The pointer returned leads into the table itself, so it
    // stays valid as long as the table does.
    for (const Row& row : table)
        if (row.command == command)
            return &row;
    return nullptr;
}

// One arrow command: its step in card units, with y growing downwards, so up is -1. A step of 1 is
// 0.1 mm.
struct Nudge {
    int command;
    LONG dx;
    LONG dy;
    int key;  // the arrow key it stands for in production
};

constexpr Nudge kNudges[] = {
    {ID_NUDGE_UP, 0, -1, WXK_UP},
    {ID_NUDGE_DOWN, 0, 1, WXK_DOWN},
    {ID_NUDGE_LEFT, -1, 0, WXK_LEFT},
    {ID_NUDGE_RIGHT, 1, 0, WXK_RIGHT},
};

// In production the arrows move the focused control's content, not objects.
void SendArrowKey(int key) {
    // With no window focused there is nothing to receive the key, and the nudge is dropped.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return;
    // Down and up are sent as a pair so that the control sees a complete key press. ProcessEvent
    // runs its handlers before returning.
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetEventObject(focus);
        focus->GetEventHandler()->ProcessEvent(event);
    }
}

// The first kFixedItemCount entries of a side are not design objects, so a side holding exactly
// that many counts as empty.
bool HasDesignObjects(const CPtrArray& side) {
    return side.GetSize() > kFixedItemCount;
}

// Runs a store command on the selected design objects alone; the whole selection is
// back afterwards.
template <class Run>
void OnDesignObjects(CVellinoDoc& doc, Run run) {
    // A reference to the store's live selection, while the list below is a copy to restore from.
    // The command run must not delete objects: the restored list would still point to them.
    // Changes it makes to the selection itself are lost.
    CPtrArray& selection = doc.m_objects.m_selection;
    const CPtrArray whole = selection;
    selection = doc.SelectedDesignObjects();
    run();
    selection = whole;
}

}  // namespace

// Accepts 1 up to and including MaxBoxCoordinate. Both dimensions share the limit, because the
// orientation can make either of them the horizontal one.
bool IsCardSizeAccepted(int first, int second) {
    return first > 0 && second > 0 && first <= MaxBoxCoordinate && second <= MaxBoxCoordinate;
}

// The common end of an edit, to be called after the change, since the undo state is saved from the
// document as it then stands. Card size, orientation, password and magnet changes pass false: they
// mark the document modified but add no undo step.
void CVellinoDoc::CommitEdit(bool snapshot) {
    if (snapshot)
        m_undo.SaveState();
    Modify(true);
    UpdateAllViews();
}

// Keeps the order of the selection and leaves out the fixed items of the current side, which a
// select-all includes. The result is empty when no side is current.
CPtrArray CVellinoDoc::SelectedDesignObjects() const {
    CPtrArray objects;
    if (!m_objects.m_pCurrent)
        return objects;
    for (void* item : m_objects.m_selection)
        if (CCardObjectStore::IndexOf(*m_objects.m_pCurrent, item) >= kFixedItemCount)
            objects.Add(item);
    return objects;
}

// Orientation 1 swaps the stored dimensions, which themselves never change with it: a CR-80 card
// of 540 by 856 becomes a rectangle 856 wide and 540 high.
CRect CVellinoDoc::OrientedCardRect() const {
    return m_byOrientation == 1 ? CRect(0, 0, m_nCardHeight, m_nCardWidth)
                                : CRect(0, 0, m_nCardWidth, m_nCardHeight);
}

// Brings everything derived from the card's size and orientation up to date. Call it after
// changing either, and before the views are redrawn.
void CVellinoDoc::RelayoutCard() {
    m_rcCard = OrientedCardRect();
    m_fUnitsPerMm = 10.0f;
    // The first item of each side spans the whole card. Both sides are set, so the hidden one fits
    // when it is switched to; an empty side is passed over.
    for (CPtrArray* side : {&m_objects.m_front, &m_objects.m_back})
        if (!side->IsEmpty())
            CCardObjectStore::At(*side, 0)->SetRect(m_rcCard, 0);
    if (m_pDesignView) {
        // The rulers are laid out past the visible area by the card's size, to cover scrolling. A
        // client area of 800 by 600 and a card of 540 by 856 give a right edge of 1340 and a
        // bottom edge of 1456.
        CRect extended = m_pDesignView->GetClientRect();
        extended.right += m_rcCard.Width();
        extended.bottom += m_rcCard.Height();
        m_objects.PlaceRulers(extended, m_fUnitsPerMm);
        UpdateCardScrollSizes(m_pDesignView, this);
    }
}

// Refused without a message once either side has design objects, since they were placed for the
// present size. An id in the range but not in the table is ignored too.
void CVellinoDoc::OnCardStandard(wxCommandEvent& event) {
    const CardStandard* standard = RowOf(kCardStandards, event.GetId());
    if (!standard || HasDesignObjects(m_objects.m_front) || HasDesignObjects(m_objects.m_back))
        return;
    m_strStandard = standard->name;
    m_nCardWidth = standard->first;
    m_nCardHeight = standard->second;
    RelayoutCard();
    CommitEdit(false);
}

// Compares the name, not the dimensions: a custom size of 540 by 856 does not check CR-80.
void CVellinoDoc::OnUpdateCardStandard(wxUpdateUIEvent& event) {
    const CardStandard* standard = RowOf(kCardStandards, event.GetId());
    event.Check(standard && m_strStandard == standard->name);
}

void CVellinoDoc::OnCustomSize(wxCommandEvent&) {
    ICardSizeDialog* dialog = TheCardSizeDialog();
    // The dialog starts from the present size and works on these locals, so a cancelled or refused
    // entry leaves the card alone.
    int first = m_nCardWidth, second = m_nCardHeight;
    if (!dialog || !dialog->AskCardSize(first, second) || first <= 0 || second <= 0)
        return;
    // Zero and negative values have already returned silently, so only a size over the limit gets
    // the message.
    if (!IsCardSizeAccepted(first, second)) {
        AfxMessageBox(CString::Format(CString::FromUTF8("卡片的宽度和高度不能超过%d"),
                                      static_cast<int>(MaxBoxCoordinate)));
        return;
    }
    m_strStandard = kCustomStandard;
    m_nCardWidth = first;
    m_nCardHeight = second;
    RelayoutCard();
    CommitEdit(false);
}

void CVellinoDoc::OnUpdateCustomSize(wxUpdateUIEvent& event) {
    event.Enable(TheCardSizeDialog() != nullptr);
    event.Check(m_strStandard == kCustomStandard);
}

// Choosing the present orientation is no edit and must not mark the document modified. As with a
// card standard, any design object on either side blocks the change.
void CVellinoDoc::SetCardOrientation(BYTE orientation) {
    if (m_byOrientation == orientation || HasDesignObjects(m_objects.m_front) ||
        HasDesignObjects(m_objects.m_back))
        return;
    m_byOrientation = orientation;
    RelayoutCard();
    CommitEdit(false);
}

// Orientation 1 is landscape and 0 is portrait; OrientedCardRect relies on the same values.
void CVellinoDoc::OnLayoutLandscape(wxCommandEvent&) {
    SetCardOrientation(1);
}

void CVellinoDoc::OnUpdateLayoutLandscape(wxUpdateUIEvent& event) {
    event.Check(m_byOrientation == 1);
}

void CVellinoDoc::OnLayoutPortrait(wxCommandEvent&) {
    SetCardOrientation(0);
}

void CVellinoDoc::OnUpdateLayoutPortrait(wxUpdateUIEvent& event) {
    event.Check(m_byOrientation == 0);
}

// The flag and the current-side pointer must change together, as commands reach the objects
// through m_pCurrent while the menu reads m_bFrontSide. It is a change of view, not an edit, so
// the document is not marked modified.
void CVellinoDoc::OnSwitchSide(wxCommandEvent& event) {
    const bool front = event.GetId() == ID_SIDE_FRONT;
    if ((m_bFrontSide != 0) == front)
        return;
    m_bFrontSide = front ? 1 : 0;
    m_objects.m_pCurrent = front ? &m_objects.m_front : &m_objects.m_back;
    UpdateAllViews();
}

void CVellinoDoc::OnUpdateSide(wxUpdateUIEvent& event) {
    event.Check((m_bFrontSide != 0) == (event.GetId() == ID_SIDE_FRONT));
}

// Moves the selected design objects by one unit, or passes the arrow on to the focused control
// while the production frame is open.
void CVellinoDoc::OnNudge(wxCommandEvent& event) {
    const Nudge* nudge = RowOf(kNudges, event.GetId());
    if (!nudge)
        return;
    if (m_pProductionFrame) {
        SendArrowKey(nudge->key);
        return;
    }
    const CPtrArray objects = SelectedDesignObjects();
    if (objects.IsEmpty())
        return;
    for (void* item : objects) {
        auto* object = static_cast<CBaseObject*>(item);
        CRect rect = object->GetRect();
        rect.OffsetRect(nudge->dx, nudge->dy);
        // Applied to each object on its own after the move, so that one at the card's edge does
        // not hold back the others.
        KeepRectInCard(rect);
        object->SetRect(rect, 0);
    }
    // After the loop, so that one nudge of several objects makes one undo step.
    CommitEdit();
}

// Serves all the alignment id ranges; the store tells the commands apart by the id. Fixed items
// are kept out while it runs, or a select-all would align them too.
void CVellinoDoc::OnAlign(wxCommandEvent& event) {
    OnDesignObjects(
        *this, [&] { m_objects.AlignSelection(static_cast<UINT>(event.GetId()), this, m_rcCard); });
    CommitEdit();
}

void CVellinoDoc::OnUpdateAlign(wxUpdateUIEvent& event) {
    // Commands with ids above ID_ALIGN_FONT are content with one object; that id and those below
    // need two. The order of the ids in the resource header therefore matters.
    const int needed = event.GetId() > static_cast<int>(ID_ALIGN_FONT) ? 1 : 2;
    event.Enable(SelectedDesignObjects().GetSize() >= needed);
}

void CVellinoDoc::OnZOrder(wxCommandEvent& event) {
    m_objects.ChangeZOrder(static_cast<UINT>(event.GetId()));
    CommitEdit();
}

void CVellinoDoc::OnUpdateZOrder(wxUpdateUIEvent& event) {
    // Needs at least two design objects on the side, as a single one has nothing to change places
    // with, and a focused item that is not one of the fixed ones.
    event.Enable(m_objects.m_pCurrent && m_objects.m_pCurrent->GetSize() >= kFixedItemCount + 2 &&
                 m_objects.m_nFocused >= kFixedItemCount);
}

// Moves the left and top edges of each selected object onto the guide lines. A guide coordinate of
// 0 means no guide on that axis: with the guide at (120, 0), an object at left 100, top 50 moves
// by 20 to the right and keeps its top.
void CVellinoDoc::OnAlignToGuides(wxCommandEvent&) {
    CDesignMouseEditor* editor = m_pDesignView ? m_pDesignView->GetEditor() : nullptr;
    if (!editor)
        return;
    const CPoint guide = editor->m_ptGuide1;
    const CPtrArray objects = SelectedDesignObjects();
    if ((guide.x == 0 && guide.y == 0) || objects.IsEmpty())
        return;
    for (void* item : objects) {
        auto* object = static_cast<CBaseObject*>(item);
        CRect rect = object->GetRect();
        rect.OffsetRect(guide.x ? guide.x - rect.left : 0, guide.y ? guide.y - rect.top : 0);
        KeepRectInCard(rect);
        object->SetRect(rect, 1);
    }
    // With no focused item the z-order commands stay disabled until an object takes the focus
    // again.
    m_objects.m_nFocused = -1;
    CommitEdit();
}

void CVellinoDoc::OnUpdateAlignToGuides(wxUpdateUIEvent& event) {
    event.Enable(!SelectedDesignObjects().IsEmpty());
}

void CVellinoDoc::OnEditCopy(wxCommandEvent&) {
    if (!m_pProductionFrame)
        m_objects.CopySelection();
}

// Tests for production itself, although the delete does so too: otherwise the copy would already
// have replaced the copied objects.
void CVellinoDoc::OnEditCut(wxCommandEvent& event) {
    if (m_pProductionFrame)
        return;
    m_objects.CopySelection();
    OnDeleteSelection(event);
}

void CVellinoDoc::OnDeleteSelection(wxCommandEvent&) {
    // With nothing selected there is no edit: no undo step, nothing to save.
    if (m_pProductionFrame || m_objects.m_selection.IsEmpty())
        return;
    m_objects.DeleteSelection();
    // The editor must not go on with a drag of objects that have just been deleted.
    if (m_pDesignView)
        m_pDesignView->ResetDragMode();
    CommitEdit();
    RefreshPropertyPane();
}

// Shared by copy, cut and delete. A single ruler, background or magnet in the selection disables
// all three, even beside ordinary objects.
void CVellinoDoc::OnUpdateEditCopy(wxUpdateUIEvent& event) {
    bool enable = !m_objects.m_selection.IsEmpty();
    for (void* item : m_objects.m_selection) {
        const BYTE type = static_cast<CBaseObject*>(item)->m_byType;
        if (type == CardObjectRuler || type == CardObjectBackground || type == CardObjectMagnet)
            enable = false;
    }
    event.Enable(enable);
}

void CVellinoDoc::OnEditPaste(wxCommandEvent&) {
    if (m_pProductionFrame)
        return;
    m_objects.PasteCopied(this);
    CommitEdit();
}

void CVellinoDoc::OnUpdateEditPaste(wxUpdateUIEvent& event) {
    event.Enable(!m_objects.m_copied.IsEmpty());
}

void CVellinoDoc::OnSelectAll(wxCommandEvent&) {
    // Starts from a cleared selection, so that no item is added twice.
    m_objects.SelectOnly(nullptr);
    if (m_objects.m_pCurrent)
        for (void* item : *m_objects.m_pCurrent) {
            // Takes in the fixed items as well; the layout commands filter them out again. The
            // list and the object's own selected state are set together and must agree.
            m_objects.m_selection.Add(item);
            static_cast<CBaseObject*>(item)->SetSelect(1);
        }
    UpdateAllViews();
    RefreshPropertyPane();
}

void CVellinoDoc::OnEditUndo(wxCommandEvent&) {
    if (m_pProductionFrame)
        return;
    // Shows the wait cursor until the handler returns, as restoring a state may take time.
    wxBusyCursor wait;
    m_undo.Undo();
    UpdateAllViews();
}

void CVellinoDoc::OnUpdateEditUndo(wxUpdateUIEvent& event) {
    event.Enable(m_undo.CanUndo() != FALSE);
}

void CVellinoDoc::OnEditRedo(wxCommandEvent&) {
    if (m_pProductionFrame)
        return;
    wxBusyCursor wait;
    m_undo.Redo();
    UpdateAllViews();
}

void CVellinoDoc::OnUpdateEditRedo(wxUpdateUIEvent& event) {
    event.Enable(m_undo.CanRedo() != FALSE);
}

void CVellinoDoc::OnTemplatePasswordToggle(wxCommandEvent&) {
    // A protection without a digest could never be opened again.
    if (!m_bPassword && m_strPassword.empty()) {
        AfxMessageBox(CString::FromUTF8("请先输入模板密码"), MB_ICONINFORMATION);
        return;
    }
    // The digest is left alone, so protection switched off can be switched on again without a new
    // entry.
    m_bPassword = !m_bPassword;
    CommitEdit(false);
}

void CVellinoDoc::OnUpdateTemplatePassword(wxUpdateUIEvent& event) {
    event.Check(m_bPassword != FALSE);
}

// Stores a new digest only; whether the protection is on remains the toggle's business.
void CVellinoDoc::OnTemplatePasswordEdit(wxCommandEvent&) {
    ITemplatePasswordEdit* edit = TheTemplatePasswordEdit();
    CString text;
    // An empty edit never replaces a digest.
    if (!edit || !edit->TakeText(text) || text.empty())
        return;
    m_strPassword = MakePasswordDigest(text);
    // The digest is kept in the document; the typed text need not stay in the edit.
    edit->Clear();
    CommitEdit(false);
}

void CVellinoDoc::OnMagnetCommand(wxCommandEvent&) {
    IMagnetDialog* dialog = TheMagnetDialog();
    // The side travels in a local and is stored only when the dialog is accepted.
    BYTE side = m_magnet.m_bySide;
    if (!dialog || !dialog->EditMagnet(m_magnet, &m_dbInfo, &m_boundTable, side))
        return;
    // Its own flag makes the next save write the stripe's stream.
    m_magnet.m_bModified = 1;
    m_magnet.m_bySide = side;
    CommitEdit(false);
}

void CVellinoDoc::OnUpdateMagnetCommand(wxUpdateUIEvent& event) {
    event.Enable(TheMagnetDialog() != nullptr);
}

// Bound in the event table with an empty body; as it does not call Skip, the command event ends
// here.
void CVellinoDoc::OnDropDownButton(wxCommandEvent&) {}

void CVellinoDoc::OnImageMenuButton(wxCommandEvent&) {}
