#pragma once
// What the card layout commands need of dialogs and of the ribbon: the custom card size,
// the magnetic-stripe dialog and the template password's edit. The program installs the
// real ones, tests install doubles; a command whose dialog is not installed is disabled.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDBInfo;
class CMagnet;
class CTableInfo;

class ICardSizeDialog {
public:
    virtual ~ICardSizeDialog() = default;
    // CDlgSize with the card's two dimensions; false when cancelled.
    virtual bool AskCardSize(int& first, int& second) = 0;
};

class IMagnetDialog {
public:
    virtual ~IMagnetDialog() = default;
    // CMagnetDlg: edits the stripe's tracks in place, offering the bound table's columns;
    // true after OK, with the side mode chosen.
    virtual bool EditMagnet(CMagnet& magnet, CDBInfo* db, CTableInfo* bound, BYTE& side) = 0;
};

class ITemplatePasswordEdit {
public:
    virtual ~ITemplatePasswordEdit() = default;
    // False while the edit still has the keyboard focus: the operator is typing.
    virtual bool TakeText(CString& text) = 0;
    // The typed text leaves the edit once its digest is taken.
    virtual void Clear() = 0;
};

inline ICardSizeDialog* TheCardSizeDialog() {
    return CServiceSlot<ICardSizeDialog>::Get();
}
inline ICardSizeDialog* InstallCardSizeDialog(ICardSizeDialog* dialog) {
    return CServiceSlot<ICardSizeDialog>::Install(dialog);
}
inline IMagnetDialog* TheMagnetDialog() {
    return CServiceSlot<IMagnetDialog>::Get();
}
inline IMagnetDialog* InstallMagnetDialog(IMagnetDialog* dialog) {
    return CServiceSlot<IMagnetDialog>::Install(dialog);
}
inline ITemplatePasswordEdit* TheTemplatePasswordEdit() {
    return CServiceSlot<ITemplatePasswordEdit>::Get();
}
inline ITemplatePasswordEdit* InstallTemplatePasswordEdit(ITemplatePasswordEdit* edit) {
    return CServiceSlot<ITemplatePasswordEdit>::Install(edit);
}
