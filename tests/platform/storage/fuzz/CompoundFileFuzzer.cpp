// Feeds arbitrary bytes to the compound-file reader: open, walk every storage, read every
// stream forwards. A file that opens is also written back and must read back the same.
// Any crash, hang, leak, oversized allocation or changed round trip is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/storage/FileOperations.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/storage/UnsyncedFileOperations.h"

namespace {

// The reader reads files: each input goes to one file of this process, removed at exit.
struct CInputFile {
    std::string path = "/tmp/storage-fuzz-" + std::to_string(getpid()) + ".cfb";
    ~CInputFile() { unlink(path.c_str()); }
};

const CString& InputPath() {
    static const CInputFile file;
    static const CString path = CString::FromUTF8(file.path);
    return path;
}

// Appends each element's name, kind and a hash of its bytes to digest.
void Walk(IStorage& storage, std::string& digest) {
    std::vector<STATSTG> elements;
    if (storage.EnumElements(&elements) != StgResult::Ok)
        return;
    for (const STATSTG& e : elements) {
        digest += e.pwcsName.utf8_string() + (e.type == STGTY_STREAM ? "=" : "/");
        if (e.type == STGTY_STREAM) {
            IStreamPtr stream;
            if (storage.OpenStream(e.pwcsName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) !=
                StgResult::Ok)
                continue;
            std::uint64_t hash = 14695981039346656037ull;
            char buffer[4096];
            DWORD read = 0;
            while (stream->Read(buffer, sizeof buffer, &read) == StgResult::Ok && read > 0) {
                for (DWORD i = 0; i < read; ++i)
                    hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
            }
            digest += std::to_string(hash) + ";";
            continue;
        }
        IStoragePtr child;
        if (storage.OpenStorage(e.pwcsName, STGM_READ | STGM_SHARE_EXCLUSIVE, &child) ==
            StgResult::Ok) {
            Walk(*child, digest);
        }
        digest += "..";
    }
}

bool Read(std::string& digest) {
    IStoragePtr root;
    if (StgOpenStorage(InputPath(), STGM_READ | STGM_SHARE_EXCLUSIVE, &root) != StgResult::Ok)
        return false;
    Walk(*root, digest);
    return root->Release() == StgResult::Ok;
}

// Opens the file for writing and saves it unchanged: a stream is made and destroyed again.
void Rewrite() {
    static CUnsyncedFileOperations unsynced;
    static CFileOperationsScope scope(unsynced);
    IStoragePtr root;
    if (StgOpenStorage(InputPath(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root) != StgResult::Ok)
        std::abort();
    IStreamPtr stream;
    if (root->CreateStream("fuzz", STGM_WRITE | STGM_SHARE_EXCLUSIVE, &stream) != StgResult::Ok)
        return;
    stream.reset();
    if (root->DestroyElement("fuzz") != StgResult::Ok || root->Release() != StgResult::Ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(InputPath().utf8_string().c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        return 0;
    std::string before;
    if (!Read(before))
        return 0;
    Rewrite();
    std::string after;
    if (!Read(after) || after != before)
        std::abort();
    return 0;
}
