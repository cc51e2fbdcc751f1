/*
 * Carries a page's edits to the document that holds the edited object, and its commands to the
 * main frame. The document is searched for afresh at each call, so no pointer to it is kept.
 */
#include "app/properties/DocumentEditSink.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/window.h>

#include "app/workspace/document/VellinoDoc.h"

CVellinoDoc* CDocumentEditSink::DocumentOf(const CBaseObject* object) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!object || !manager)
        return nullptr;
    for (wxDocument* document : manager->GetDocumentsVector()) {
        auto* doc = wxDynamicCast(document, CVellinoDoc);
        if (!doc)
            continue;
        CPtrArray all;
        doc->GetAllObjects(all);
        // Objects are compared by address only; the pointer passed in is never followed here.
        for (void* item : all) {
            if (item == object)
                return doc;
        }
    }
    return nullptr;
}

void CDocumentEditSink::Redraw(CBaseObject* shown) {
    CVellinoDoc* doc = DocumentOf(shown);
    if (!doc)
        return;
    for (wxView* view : doc->GetViewsVector()) {
        if (wxWindow* frame = view->GetFrame())
            frame->Refresh();
    }
}

void CDocumentEditSink::SaveUndoStep(CBaseObject* shown) {
    CVellinoDoc* doc = DocumentOf(shown);
    if (!doc)
        return;
    // The document's one edit step: a text edited only in the pane is then saved at close.
    doc->CommitEdit();
}

void CFrameCommandTarget::SendCommand(int id) {
    wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!frame)
        return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    // Processed at once, not queued: the command has been handled when this returns, so a caller
    // can send several in order.
    frame->GetEventHandler()->ProcessEvent(command);
}
