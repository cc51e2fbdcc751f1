#pragma once
// The items of the resident identity card: the one table of them in the system, which
// the text binding page offers and the card reader fills.

#include <cstdint>

struct IDCardItemInfo {
    std::int32_t nOffset;
    std::int32_t nLength;  // the longest text of the item, plus one
    const char* szName;    // UTF-8
};

class CIDCardHelper {
public:
    CIDCardHelper() = delete;

    static int GetFieldCount();
    // Null outside 0 to GetFieldCount() - 1.
    static const IDCardItemInfo* GetFieldInfo(int index);
};
