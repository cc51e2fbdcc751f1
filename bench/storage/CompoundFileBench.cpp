// Writing and reading back a 50 MB compound file of 500 streams (100 bytes to 1 MB),
// against the same bytes in a plain file and against libgsf doing the same work.
// Writes include fsync. Files go to the system's temporary folder, or VELLINO_BENCH_DIR.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/StructuredStorage.h"

namespace {

constexpr std::size_t kStreams = 500;
constexpr std::size_t kTotal = 50u << 20;

// names[i] belongs to streams[i]; largest is the size of the biggest stream, enough for one read
// buffer to serve them all.
struct Workload {
    std::vector<std::string> names;
    std::vector<std::vector<BYTE>> streams;
    std::size_t largest = 0;
};

// Sizes spread evenly on a log scale from 100 bytes to 1 MB, scaled to 50 MB in all.
const Workload& TheWorkload() {
    // Made once, on the first call, which each benchmark makes before its loop, so the generation
    // is not timed.
    static const Workload w = [] {
        Workload made;
        std::vector<double> raw;
        double sum = 0;
        for (std::size_t i = 0; i < kStreams; ++i) {
            // Multiples of the golden ratio's fraction, taken modulo 1, fill the range 0 to 1
            // evenly without random numbers, and neighbours differ: 0, 0.618, 0.236, 0.854.
            const double f = std::fmod(i * 0.6180339887, 1.0);
            // f = 0 gives 100 bytes, 0.5 gives 10 000, and values near 1 approach 1 000 000.
            raw.push_back(100.0 * std::pow(10.0, 4.0 * f));
            sum += raw.back();
        }
        unsigned state = 7;
        for (std::size_t i = 0; i < kStreams; ++i) {
            // Scaling can push a small stream below 100 bytes, so the limits are applied after it.
            // Clamping and rounding down can shift the total slightly, so Count adds up the real
            // sizes.
            const auto size =
                static_cast<std::size_t>(std::clamp(raw[i] * kTotal / sum, 100.0, 1048576.0));
            std::vector<BYTE> bytes(size);
            // A linear congruential generator with a fixed seed gives the same bytes on each run.
            // Its low bits repeat with short periods, so the top byte is used; state runs on from
            // one stream to the next.
            for (BYTE& b : bytes)
                b = static_cast<BYTE>((state = state * 1103515245u + 12345u) >> 24);
            made.largest = std::max(made.largest, size);
            made.names.push_back(std::string(1, 's').append(std::to_string(i)));
            made.streams.push_back(std::move(bytes));
        }
        return made;
    }();
    return w;
}

std::filesystem::path BenchFolder() {
    const char* dir = std::getenv("VELLINO_BENCH_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

// The 50 MB files go when the program ends.
struct CBenchFiles {
    ~CBenchFiles() {
        // With an error code, a failed removal is ignored rather than thrown from a destructor.
        std::error_code ec;
        for (const char* name : {"bench-ours.cfb", "bench-plain.bin", "bench-gsf.cfb"})
            std::filesystem::remove(BenchFolder() / name, ec);
    }
};

std::string BenchFile(const char* name) {
    // The first call creates the one cleaner, whose destructor runs at program exit. The files
    // therefore outlive the benchmark that wrote them, and the read benchmarks can open them.
    static const CBenchFiles files;
    return (BenchFolder() / name).string();
}

bool SyncPath(const std::string& path) {
    // Read-only access is enough for fsync and also works for a folder, which cannot be opened for
    // writing.
    const int fd = open(path.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    return synced;
}

void Count(benchmark::State& state) {
    std::size_t bytes = 0;
    for (const auto& s : TheWorkload().streams)
        bytes += s.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WriteCompoundFile(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const CString path = CString::FromUTF8(BenchFile("bench-ours.cfb"));
    for (auto _ : state) {
        IStoragePtr root;
        if (StgCreateDocfile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root) !=
            StgResult::Ok) {
            state.SkipWithError("cannot create");
            return;
        }
        for (std::size_t i = 0; i < w.streams.size(); ++i) {
            IStreamPtr stream;
            root->CreateStream(w.names[i], STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                               &stream);
            stream->Write(w.streams[i].data(), static_cast<DWORD>(w.streams[i].size()), nullptr);
        }
        // Release is called by hand for its result, so a failure at this last step marks the run
        // as failed.
        if (root->Release() != StgResult::Ok)
            state.SkipWithError("cannot write");
    }
    Count(state);
}

void BM_ReadCompoundFile(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const CString path = CString::FromUTF8(BenchFile("bench-ours.cfb"));
    // Allocated once for the largest stream, so the loop times no allocation of this buffer; it
    // relies on the file holding this same workload.
    std::vector<BYTE> buffer(w.largest);
    for (auto _ : state) {
        IStoragePtr root;
        if (StgOpenStorage(path, STGM_READ | STGM_SHARE_EXCLUSIVE, &root) != StgResult::Ok) {
            state.SkipWithError("run the write benchmark first");
            return;
        }
        for (const std::string& name : w.names) {
            IStreamPtr stream;
            root->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
            STATSTG stat;
            stream->Stat(&stat);
            DWORD read = 0;
            stream->Read(buffer.data(), static_cast<DWORD>(stat.cbSize), &read);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    Count(state);
}

void BM_WritePlainFile(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const std::string path = BenchFile("bench-plain.bin");
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0;
        // After the first failure, ok short-circuits the remaining writes; a partial write counts
        // as a failure too.
        for (const auto& s : w.streams)
            ok = ok && write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size());
        ok = ok && fsync(fd) == 0;
        if (fd >= 0 && close(fd) != 0)
            ok = false;
        if (!ok)
            state.SkipWithError("cannot write");
    }
    Count(state);
}

void BM_ReadPlainFile(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const std::string path = BenchFile("bench-plain.bin");
    std::vector<BYTE> buffer(w.largest);
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        // A plain file has no directory, so the stream lengths and their order must match those of
        // the write.
        for (const auto& s : w.streams) {
            if (read(fd, buffer.data(), s.size()) != static_cast<ssize_t>(s.size()))
                state.SkipWithError("short read");
            benchmark::DoNotOptimize(buffer.data());
        }
        close(fd);
    }
    Count(state);
}

void BM_WriteGsf(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const std::string path = BenchFile("bench-gsf.cfb");
    for (auto _ : state) {
        GError* error = nullptr;
        GsfOutput* output = gsf_output_stdio_new(path.c_str(), &error);
        if (!output) {
            state.SkipWithError("cannot create");
            return;
        }
        GsfOutfile* ole = gsf_outfile_msole_new(output);
        // The container holds its own reference to the output, so this one can go at once.
        g_object_unref(output);
        for (std::size_t i = 0; i < w.streams.size(); ++i) {
            GsfOutput* child = gsf_outfile_new_child(ole, w.names[i].c_str(), FALSE);
            gsf_output_write(child, w.streams[i].size(), w.streams[i].data());
            // A child is closed before its reference goes, and the container after its children,
            // since closing it completes the file.
            gsf_output_close(child);
            g_object_unref(child);
        }
        gsf_output_close(GSF_OUTPUT(ole));
        g_object_unref(ole);
        // libgsf saves through a temporary file and a rename but syncs neither: the same
        // durability as ours costs it a sync of the file and of its folder.
        if (!SyncPath(path) || !SyncPath(std::filesystem::path(path).parent_path().string())) {
            state.SkipWithError("cannot sync");
        }
    }
    Count(state);
}

void BM_ReadGsf(benchmark::State& state) {
    const Workload& w = TheWorkload();
    const std::string path = BenchFile("bench-gsf.cfb");
    std::vector<BYTE> buffer(w.largest);
    for (auto _ : state) {
        GError* error = nullptr;
        GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
        // A failed open leaves ole null as well, so the single test below covers both steps. The
        // input can be unreferenced first because the container keeps its own reference.
        GsfInfile* ole = input ? gsf_infile_msole_new(input, &error) : nullptr;
        if (input)
            g_object_unref(input);
        if (!ole) {
            state.SkipWithError("run the write benchmark first");
            return;
        }
        for (const std::string& name : w.names) {
            GsfInput* child = gsf_infile_child_by_name(ole, name.c_str());
            // Passing a buffer makes libgsf copy the data into it, as the other read benchmarks
            // do, instead of returning a pointer to its own memory.
            gsf_input_read(child, gsf_input_size(child), buffer.data());
            benchmark::DoNotOptimize(buffer.data());
            g_object_unref(child);
        }
        g_object_unref(ole);
    }
    Count(state);
}

// The comma expression runs gsf_init while globals are initialised, before main can start a
// benchmark.
const bool kGsfReady = (gsf_init(), true);

}  // namespace

// Benchmarks run in the order they are registered, so the writes come first and leave the files
// that the reads open. Real time is measured because waiting for the disk in fsync uses almost no
// CPU time.
BENCHMARK(BM_WriteCompoundFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WritePlainFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteGsf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadCompoundFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadPlainFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadGsf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
