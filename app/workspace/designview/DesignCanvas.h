#pragma once
// The scrolled window of the design view: it paints the card through a buffer of its client
// area, lays the drag frames over that buffer without painting the card again, and turns
// pointer and key events into the view's mouse editing and commands.

#include <wx/scrolwin.h>

#include <optional>
#include <vector>

#include "app/workspace/designview/DesignMouseEditor.h"
#include "platform/gdi/ImageDC.h"

class CVellinoView;

class CDesignCanvas : public wxScrolledCanvas, public IDesignSurface {
public:
    CDesignCanvas(wxWindow* parent, CVellinoView* view);
    // The view closed: the window may outlive it until the toolkit destroys it.
    void DetachView() { m_view = nullptr; }

    CRect GetClientArea() const override;
    bool HasMouseCapture() const override { return HasCapture(); }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void SetDesignCursor(DesignCursor cursor) override;
    void WarpPointerToCard(CPoint card) override;
    void InvalidateAll() override;
    void ShowFeedback(const std::vector<CRect>& frames) override;
    void SendCommand(int id) override;
    void ShowContextMenu(CObjectMenu* popup) override;

    // The card as last painted, client-sized; empty before the first paint.
    const CPixelBuffer* Painted() const { return m_buffer ? m_buffer->GetPixels() : nullptr; }

private:
    // Null once the view has closed.
    CDesignMouseEditor* Editor() const;
    DesignMouse MouseAt(const wxMouseEvent& event) const;
    void PaintBuffer();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CVellinoView* m_view;
    std::optional<CImageDC> m_buffer;
    bool m_bCardDirty = true;
    std::vector<CRect> m_frames;

    wxDECLARE_EVENT_TABLE();
};
