/*
 * Lays out six picture source buttons and turns three of them into commands for the main frame,
 * which does the actual work. The page itself reads and changes no picture.
 */
#include "app/properties/StaticGetImageDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"
#include "objects/CardObjectType.h"

CStaticGetImageDlg::CStaticGetImageDlg(wxWindow* parent)
    : CDialogProEx(parent, IDD_PICTURE_SOURCE_PAGE), m_protocol({CardObjectStaticImage}) {
    const auto button = [this](int id, const char* caption) {
        return new wxButton(this, id, wxString::FromUTF8(caption));
    };
    m_pLoad = button(IDC_LOAD_PICTURE, "调入图像文件");
    m_pScan = button(IDC_SCAN_PICTURE, "联机扫描获取");
    m_pDigitalCamera = button(IDC_DIGITAL_CAMERA, "数码相机");
    m_pDocumentCamera = button(IDC_DOCUMENT_CAMERA, "直板相机");
    m_pSelectArea = button(IDC_SELECT_AREA, "选择图像区域");
    m_pSaveAs = button(IDC_SAVE_PICTURE, "图片另存文件");
    auto* grid = new wxGridSizer(2, 4, 4);
    // The grid has two columns and fills row by row, so this order is the order on screen.
    for (wxButton* b :
         {m_pLoad, m_pScan, m_pDigitalCamera, m_pDocumentCamera, m_pSelectArea, m_pSaveAs})
        grid->Add(b, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);

    // The clipping dialog and the camera window come with their own work.
    m_pSelectArea->Disable();
    m_pDigitalCamera->Disable();
    m_pDocumentCamera->Disable();
    // The kind is tested at the click, not at binding, because the shown object changes during the
    // page's life. The area button is bound although disabled, so enabling it is enough to make it
    // send.
    const auto sends = [this](wxButton* b, int command) {
        b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) {
            if (m_protocol.ShownOfKind())
                m_protocol.SendCommand(command);
        });
    };
    sends(m_pLoad, ID_IMAGE_LOAD);
    sends(m_pSelectArea, ID_IMAGE_SELECT_AREA);
    sends(m_pSaveAs, ID_IMAGE_SAVE_AS);
}
