// Text and record reading, the inner loop of opening documents and undo snapshots.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/GbkCodec.h"
#include "platform/core/RecordReader.h"
#include "platform/core/RecordWriter.h"

namespace {

// Mixes both widths of GBK: 7 Chinese characters of two bytes and 25 ASCII characters of one make
// 39 bytes.
const CString kText = wxString::FromUTF8("姓名 Name 身份证号码 110101199001011234");

void BM_GbkEncode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkEncode(kText));
}
BENCHMARK(BM_GbkEncode);

void BM_GbkDecode(benchmark::State& state) {
    // Encoded once outside the loop, so that only decoding is timed.
    const std::string bytes = GbkEncode(kText);
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkDecode(bytes));
}
BENCHMARK(BM_GbkDecode);

// A side of 200 object records: rectangle, colour, font and two strings each.
void BM_ReadObjectRecords(benchmark::State& state) {
    CRecordWriter w;
    for (int i = 0; i < 200; ++i) {
        for (std::int32_t v : {10, 20, 300, 400, 0x00FF00})
            w.Write(v);
        w.Write(LOGFONTA{});
        w.WriteString(kText);
        w.WriteString("field");
    }
    for (auto _ : state) {
        // A new reader starts each round at the first byte. The reads below must keep the order of
        // the writes above, five integers, a font and two strings, because each one begins where
        // the last ended.
        CRecordReader r(w.Bytes().data(), w.Size());
        std::int32_t v = 0;
        LOGFONTA lf{};
        CString a, b;
        for (int i = 0; i < 200; ++i) {
            for (int k = 0; k < 5; ++k)
                r.Read(v);
            r.Read(lf);
            r.ReadString(a);
            r.ReadString(b);
        }
        benchmark::DoNotOptimize(a);
    }
    // Each iteration reads the whole buffer, so the total is iterations times its size; the
    // library turns it into a rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.Size()));
}
BENCHMARK(BM_ReadObjectRecords);

}  // namespace
