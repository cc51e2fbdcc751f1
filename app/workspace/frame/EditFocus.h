#pragma once
// Keys that an editable control uses on its own text: while such a control has the focus,
// they stay with it instead of becoming commands on the card's objects.

class wxKeyEvent;
class wxWindow;

// The window, or one of its parents below the top-level window, takes typed text.
bool IsEditableControl(const wxWindow* window);
bool FocusIsInEditableControl();

// Delete, Ctrl+A and the clipboard and undo keys of a text field.
bool IsTextEditingKey(const wxKeyEvent& event);
