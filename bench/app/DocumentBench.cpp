// Saving and opening a card document of 200 objects holding 10 MB of pictures, and one
// undo snapshot of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/workspace/application/VellinoApp.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/StaticImage.h"
#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "platform/ui/ProfileStore.h"

namespace {

constexpr int kObjects = 200;
constexpr int kPictures = 20;
constexpr int kPictureSide = 418;  // 24-bit pixels: about 512 KB a picture

// Writes the value's bytes in the machine's own order, which fits the little-endian bitmap format
// on a little-endian machine. Callers name T because it sets the width of the field.
template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// An uncompressed bitmap of noise, so that no codec makes it smaller.
void WriteNoiseBitmap(const std::string& path, unsigned seed) {
    // Bitmap rows are padded to a multiple of 4 bytes: 418 * 3 = 1254 becomes 1256, and 418 rows
    // make 525008 bytes.
    const std::uint32_t row = (kPictureSide * 3 + 3) & ~3u;
    const std::uint32_t pixels = row * kPictureSide;
    std::ofstream out(path, std::ios::binary);
    out.write("BM", 2);
    // The file size: 14 bytes of file header, 40 of info header, then the pixels, 525062 in all.
    Put<std::uint32_t>(out, 54 + pixels);
    Put<std::uint32_t>(out, 0);
    Put<std::uint32_t>(out, 54);
    Put<std::uint32_t>(out, 40);
    Put<std::int32_t>(out, kPictureSide);
    // A positive height means that the rows are stored from the bottom up.
    Put<std::int32_t>(out, kPictureSide);
    Put<std::uint16_t>(out, 1);
    Put<std::uint16_t>(out, 24);
    // Six zero fields fill the info header up to its 40 bytes; the first of them, compression,
    // marks the pixels as uncompressed.
    for (int i = 0; i < 6; ++i)
        Put<std::uint32_t>(out, 0);
    // Seeding with the picture's index gives different pictures that are the same on every run.
    std::mt19937 noise(seed);
    std::string bytes(pixels, '\0');
    for (char& b : bytes)
        b = static_cast<char>(noise());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct BenchDocument {
    BenchDocument() {
        char pattern[] = "/tmp/vellino-bench-XXXXXX";
        folder = mkdtemp(pattern);
        SetProfileStore(
            std::make_unique<CProfileStore>(CString::FromUTF8(folder), kRegistryKey, "Vellino"));
        SetSecretStore(std::make_unique<CFileSecretStore>(CString::FromUTF8(folder + "/s")));
        manager = std::make_unique<wxDocManager>();
        doc = std::make_unique<CVellinoDoc>();
        doc->OnNewDocument();
        for (int i = 0; i < kObjects; ++i) {
            const bool picture = i < kPictures;
            const BYTE kinds[] = {CardObjectRectangle, CardObjectStaticText};
            // Objects 0 to 19 are pictures; of the other 180, even indices are rectangles and odd
            // ones texts, 90 of each.
            const BYTE type = picture ? BYTE{CardObjectStaticImage} : kinds[i % 2];
            CBaseObject* object = doc->CreateCardObject(type, nullptr, nullptr);
            // Each object lies one unit further right and down than the last, so neighbours
            // overlap.
            object->SetRect(CRect(i, i, i + 100, i + 60), 1);
            if (picture) {
                const std::string file = folder + "/p" + std::to_string(i) + ".bmp";
                WriteNoiseBitmap(file, static_cast<unsigned>(i));
                // The cast rests on the type chosen above: only objects created as
                // CardObjectStaticImage come here.
                static_cast<CStaticImage*>(object)->LoadImageA(CString::FromUTF8(file));
            }
        }
        path = CString::FromUTF8(folder + "/card.qelmap");
        // Saved already here, so that BM_OpenDocument finds a file even when a filter leaves out
        // BM_SaveDocument.
        doc->SaveDocumentFile(path);
    }
    ~BenchDocument() {
        // The document must be gone before its folder is removed.
        doc.reset();
        std::filesystem::remove_all(folder);
    }

    // First member, so wx is up before the manager and the document are made and ends after them.
    wxInitializer wx;
    std::string folder;
    std::unique_ptr<wxDocManager> manager;
    std::unique_ptr<CVellinoDoc> doc;
    CString path;
};

BenchDocument& Document() {
    // Built once on first use; writing the pictures is therefore not part of any timing.
    static BenchDocument document;
    return document;
}

void BM_SaveDocument(benchmark::State& state) {
    BenchDocument& d = Document();
    for (auto _ : state)
        if (!d.doc->SaveDocumentFile(d.path))
            state.SkipWithError("save failed");
    // Read after the loop, so that asking for the file size is not timed.
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(d.path).GetValue());
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state) {
    BenchDocument& d = Document();
    for (auto _ : state) {
        // A new document in each iteration, so its construction and destruction are part of the
        // measured time.
        CVellinoDoc opened;
        if (!opened.ReadDocumentFile(d.path))
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state) {
    BenchDocument& d = Document();
    for (auto _ : state)
        if (!d.doc->m_undo.WriteSnapshot(d.doc->m_undo.SnapshotPath(0)))
            state.SkipWithError("snapshot failed");
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
