#pragma once
// Genuine Access files (Jet 3, Jet 4, ACE), read-only through libmdb: the tables are read
// into an in-memory copy when the connection opens; the connection reports read-only mode.

#include "platform/data/MemoryCopyEngine.h"

class CMdbEngine : public CMemoryCopyEngine {
public:
    CMdbEngine(const CString& path, const CString& connectString, Errors& errors);
};

// TRUE when the file starts like a Jet or ACE database.
bool IsAccessFile(const CString& path);
