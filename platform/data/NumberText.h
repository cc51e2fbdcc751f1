#pragma once
// Decimal numbers in text, read the one way the layer reads them: optional blanks
// around, an optional sign, digits, an optional fraction and exponent. Nothing else
// (hex, "inf", trailing words) is a number.

#include <optional>

#include "platform/core/CString.h"

std::optional<long long> ParseWholeNumber(const CString& text);
std::optional<double> ParseRealNumber(const CString& text);
