#pragma once
// An element name as the compound-file format keeps it: UTF-16 units, compared as the
// format orders siblings (shorter first, then unit by unit in upper case), which also
// makes lookups case-insensitive.

#include <string>

#include "platform/core/CString.h"

class CCfbName {
public:
    static constexpr std::size_t kMaxUnits = 31;

    CCfbName() = default;
    // Names from the file are kept as they stand.
    explicit CCfbName(std::u16string units);

    // A name given by a caller: 1 to 31 UTF-16 units, none of / \ : ! or NUL.
    static bool FromString(const CString& text, CCfbName& name);

    const std::u16string& Units() const { return m_units; }
    CString ToString() const;

    bool operator<(const CCfbName& other) const;

private:
    std::u16string m_units;
    std::u16string m_upper;
};
