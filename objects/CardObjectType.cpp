/*
 * Checks a stored byte before the cast: 19 and 0xFF pass, 14 and 20 do not.
 */
#include "objects/CardObjectType.h"

std::optional<CardObjectType> CardObjectTypeFromCode(BYTE code) {
    if (code == 14 || (code > CardObjectAutoNum && code != CardObjectNone))
        return std::nullopt;
    return static_cast<CardObjectType>(code);
}
