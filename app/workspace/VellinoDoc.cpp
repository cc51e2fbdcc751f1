#include "app/workspace/VellinoDoc.h"

#include "platform/storage/StructuredStorage.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoDoc, wxDocument);

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kScaleRate = "SCALERATE";
constexpr int kDefaultScaleRate = 100;

}  // namespace

CString OpenFailedMessage(const CString& path) {
    return wxString::FromUTF8("无法打开文件") + path + wxString::FromUTF8("或不是合法的文件");
}

CVellinoDoc::CVellinoDoc()
    : m_nScaleRate(TheProfile().GetProfileInt(kSettings, kScaleRate, kDefaultScaleRate)) {}

CVellinoDoc::~CVellinoDoc() {
    TheProfile().WriteProfileInt(kSettings, kScaleRate, m_nScaleRate);
}

bool CVellinoDoc::DoOpenDocument(const wxString& path) {
    if (StgIsStorageFile(path) == StgResult::Ok)
        return true;
    Prompts().MessageBox(OpenFailedMessage(path), wxString::FromUTF8("打开文件错误"), MB_OK);
    return false;
}
