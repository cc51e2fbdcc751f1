#pragma once
// Opening and creating compound files, shaped like COM's free functions. Paths and names
// are Unicode. The file is read whole into memory; nothing is written to it in place
// (see IStorage::Commit and Release).

#include "platform/storage/IStorage.h"

// STGM_CREATE replaces an existing file (when it is committed); without it an existing
// file gives FileAlreadyExists, and a read-only one AccessDenied. The access must include
// writing.
StgResult StgCreateDocfile(const CString& path, DWORD mode, IStoragePtr* storage);

// STGM_READ, or STGM_READWRITE / STGM_WRITE to change the file.
StgResult StgOpenStorage(const CString& path, DWORD mode, IStoragePtr* storage);

// True when path names a file that this process may not write or that has no write
// permission for anyone: such a file is never replaced, not even by a process that could.
bool IsReadOnlyFile(const CString& path);

// Ok when the file begins as a compound file does, False when it does not.
StgResult StgIsStorageFile(const CString& path);
