/*
 * Links a view with its page in the main frame and undoes that link when the view closes. OnCreate
 * fails without a main frame, since that frame makes the page.
 */
#include "app/workspace/frame/FramedView.h"

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/frame/ChildFrame.h"

wxIMPLEMENT_ABSTRACT_CLASS(CFramedView, wxView);

bool CFramedView::OnCreate(wxDocument* document, long flags) {
    if (!wxView::OnCreate(document, flags))
        return false;
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (!main)
        return false;
    CChildFrame* frame = main->CreateChildFrame(document, this);
    SetFrame(frame);
    main->ShowChildFrame(frame);
    return true;
}

bool CFramedView::OnClose(bool deleteWindow) {
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (deleteWindow)
        DestroyFrame();
    return true;
}

void CFramedView::DestroyFrame() {
    CChildFrame* frame = GetChildFrame();
    if (!frame)
        return;
    // Both pointers are cleared before the frame is destroyed, so its destructor does not reach
    // back into the view.
    frame->ForgetView();
    SetFrame(nullptr);
    if (CMainFrame* main = TheVellinoApp().GetMainFrame())
        main->DestroyChildFrame(frame);
    else
        frame->Destroy();
}

CChildFrame* CFramedView::GetChildFrame() const {
    // The cast relies on OnCreate, which sets a CChildFrame as the view's frame.
    return static_cast<CChildFrame*>(GetFrame());
}
