#pragma once
// What unixODBC knows: the data sources and the drivers registered with it.

#include <optional>
#include <vector>

#include "platform/core/CString.h"

std::vector<CString> OdbcDataSources();
std::vector<CString> OdbcDrivers();
// The library file of a registered driver (empty when its entry names none); none when
// no driver of that name, without regard to case, is registered.
std::optional<CString> OdbcDriverLibrary(const CString& driver);
// The driver a registered data source uses; none when no such data source is registered.
std::optional<CString> OdbcDataSourceDriver(const CString& dataSource);
