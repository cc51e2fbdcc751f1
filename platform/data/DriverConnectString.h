#pragma once
// The string handed to unixODBC for a connection string that may come from a document.
// It is read by the driver manager's own rules and refused unless it names a registered
// driver or a data source and sets only what a card document's connection uses; the
// driver gets those attributes alone, written so that it finds no attribute the driver
// manager did not. Internal to platform/data.

#include "platform/core/CString.h"
#include "platform/data/Errors.h"

CString DriverConnectString(const CString& connect, Errors& errors);
