// The document's side of the work modes: into card production and back to design, and
// what refuses table edit.
#include "app/production/CreateCardView.h"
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

void CVellinoDoc::OnCardProduction(wxCommandEvent&) {
    if (m_pProductionFrame)
        return;
    if (!CheckDynamicImagesBound())
        return;
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main && main->m_wndShortcutsBar)
        main->ShowShortcutsBar(FALSE);
    m_pDesignFrame = m_pDesignView ? m_pDesignView->GetChildFrame() : nullptr;
    wxDocTemplate* production = TheVellinoApp().m_pProductionTemplate;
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

void CVellinoDoc::OnReturnToDesign(wxCommandEvent&) {
    if (!m_pDesignFrame)
        return;
    if (CChildFrame* production = m_pProductionFrame) {
        // The page goes once the command that closes it is done with it.
        production->CallAfter([production] {
            if (auto* view = dynamic_cast<CCreateCardView*>(production->GetView())) {
                view->DestroyFrame();
                delete view;
            }
        });
        m_pProductionFrame = nullptr;
    }
    CMainFrame* main = TheVellinoApp().GetMainFrame();
    if (main) {
        main->ShowChildFrame(m_pDesignFrame);
        main->m_bars.m_wndTaskPane.m_nPageSet = -1;
        if (main->m_wndShortcutsBar)
            main->ShowShortcutsBar(TRUE);
    }
    if (CPtrArray* side = GetCurrentSideObjects()) {
        for (void* item : *side) {
            auto* object = static_cast<CBaseObject*>(item);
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

CString CVellinoDoc::TableEditRefusal(int recordCount) const {
    if (m_dbInfo.m_nDbKind == DbKindExcel2003 || m_dbInfo.m_nDbKind == DbKindExcel2007)
        return CString::FromUTF8("Excel数据库不能进行表格编辑");
    if (m_dbInfo.GetConnectString().empty() || m_boundTable.m_strName.empty())
        return CString::FromUTF8("没有绑定表");
    if (recordCount > kMaxTableEditRecords)
        return CString::FromUTF8("表中数据太多，不能进行表格编辑");
    return CString();
}
