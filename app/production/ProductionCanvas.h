#pragma once
// The scrolled window of the production view: it keeps the picture of its client area,
// paints again of it what changed, shows what the toolkit asks for and passes clicks to
// the view's selection.

#include <wx/event.h>
#include <wx/scrolwin.h>

#include <optional>

#include "app/production/ProductionPicture.h"
#include "platform/gdi/ImageDC.h"

class CCreateCardView;
class CObjectMenu;

// The saved-query dialogs' notice to their owner, this window, after each change of the
// document's saved queries; sent synchronously (ProcessWindowEvent).
wxDECLARE_EVENT(WM_SAVEDSQL_CHANGED, wxCommandEvent);

class CProductionCanvas : public wxScrolledCanvas {
public:
    CProductionCanvas(wxWindow* parent, CCreateCardView* view);
    // The view closed: the window may outlive it until the toolkit destroys it.
    void DetachView() { m_view = nullptr; }
    void InvalidateAll();
    // Around a step to another record: only what the bound objects cover is painted again.
    void BeginRecordStep();
    void EndRecordStep();
    // Pops the menu up at the pointer; its commands go to the view.
    void ShowPhotoMenu(const CObjectMenu& popup);
    // The card as last painted, client-sized; empty before the first paint.
    const CPixelBuffer* Painted() const { return m_buffer ? m_buffer->GetPixels() : nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnSavedQueriesChanged(wxCommandEvent& event);

    CCreateCardView* m_view;
    std::optional<CImageDC> m_buffer;
    CProductionPicture m_picture;

    wxDECLARE_EVENT_TABLE();
};
