#pragma once
// A storage of a compound file, shaped like COM's IStorage. Elements opened from it are
// exclusive: an element that is open cannot be opened again, replaced or destroyed.
// The file's tree lives in memory (the bytes of large streams are read from the file when
// first used); only the root writes the file, on Commit and on Release.

#include <memory>
#include <vector>

#include "platform/storage/IStream.h"
#include "platform/storage/StorageTypes.h"

class IStorage;
using IStoragePtr = std::unique_ptr<IStorage>;

class IStorage {
public:
    // A root not released yet is released by its destructor; call Release to learn
    // whether the file was written.
    virtual ~IStorage() = default;

    // With STGM_CREATE an existing element of the name is replaced; without it an
    // existing element gives FileAlreadyExists.
    virtual StgResult CreateStream(const CString& name, DWORD mode, IStreamPtr* stream) = 0;
    virtual StgResult OpenStream(const CString& name, DWORD mode, IStreamPtr* stream) = 0;
    virtual StgResult CreateStorage(const CString& name, DWORD mode, IStoragePtr* storage) = 0;
    virtual StgResult OpenStorage(const CString& name, DWORD mode, IStoragePtr* storage) = 0;
    virtual StgResult DestroyElement(const CString& name) = 0;
    virtual StgResult EnumElements(std::vector<STATSTG>* elements) = 0;
    virtual StgResult Stat(STATSTG* stat) = 0;

    // Root opened for writing: writes the file atomically when anything changed. A failure
    // leaves the file as it was. Other storages: nothing to do.
    virtual StgResult Commit() = 0;
    // Commits a root opened for writing and closes it; every element opened from the file
    // is reverted afterwards. Other storages: closes this handle.
    virtual StgResult Release() = 0;
    // Root: closes without writing, so that a half-built file never replaces the old one;
    // every element opened from the file is reverted. Other storages: closes this handle.
    virtual StgResult Abandon() = 0;
};
