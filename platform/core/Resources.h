#pragma once
// Bytes linked into the program (artwork, templates), found by type and name as the
// Windows resource functions find them in a module.

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/WinTypes.h"

// Registers a resource; the bytes must outlive the program (static data).
void RegisterResource(std::string_view type, std::string_view name, std::span<const BYTE> bytes);

std::optional<std::span<const BYTE>> FindResource(std::string_view type, std::string_view name);
