#include "app/workspace/frame/FramedView.h"

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/frame/ChildFrame.h"

wxIMPLEMENT_ABSTRACT_CLASS(CFramedView, wxView);

bool CFramedView::OnCreate(wxDocument* document, long flags) {
    if (!wxView::OnCreate(document, flags))
        return false;
    auto* frame = new CChildFrame(document, this, TheVellinoApp().GetMainFrame());
    SetFrame(frame);
    frame->Show();
    return true;
}

bool CFramedView::OnClose(bool deleteWindow) {
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}
