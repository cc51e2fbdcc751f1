// Feeds arbitrary bytes to the compound-file reader: open, walk every storage, read every
// stream forwards. Any crash, hang, leak or oversized allocation is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/storage/StructuredStorage.h"

namespace {

// The reader reads files: each input goes to one file of this process, removed at exit.
struct CInputFile {
    std::string path = "/tmp/storage-fuzz-" + std::to_string(getpid()) + ".cfb";
    ~CInputFile() { unlink(path.c_str()); }
};

const std::string& InputPath() {
    static const CInputFile file;
    return file.path;
}

void ReadStream(IStorage& storage, const CString& name) {
    IStreamPtr stream;
    if (storage.OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) != StgResult::Ok)
        return;
    STATSTG stat;
    stream->Stat(&stat);
    char buffer[4096];
    DWORD read = 0;
    while (stream->Read(buffer, sizeof buffer, &read) == StgResult::Ok && read > 0) {
    }
}

void Walk(IStorage& storage) {
    std::vector<STATSTG> elements;
    if (storage.EnumElements(&elements) != StgResult::Ok)
        return;
    for (const STATSTG& e : elements) {
        if (e.type == STGTY_STREAM) {
            ReadStream(storage, e.pwcsName);
            continue;
        }
        IStoragePtr child;
        if (storage.OpenStorage(e.pwcsName, STGM_READ | STGM_SHARE_EXCLUSIVE, &child) ==
            StgResult::Ok)
            Walk(*child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        return 0;
    IStoragePtr root;
    if (StgOpenStorage(CString::FromUTF8(InputPath()), STGM_READ | STGM_SHARE_EXCLUSIVE, &root) ==
        StgResult::Ok) {
        Walk(*root);
        root->Release();
    }
    return 0;
}
