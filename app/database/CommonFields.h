#pragma once
// The ten common field definitions the common-fields picker offers.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct CommonField {
    CString listText;
    CString name;
    BYTE type;  // FieldTypeIndex
    int length;
    BYTE variable;
};

const std::vector<CommonField>& CommonFields();
