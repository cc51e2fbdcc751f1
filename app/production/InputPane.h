#pragma once
// Where the record inputs of card production are shown: the task pane in the program,
// nothing in tests of the record logic.

#include "platform/core/CString.h"

class wxWindow;

class IInputPane {
public:
    virtual ~IInputPane() = default;
    // The parent of the input windows.
    virtual wxWindow* GetWindow() const = 0;
    virtual void RemoveAllGroups() = 0;
    virtual void AddEditInputGroup(wxWindow* input, const CString& field) = 0;
    virtual void AddDateInputGroup(wxWindow* input, const CString& field) = 0;
};
