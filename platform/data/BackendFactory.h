#pragma once
// Chooses the back end from the connection string and, for a file, its first bytes.

#include <memory>

#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

std::unique_ptr<IDataEngine> OpenDataEngine(const CString& connect, const CString& user,
                                            const CString& password, bool readOnly, Errors& errors);
