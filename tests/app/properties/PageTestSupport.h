#pragma once
// Doubles for what a page reports to: the undo sink and view (counting), the main frame
// (applying the design view's rotation rule to the selection), and a hosting dialog.

#include <vector>

#include "app/properties/DialogProEx.h"
#include "app/properties/DocumentEditSink.h"
#include "app/properties/PropertyPageProtocol.h"
#include "app/res/Resource.h"
#include "objects/StaticText.h"
#include "tests/app/DocumentFixture.h"

class CCountingSink : public IPageEditSink {
public:
    void Redraw(CBaseObject*) override { ++m_nRedraws; }
    void SaveUndoStep(CBaseObject*) override { ++m_nSteps; }
    int m_nRedraws = 0;
    int m_nSteps = 0;
};

// The program's sink on a real document, counted on the way.
class CCountedDocumentSink : public CDocumentEditSink {
public:
    void Redraw(CBaseObject* shown) override {
        ++m_nRedraws;
        CDocumentEditSink::Redraw(shown);
    }
    void SaveUndoStep(CBaseObject* shown) override {
        ++m_nSteps;
        CDocumentEditSink::SaveUndoStep(shown);
    }
    int m_nRedraws = 0;
    int m_nSteps = 0;
};

class CContainerDouble : public IPageContainer {
public:
    void OnOK() override { ++m_nOk; }
    int m_nOk = 0;
};

// The design view's rotation commands: each selected text goes to the commanded angle,
// or back to 0 when it already stands there.
class CRotatingFrame : public IPageCommandTarget {
public:
    explicit CRotatingFrame(CPtrArray* selection) : m_pSelection(selection) {}
    void SendCommand(int id) override {
        m_commands.push_back(id);
        const int angle = (id - static_cast<int>(ID_ROTATE_90) + 1) * 90;
        for (void* item : *m_pSelection) {
            auto* text = static_cast<CStaticText*>(item);
            text->m_nRotation = text->m_nRotation == angle ? 0 : angle;
        }
    }
    CPtrArray* m_pSelection;
    std::vector<int> m_commands;
};

// A document in the program's document list, so that the program's sink finds it.
class CPageDocumentTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        m_manager.AddDocument(m_doc.get());
    }
    void TearDown() override {
        m_manager.RemoveDocument(m_doc.get());
        CDocumentTest::TearDown();
    }
    CStaticText* AddText(BYTE type = CardObjectStaticText) {
        return static_cast<CStaticText*>(Add(type));
    }
    // What the task pane hands a page: the selected objects of the first one's type.
    CPtrArray SameType() {
        CPtrArray out;
        CPtrArray* selection = m_doc->GetSelection();
        if (selection->GetSize() == 0)
            return out;
        const BYTE type = static_cast<CBaseObject*>((*selection)[0])->m_byType;
        for (void* item : *selection) {
            if (static_cast<CBaseObject*>(item)->m_byType == type)
                out.Add(item);
        }
        return out;
    }
    int UndoIndex() const { return m_doc->m_undo.m_nCurrent; }

    // Selects the objects and hands a page what the task pane would: the same-type
    // selection, and the counting sink unless another is given.
    void Connect(CPropertyPageProtocol& protocol, std::initializer_list<CBaseObject*> selected,
                 IPageEditSink* sink = nullptr) {
        Select(selected);
        m_sameType = SameType();
        protocol.m_pSelection = &m_sameType;
        protocol.m_pEditSink = sink ? sink : &m_sink;
    }
    // The same for a page window, which then shows the first object.
    void Show(CDialogProEx& page, std::initializer_list<CBaseObject*> selected) {
        Connect(page.Protocol(), selected);
        page.SetObject(*selected.begin());
    }

    CPtrArray m_sameType;
    CCountingSink m_sink;
};
