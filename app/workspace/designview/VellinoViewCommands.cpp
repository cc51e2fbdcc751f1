// The design view's object commands: each event becomes one call of the commands on the
// view's document, centred where the pointer was last.
#include "app/workspace/designview/DesignObjectCommands.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"

namespace {

CPoint LastPointer(const CVellinoView& view, const CVellinoDoc& doc) {
    const CDesignMouseEditor* editor = view.GetEditor();
    return editor ? editor->m_ptLast : doc.m_rcCard.CenterPoint();
}

}  // namespace

void CVellinoView::OnObjectCommand(wxCommandEvent& event) {
    if (CVellinoDoc* doc = GetDoc())
        CDesignObjectCommands(*doc, LastPointer(*this, *doc)).OnObjectCommand(event.GetId());
}

void CVellinoView::OnUpdateObjectCommand(wxUpdateUIEvent& event) {
    CVellinoDoc* doc = GetDoc();
    if (!doc)
        return;
    const ObjectCommandState state =
        CDesignObjectCommands(*doc, LastPointer(*this, *doc)).GetCommandState(event.GetId());
    event.Enable(state.enabled);
    if (state.checked)
        event.Check(*state.checked);
}
