#pragma once
// The program's side of the pages: an edit is one step of the document that holds the
// object (an undo snapshot, and the document marked modified), and commands go to the
// main frame, which routes them to the active view.

#include "app/properties/PropertyPageProtocol.h"

class CVellinoDoc;

class CDocumentEditSink : public IPageEditSink {
public:
    void Redraw(CBaseObject* shown) override;
    void SaveUndoStep(CBaseObject* shown) override;

    // The open document whose sides hold the object; null when none does.
    static CVellinoDoc* DocumentOf(const CBaseObject* object);
};

class CFrameCommandTarget : public IPageCommandTarget {
public:
    void SendCommand(int id) override;
};
