#pragma once
// The one-byte type codes of the card design objects, as the documents store them.

#include <optional>

#include "platform/core/WinTypes.h"

enum CardObjectType : BYTE {
    CardObjectRuler = 0,
    CardObjectBackground = 1,
    CardObjectStaticText = 2,
    CardObjectDynamicText = 3,
    CardObjectStaticImage = 4,
    CardObjectDynamicImage = 5,
    CardObjectStamp = 6,
    CardObjectEllipse = 7,
    CardObjectRectangle = 8,
    CardObjectTriangle = 9,
    CardObjectVerticalLine = 10,
    CardObjectHorizontalLine = 11,
    CardObjectFallingLine = 12,
    CardObjectRisingLine = 13,
    CardObjectNoPrintArea = 15,
    CardObjectMagnet = 16,
    CardObjectStaticBarCode = 17,
    CardObjectDynamicBarCode = 18,
    CardObjectAutoNum = 19,
    CardObjectNone = 0xFF,
};

// The type a stored code names, or nothing for a code no object has (14, 20 and up).
std::optional<CardObjectType> CardObjectTypeFromCode(BYTE code);
