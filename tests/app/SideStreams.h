#pragma once
// Reading and planting the streams of one side storage of a saved card document.

#include <gtest/gtest.h>

#include <string>

#include "objects/StreamRecord.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/objects/ObjectTestSupport.h"

// The bytes of stream name of side ("face" or "coin") of file, or "missing".
inline std::string SideStream(const std::string& file, const char* side, const CString& name) {
    constexpr DWORD kRead = STGM_SHARE_EXCLUSIVE | STGM_READ;
    IStoragePtr root, storage;
    std::string bytes;
    if (StgOpenStorage(CString::FromUTF8(file), kRead, &root) != StgResult::Ok ||
        root->OpenStorage(side, kRead, &storage) != StgResult::Ok ||
        !ReadStorageStream(storage.get(), name, bytes))
        return "missing";
    return bytes;
}

// Writes bytes as the whole stream name of side of file.
inline void PutSideStream(const std::string& file, const char* side, const CString& name,
                          const std::string& bytes) {
    constexpr DWORD kWrite = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    IStoragePtr root, storage;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), kWrite, &root), StgResult::Ok);
    ASSERT_EQ(root->OpenStorage(side, kWrite, &storage), StgResult::Ok);
    PutStream(storage.get(), name, bytes);
    storage.reset();
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

inline std::string FrontStream(const std::string& file, const CString& name) {
    return SideStream(file, "face", name);
}

inline void PutFrontStream(const std::string& file, const CString& name, const std::string& bytes) {
    PutSideStream(file, "face", name, bytes);
}
