#pragma once
// The card design document.

#include <wx/docview.h>

#include "platform/core/CString.h"

class CVellinoDoc : public wxDocument {
public:
    CVellinoDoc();
    ~CVellinoDoc() override;

    int GetScaleRate() const { return m_nScaleRate; }
    void SetScaleRate(int percent) { m_nScaleRate = percent; }

    int m_nScaleRate;  // view zoom in percent

protected:
    bool DoOpenDocument(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CVellinoDoc);
};

// The message shown when a file cannot be opened as a card document.
CString OpenFailedMessage(const CString& path);
