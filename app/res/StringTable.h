#pragma once
// The program's string resources.

#include "platform/core/CString.h"

// The string with that id; empty when there is none.
CString LoadResString(int id);

// One "\n"-separated field of a document template string (0 window title, 1 document
// name, 2 new-file name, 3 filter name, 4 extension, 5 type id, 6 type name).
CString TemplateStringField(int templateId, int field);
