// Pictures of a 12-megapixel photo (4000 x 3000): the pixel operations of the image
// object, JPEG decoding and encoding beside libjpeg-turbo's own djpeg and cjpeg, and a
// 300-dpi card page of Chinese text and stretched pictures.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/imaging/ImageOper.h"
#include "platform/core/GbkCodec.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"

// POSIX leaves it to the program to declare this. Timed passes it on, so that the child runs with
// the same environment.
extern char** environ;

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth colour fields with fine noise, so that JPEG has real work to do.
const CPixelBuffer& Photo() {
    // Built on the first call and shared by the benchmarks from then on. The fixed seed makes the
    // picture the same in every run.
    static const CPixelBuffer photo = [] {
        CPixelBuffer p(kWidth, kHeight);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            BYTE* row = p.Row(y);
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so the noise runs from -8 to 7.
                const int noise = int(seed >> 28) - 8;
                // At x = 2000 the ramp is 2000 * 255 / 4000 = 127 before noise. Without the clamp,
                // a noise of -8 at the left edge would wrap to 248 in a byte.
                row[x * 4] = BYTE(std::clamp((x * 255) / kWidth + noise, 0, 255));
                row[x * 4 + 1] = BYTE(std::clamp((y * 255) / kHeight + noise, 0, 255));
                row[x * 4 + 2] =
                    BYTE(std::clamp(((x + y) * 255) / (kWidth + kHeight) + noise, 0, 255));
            }
        }
        return p;
    }();
    return photo;
}

