#pragma once
// A rectangle of the card that stays blank on the printed card: white on paper, white
// with an outline and a dotted grid while designing.

#include "objects/BaseObject.h"

class CNoPrintArea : public CBaseObject {
public:
    explicit CNoPrintArea(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    static void DrawDots(CDC* dc, CRect rect);

    void OnDraw(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    CSize GetDefaultSize() override { return CSize(100, 100); }
    IObjectMenu* OnContextMenu(IObjectMenu*) override { return nullptr; }
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
};
