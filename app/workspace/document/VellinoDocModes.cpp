// The document's side of the work modes: into card production and back to design, and
// what refuses table edit, and the texts of the status bar.
#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/DynamicImage.h"

namespace {

// Above this many records the grid would take too long to fill.
constexpr int kMaxTableEditRecords = 5000;

}  // namespace

// Builds a production view on the same document, so the design page stays open behind it. The
// design frame is noted first because OnReturnToDesign shows it again and does nothing without it.
void CVellinoDoc::OnCardProduction(wxCommandEvent&) {
    // A non-null production frame is the document's mark of production mode, which IndicatorText
    // reads too, so repeating the command opens no second page.
    if (m_pProductionFrame)
        return;
    if (!CheckDynamicImagesBound())
        return;
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main && main->m_wndShortcutsBar)
        main->ShowShortcutsBar(FALSE);
    m_pDesignFrame = m_pDesignView ? m_pDesignView->GetChildFrame() : nullptr;
    wxDocTemplate* production = TheVellinoApp().m_pProductionTemplate;
    // CreateView calls the view's OnCreate before returning. The cast yields null both for a
    // failed creation and for a view of another class.
    auto* view =
        production ? wxDynamicCast(production->CreateView(this), CCreateCardView) : nullptr;
    if (!view)
        return;
    m_pProductionFrame = view->GetChildFrame();
    if (main)
        main->m_bars.EnterProductionMode();
    view->OnInitialUpdate();
    if (main && m_pProductionFrame)
        main->ShowChildFrame(m_pProductionFrame);
}

// Goes back without building anything: the design page is still in the document's book and only
// has to be shown. The production page outlives this call, since its removal is queued.
void CVellinoDoc::OnReturnToDesign(wxCommandEvent&) {
    if (!m_pDesignFrame)
        return;
    // The lambda keeps the frame and looks up its view when it runs. Being queued on the frame
    // itself, the call is dropped if the frame is destroyed first.
    if (CChildFrame* production = m_pProductionFrame) {
        // The page goes once the command that closes it is done with it.
        production->CallAfter([production] {
            if (auto* view = dynamic_cast<CCreateCardView*>(production->GetView())) {
                // DestroyFrame unlinks view and frame from each other, so it must come before the
                // delete; otherwise the frame would keep a pointer to a deleted view.
                view->DestroyFrame();
                delete view;
            }
        });
        // Cleared at once although the page still exists, so that status texts and a new
        // production command already see design mode.
        m_pProductionFrame = nullptr;
    }
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main) {
        main->ShowChildFrame(m_pDesignFrame);
        main->m_bars.m_wndTaskPane.m_nPageSet = -1;
        if (main->m_wndShortcutsBar)
            main->ShowShortcutsBar(TRUE);
    }
    // Hands the objects of the current side to the design view, so that they are not left with the
    // production view, soon deleted, as their parent.
    if (CPtrArray* side = GetCurrentSideObjects()) {
        for (void* item : *side) {
            auto* object = static_cast<CBaseObject*>(item);
            // This test is what makes the static_cast to CDynamicImage valid.
            if (object->IsDanymicImage())
                static_cast<CDynamicImage*>(object)->m_nAngle = 0;
            object->SetParent(m_pDesignView);
            object->SetDrawMode(DrawModeDesign);
            object->Update();
        }
    }
    m_objects.SelectOnly(nullptr);
    UpdateAllViews();
}

// An empty result means that table edit may open. The first reason that applies is the one
// returned: with the limit at 5000, a count of 5000 passes and 5001 is refused.
CString CVellinoDoc::TableEditRefusal(int recordCount) const {
    if (m_dbInfo.m_nDbKind == DbKindExcel2003 || m_dbInfo.m_nDbKind == DbKindExcel2007)
        return CString::FromUTF8("Excel数据库不能进行表格编辑");
    if (m_dbInfo.GetConnectString().empty() || m_boundTable.m_strName.empty())
        return CString::FromUTF8("没有绑定表");
    if (recordCount > kMaxTableEditRecords)
        return CString::FromUTF8("表中数据太多，不能进行表格编辑");
    return CString();
}

// Has three outcomes: a text to show, an empty text that blanks the pane, and nullopt, on which
// OnUpdateIndicator leaves the pane as it is.
std::optional<CString> CVellinoDoc::IndicatorText(int id) const {
    const bool production = m_pProductionFrame != nullptr;
    // The first selected object speaks for the whole selection.
    auto* object = m_objects.m_selection.IsEmpty()
                       ? nullptr
                       : static_cast<CBaseObject*>(m_objects.m_selection.GetAt(0));
    const CRect card = m_rcCard;
    // At 8 units per mm, for example, 684 units give 85.5, shown as 85.50mm.
    const auto mm = [this](LONG units) { return units / m_fUnitsPerMm; };
    if (id == ID_INDICATOR_RECORD) {
        if (!production)
            return CString();
        const CMainFrame* main = TheVellinoApp().GetMainFrame();
        if (main && (main->m_bPreviewActive || main->m_bTableEditOpen))
            return CString();
        auto* view = dynamic_cast<CCreateCardView*>(m_pProductionFrame->GetView());
        if (!view)
            return std::nullopt;
        // The index counts from 0 and the text from 1, so index 0 is shown as record 1.
        return CString::Format(CString::FromUTF8("总共%d条记录 目前第%d条"),
                               view->GetMaxRecordCount(), view->GetCurrentRecordIndex() + 1);
    }
    if (id == ID_INDICATOR_SIZE) {
        // In production, or with nothing selected, the pane gives the size of the card instead of
        // an object's.
        const CRect r = !production && object ? object->GetRect() : card;
        return CString::Format(CString::FromUTF8("宽:%.2fmm 高:%.2fmm"), mm(r.Width()),
                               mm(r.Height()));
    }
    if (id == ID_INDICATOR_POSITION) {
        if (production || !object)
            return CString();
        // The position is measured from the card's top left corner, so an object that reaches
        // beyond its left or top edge shows a negative value.
        const CRect r = object->GetRect();
        return CString::Format("X:%.2fmm Y:%.2fmm", mm(r.left - card.left), mm(r.top - card.top));
    }
    if (id == ID_INDICATOR_COLOR) {
        const CPtrArray* side = m_objects.m_pCurrent;
        if (!object && !side)
            return std::nullopt;
        // White stands in when the current side has no objects; otherwise the selected object's
        // colour wins over that of the side's first object.
        COLORREF colour = RGB(255, 255, 255);
        if (object)
            colour = object->m_crColor;
        else if (!side->IsEmpty())
            colour = static_cast<CBaseObject*>(side->GetAt(0))->m_crColor;
        return CString::Format(CString::FromUTF8("颜色 红:%d  绿:%d 蓝:%d"), GetRValue(colour),
                               GetGValue(colour), GetBValue(colour));
    }
    if (id == ID_INDICATOR_SIDE)
        return CString::FromUTF8(m_bFrontSide ? "正面" : "反面");
    return std::nullopt;
}

void CVellinoDoc::OnUpdateIndicator(wxUpdateUIEvent& event) {
    if (const std::optional<CString> text = IndicatorText(event.GetId()))
        event.SetText(*text);
}
