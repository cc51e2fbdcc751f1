#pragma once
// Opening and creating compound files, shaped like COM's free functions. Paths and names
// are Unicode. The file is read whole into memory; nothing is written to it in place
// (see IStorage::Commit and Release).

#include "platform/storage/IStorage.h"

// STGM_CREATE replaces an existing file (when it is committed); without it an existing
// file gives FileAlreadyExists. The access must include writing.
StgResult StgCreateDocfile(const CString& path, DWORD mode, IStoragePtr* storage);

// STGM_READ, or STGM_READWRITE / STGM_WRITE to change the file.
StgResult StgOpenStorage(const CString& path, DWORD mode, IStoragePtr* storage);

// Ok when the file begins as a compound file does, False when it does not.
StgResult StgIsStorageFile(const CString& path);
