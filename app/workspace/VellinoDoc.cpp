#include "app/workspace/VellinoDoc.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <array>
#include <cstring>

#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVellinoDoc, wxDocument);

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kScaleRate = "SCALERATE";
constexpr int kDefaultScaleRate = 100;

bool HasCompoundFileSignature(const wxString& path) {
    static constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};
    wxLogNull quiet;  // an unreadable file gets the document's own message
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb"))
        return false;
    std::array<unsigned char, 8> head{};
    return file.Read(head.data(), head.size()) == head.size() && head == kSignature;
}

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
    if (HasCompoundFileSignature(path))
        return true;
    Prompts().MessageBox(OpenFailedMessage(path), wxString::FromUTF8("打开文件错误"), MB_OK);
    return false;
}
