#pragma once
// Records in and out of compound-file streams. Every write is checked, and a stream is
// read whole (no more than it says it holds) before its record is parsed.

#include <string>

#include "platform/core/RecordReader.h"
#include "platform/core/RecordWriter.h"
#include "platform/storage/IStorage.h"

// FALSE unless every byte was written.
BOOL WriteStreamRecord(IStream* stream, const CRecordWriter& record);
BOOL WriteStreamBytes(IStream* stream, const void* data, std::size_t size);
// The stream's whole content; FALSE when it cannot be read.
BOOL ReadStreamBytes(IStream* stream, std::string& bytes);

// The whole content of the stream name of storage, opened for reading.
BOOL ReadStorageStream(IStorage* storage, const CString& name, std::string& bytes);

// A record string whose count holds at least its terminating NUL; a count of 0 is damage.
BOOL ReadRecordText(CRecordReader& in, CString& text);
