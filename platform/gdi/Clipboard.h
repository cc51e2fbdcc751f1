#pragma once
// The clipboard's device-independent bitmap (CF_DIB: header, colour table, bits).
// Needs the GUI to be running.

#include <optional>
#include <span>
#include <vector>

#include "platform/core/WinTypes.h"

BOOL SetClipboardDib(std::span<const BYTE> dib);
std::optional<std::vector<BYTE>> GetClipboardDib();