const std::string& TempFolder() {
    static const std::string folder = [] {
        // mkdtemp writes the final name into this array, so it cannot be a string constant.
        char pattern[] = "/tmp/vellino-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

// Encodes the photo once, and also leaves it as photo.jpg in the temporary folder, where djpeg
// reads it.
const std::vector<BYTE>& PhotoJpeg() {
    static const std::vector<BYTE> jpeg = [] {
        std::vector<BYTE> bytes;
        EncodePicture(Photo(), PictureFormat::Jpeg, bytes);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // another program opens it.
        std::ofstream(TempFolder() + "/photo.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bytes;
    }();
    return jpeg;
}

const std::string& PhotoPpm() {
    static const std::string path = [] {
        const std::string p = TempFolder() + "/photo.ppm";
        std::ofstream out(p, std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        std::vector<char> row(std::size_t(kWidth) * 3);
        for (int y = 0; y < kHeight; ++y) {
            const BYTE* in = Photo().Row(y);
            for (int x = 0; x < kWidth; ++x) {
                // PPM wants red, green, blue, while the buffer has blue first in four bytes per
                // pixel; the fourth byte is dropped.
                row[x * 3] = char(in[x * 4 + 2]);
                row[x * 3 + 1] = char(in[x * 4 + 1]);
                row[x * 3 + 2] = char(in[x * 4]);
            }
            out.write(row.data(), std::streamsize(row.size()));
        }
        return p;
    }();
    return path;
}

// Runs a program and returns its wall time in seconds.
double Timed(std::vector<std::string> argv) {
    // These pointers refer to the strings of the by-value argv, which must stay alive and
    // unchanged until the program is spawned. The list has to end with a null pointer.
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // The time covers starting the process, its file reading and its exit, not the codec work
    // alone.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Loaded {
    CImageOper image;
    Loaded() {
        // Copy takes a pointer to a non-const buffer, so the shared const photo is first copied
        // into a local one. This is done once, before the timed loop.
        CPixelBuffer copy = Photo();
        image.Copy(&copy);
    }
};

void BM_AdustLightness(benchmark::State& state) {
    Loaded l;
    for (auto _ : state)
        l.image.AdustLightness(10);
}
BENCHMARK(BM_AdustLightness)->Unit(benchmark::kMillisecond);

void BM_AdustContrast(benchmark::State& state) {
    Loaded l;
    for (auto _ : state)
        l.image.AdustContrast(20);
}
BENCHMARK(BM_AdustContrast)->Unit(benchmark::kMillisecond);

void BM_AdustRGB(benchmark::State& state) {
    Loaded l;
    for (auto _ : state)
        l.image.AdustRGB(10, -5, 3);
}
BENCHMARK(BM_AdustRGB)->Unit(benchmark::kMillisecond);

void BM_Rotate90(benchmark::State& state) {
    Loaded l;
    for (auto _ : state)
        l.image.Rotate90();
}
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
    const std::vector<BYTE>& jpeg = PhotoJpeg();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePicture(jpeg));
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DjpegReference(benchmark::State& state) {
    // Called only for its side effect of writing photo.jpg, before the timing begins.
    PhotoJpeg();
    for (auto _ : state)
        state.SetIterationTime(
            Timed({"djpeg", "-outfile", "/dev/null", TempFolder() + "/photo.jpg"}));
}
BENCHMARK(BM_DjpegReference)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg(benchmark::State& state) {
    std::vector<BYTE> bytes;
    for (auto _ : state)
        EncodePicture(Photo(), PictureFormat::Jpeg, bytes);
}
BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);

void BM_CjpegReference(benchmark::State& state) {
    const std::string& ppm = PhotoPpm();
    // The measured wall time of the child is reported through SetIterationTime, which is why the
    // benchmark is registered with UseManualTime.
    for (auto _ : state)
        state.SetIterationTime(Timed({"cjpeg", "-quality", "75", "-outfile", "/dev/null", ppm}));
}
BENCHMARK(BM_CjpegReference)->UseManualTime()->Unit(benchmark::kMillisecond);

// A card at 300 dpi in card units (0.1 mm): 200 lines of Chinese text and 50 pictures.
void BM_CardPage300Dpi(benchmark::State& state) {
    // A card of 856 x 540 units at 300 dpi: 856 * 300 / 254 = 1011 pixels, and 540 * 300 / 254 =
    // 637.8, taken as 638.
    CPixelBuffer page(1011, 638);
    CImageDC dc(page, 300);
    dc.SetMapMode(MM_ANISOTROPIC);
    // 254 units of 0.1 mm are one inch, mapped to 300 pixels, so x = 508 falls on pixel 600.
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(300, 300);
    LOGFONTA lf{};
    // A negative height asks GDI for the character height rather than the cell height.
    lf.lfHeight = -29;
    const std::string face = GbkEncode(wxString::FromUTF8("宋体"));
    // The structure was zeroed, and copying at most LF_FACESIZE - 1 bytes leaves the closing zero
    // in place.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CPixelBuffer photo(286, 354);
    photo.Fill(RGB(200, 180, 160));
    const CString line = wxString::FromUTF8("姓名 张三 单位 北京市某某有限公司 编号 0012345");
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // Four columns of 50 lines: i = 199 starts at x = 610, y = 539. That box is one unit
            // high, and DT_NOCLIP lets the text run beyond it.
            CRect box(10 + (i % 4) * 200, (i / 4) * 11, 850, 540);
            dc.DrawText(line, &box, DT_LEFT | DT_NOCLIP);
        }
        // Each picture is shrunk from 286 x 354 pixels to 180 x 230 units, about 213 x 272 pixels.
        // The last ones pass the right edge of the page: i = 49 spans 735 to 915.
        for (int i = 0; i < 50; ++i)
            dc.StretchPicture(CRect(i * 15, 100, i * 15 + 180, 330), photo, photo.Rect());
    }
}
BENCHMARK(BM_CardPage300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must outlive the benchmarks, since they use wxWidgets strings and drawing.
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The files go first, because a folder can be removed only when empty. A file that no
    // benchmark made merely fails to be removed, which does no harm.
    std::remove((TempFolder() + "/photo.jpg").c_str());
    std::remove((TempFolder() + "/photo.ppm").c_str());
    std::remove(TempFolder().c_str());
    return 0;
}
