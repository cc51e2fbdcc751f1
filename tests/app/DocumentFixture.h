/*
 * Sets up a fresh CVellinoDoc for document tests and gives them short ways to add, list and select
 * card objects. SetUp puts the profile and secret stores into m_config before OnNewDocument, which
 * reads the default card size from the profile. Tests queue answers in m_prompts and send commands
 * to m_doc; the recorders keep what the dialogs and the pane were given.
 */
#pragma once
// A new card document on a private profile, with the prompts and the property pane
// answered by doubles.

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/CardObjectStore.h"
#include "app/workspace/document/PropertyPane.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/support/TestSupport.h"

// Records the presets the alignment dialogs open with.
class CPresetRecorder : public CScriptedPromptService {
public:
    bool ChooseColour(COLORREF initial, COLORREF& chosen) override {
        m_colourPresets.push_back(initial);
        return CScriptedPromptService::ChooseColour(initial, chosen);
    }
    bool ChooseFont(LOGFONTA& font, COLORREF& colour) override {
        // Copied before the call, which may overwrite font with the scripted answer.
        m_fontPresets.push_back(font);
        return CScriptedPromptService::ChooseFont(font, colour);
    }
    std::vector<COLORREF> m_colourPresets;
    std::vector<LOGFONTA> m_fontPresets;
};

class CPaneDouble : public IPropertyPane {
public:
    void ShowObjectProperties(CPtrArray* selection, int) override {
        // -1 stands for a null selection, as distinct from an empty one, which records 0.
        m_shown.push_back(selection ? selection->GetSize() : -1);
    }
    std::vector<int> m_shown;
};

class CDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        SetProfileStore(std::make_unique<CProfileStore>(m_config.Path(), kRegistryKey, "Vellino"));
        // Connection passwords go to a private file, never to the user's own store.
        SetSecretStore(
            std::make_unique<CFileSecretStore>(CString::FromUTF8(m_config.File("secrets"))));
        m_previousPane = InstallPropertyPane(&m_pane);
        m_doc = std::make_unique<CVellinoDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    void TearDown() override {
        // The document goes while m_pane is still installed, so a pane call made during its
        // destruction reaches the double.
        m_doc.reset();
        InstallPropertyPane(m_previousPane);
    }

    CBaseObject* Add(BYTE type, CRect rect = CRect(100, 100, 200, 150)) {
        // Objects land on the side being shown, which Side() lists.
        CBaseObject* object = m_doc->CreateCardObject(type, nullptr, nullptr);
        if (object)
            object->SetRect(rect, 1);
        return object;
    }
    CCardObjectStore& Store() { return m_doc->m_objects; }
    std::vector<CBaseObject*> Side() {
        std::vector<CBaseObject*> out;
        for (void* item : *m_doc->GetCurrentSideObjects())
            out.push_back(static_cast<CBaseObject*>(item));
        return out;
    }
    void Select(std::initializer_list<CBaseObject*> objects) {
        // The list and each object's own flag describe the same selection and are changed
        // together; the old selection is dropped first.
        Store().SelectOnly(nullptr);
        for (CBaseObject* object : objects) {
            Store().m_selection.Add(object);
            object->SetSelect(1);
        }
    }

    CTempFolder m_config;
    CPresetRecorder m_prompts;
    CPaneDouble m_pane;
    IPropertyPane* m_previousPane = nullptr;
    wxDocManager m_manager;
    std::unique_ptr<CVellinoDoc> m_doc;
};
