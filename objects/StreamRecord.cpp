/*
 * Moves whole blocks of bytes between memory and storage streams. Writing hands over a finished
 * record in one call, reading sizes its buffer from the length the stream reports, and a transfer
 * shorter than asked counts as a failure.
 */
#include "objects/StreamRecord.h"

#include <cstdint>
#include <limits>

BOOL WriteStreamBytes(IStream* stream, const void* data, std::size_t size) {
    if (!stream || size > std::numeric_limits<DWORD>::max())
        return FALSE;
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(size);
    return stream->Write(data, count, &written) == StgResult::Ok && written == count;
}

BOOL WriteStreamRecord(IStream* stream, const CRecordWriter& record) {
    return WriteStreamBytes(stream, record.Bytes().data(), record.Size());
}

BOOL ReadStreamBytes(IStream* stream, std::string& bytes) {
    STATSTG stat;
    if (!stream || stream->Stat(&stat) != StgResult::Ok ||
        stat.cbSize > std::numeric_limits<DWORD>::max())
        return FALSE;
    bytes.assign(static_cast<std::size_t>(stat.cbSize), '\0');
    DWORD read = 0;
    if (stream->Read(bytes.data(), static_cast<DWORD>(bytes.size()), &read) != StgResult::Ok)
        return FALSE;
    // After a short read the buffer keeps just the bytes that came, though the result is FALSE.
    bytes.resize(read);
    return read == stat.cbSize;
}

// A string that moved the reader by four bytes or fewer is refused even when ReadString succeeds,
// and text then keeps its former value.
BOOL ReadRecordText(CRecordReader& in, CString& text) {
    const std::size_t start = in.Position();
    CString read;
    if (!in.ReadString(read) || in.Position() - start <= sizeof(std::int32_t))
        return FALSE;
    text = read;
    return TRUE;
}

BOOL ReadStorageStream(IStorage* storage, const CString& name, std::string& bytes) {
    IStreamPtr stream;
    return storage &&
           storage->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) == StgResult::Ok &&
           ReadStreamBytes(stream.get(), bytes);
}
