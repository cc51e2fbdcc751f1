#pragma once
// What unixODBC knows: the data sources and the drivers registered with it.

#include <vector>

#include "platform/core/CString.h"

std::vector<CString> OdbcDataSources();
std::vector<CString> OdbcDrivers();
