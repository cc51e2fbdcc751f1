// Drawing a card of 20 objects at 300 dpi, and saving and loading a side of 200 objects
// that carries five pictures of about 1 MB each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "objects/BackGround.h"
#include "objects/NoPrintArea.h"
#include "objects/SidePicturesAhead.h"
#include "objects/SimpleObj.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/storage/StructuredStorage.h"

namespace {

// The card in units of 0.1 mm, so 85.6 x 54.0 mm.
const CRect Card(0, 0, 856, 540);
constexpr DWORD RootWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

using ObjectList = std::vector<std::unique_ptr<CBaseObject>>;

// The folder has a fixed name, so later runs write over the same files instead of piling up new
// ones.
std::filesystem::path BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "vellino-bench-objects";
    std::filesystem::create_directories(folder);
    return folder;
}

// A noisy picture, which JPEG cannot squeeze: side x side pixels.
std::string NoisyPicture(const std::string& name, int side) {
    CPixelBuffer pixels(side, side);
    // The fixed seed gives the same pixels, and so the same amount of JPEG data, in every run.
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels.SetPixel(x, y, random() & 0xFFFFFF);
    const std::string path = (BenchFolder() / name).string();
    EncodePictureFile(pixels, PictureFormat::Jpeg, CString::FromUTF8(path));
    return path;
}

std::unique_ptr<CStaticText> Text(const char* utf8, int angle, CRect box) {
    auto text = std::make_unique<CStaticText>();
    text->SetTextAndSpan(CString::FromUTF8(utf8), 0);
    text->m_nRotation = angle;
    text->SetRect(box, 1);
    return text;
}

std::unique_ptr<CSimpleObj> Shape(BYTE type, CRect box) {
    auto shape = std::make_unique<CSimpleObj>();
    shape->m_byType = type;
    shape->m_bStartArrow = shape->m_bEndArrow = 1;
    shape->SetRect(box, 0);
    return shape;
}

// With keyed set, the picture is both transparent and round-cornered, so one flag selects between
// a plain picture and one with both effects.
std::unique_ptr<CStaticImage> Image(const std::string& path, CRect box, bool keyed) {
    auto image = std::make_unique<CStaticImage>();
    image->LoadImageA(CString::FromUTF8(path));
    image->SetRect(box, 0);
    image->m_bTransparent = keyed;
    image->m_bRoundCorner = keyed;
    return image;
}

// Background, 8 texts, 2 pictures, 7 shapes, 2 no-print areas.
ObjectList TwentyObjects() {
    // Written only once, although the benchmark library may call the benchmark function several
    // times while it looks for an iteration count.
    static const std::string photo = NoisyPicture("photo.jpg", 300);
    ObjectList list;
    // The background goes in first because the list is drawn in order, and the other objects
    // belong above it.
    auto bk = std::make_unique<CBackGround>();
    bk->SetRect(Card, 0);
    list.push_back(std::move(bk));
    // Each angle is used twice. As both choices follow i, the Chinese texts stand at 0 and 180
    // degrees and the Latin ones at 90 and 270.
    const int angles[] = {0, 90, 180, 270};
    for (int i = 0; i < 8; ++i)
        list.push_back(Text(i % 2 ? "Latin text" : "中文文本", angles[i % 4],
                            CRect(20 + 60 * i, 20, 60 + 60 * i, 240)));
    list.push_back(Image(photo, CRect(560, 20, 840, 200), false));
    list.push_back(Image(photo, CRect(560, 220, 700, 320), true));
    const BYTE shapes[] = {CardObjectEllipse,      CardObjectRectangle,      CardObjectTriangle,
                           CardObjectVerticalLine, CardObjectHorizontalLine, CardObjectFallingLine,
                           CardObjectRisingLine};
    for (int i = 0; i < 7; ++i)
        list.push_back(Shape(shapes[i], CRect(20 + 75 * i, 300, 80 + 75 * i, 380)));
    for (int i = 0; i < 2; ++i) {
        auto area = std::make_unique<CNoPrintArea>();
        area->SetRect(CRect(100 + 300 * i, 420, 250 + 300 * i, 520), 0);
        list.push_back(std::move(area));
    }
    // Runs after the list is complete, so that every object, whatever its type, gets the same
    // canvas.
    for (auto& o : list)
        o->m_rcCanvas = Card;
    return list;
}

void BM_DrawCard300Dpi(benchmark::State& state) {
    ObjectList card = TwentyObjects();
    // Integer division cuts the fractions: 856 * 300 / 254 gives 1011 and 540 * 300 / 254 gives
    // 637 pixels.
    CPixelBuffer picture(Card.right * 300 / 254, Card.bottom * 300 / 254);
    for (auto _ : state) {
        // A new device context for each round, so its setup is part of the measured time; the
        // pixel buffer is kept between rounds.
        CImageDC dc(picture, 300);
        dc.m_bPrinting = TRUE;
        dc.SetMapMode(MM_ANISOTROPIC);
        // 254 units of 0.1 mm make one inch, shown on 300 pixels, so the objects keep their card
        // coordinates.
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        for (auto& o : card)
            o->OnPrint(&dc, nullptr);
        benchmark::DoNotOptimize(picture.Bits());
    }
    state.counters["objects"] = static_cast<double>(card.size());
}
BENCHMARK(BM_DrawCard300Dpi)->Unit(benchmark::kMillisecond);

// 195 texts and shapes and five pictures whose picture streams hold about 1 MB each.
ObjectList TwoHundredObjects() {
    // 1400 x 1400 pixels of noise give the large JPEG. All five pictures load this one file.
    static const std::string big = NoisyPicture("big.jpg", 1400);
    ObjectList list;
    for (int i = 0; i < 195; ++i) {
        // Odd indexes become texts and even ones rectangles: 97 texts and 98 shapes for i from 0
        // to 194.
        if (i % 2)
            list.push_back(Text("文本 text", 0, CRect(i, i, i + 100, i + 30)));
        else
            list.push_back(Shape(CardObjectRectangle, CRect(i, i, i + 50, i + 50)));
    }
    for (int i = 0; i < 5; ++i)
        list.push_back(Image(big, CRect(100 * i, 10, 100 * i + 90, 100), false));
    return list;
}

CString SidePath(const char* name) {
    return CString::FromUTF8((BenchFolder() / name).string());
}

// Saves every object into the side "face" of a new file and commits it.
void SaveSide(ObjectList& list, const CString& path) {
    // The side lives inside the root storage, so it is let go first and the root after it. Saving
    // also leaves each object with the stream name by which the loading benchmarks find it again.
    IStoragePtr root, side;
    StgCreateDocfile(path, STGM_CREATE | RootWrite, &root);
    root->CreateStorage("face", STGM_CREATE | RootWrite, &side);
    // One counter serves the whole side, so it is declared outside the loop and handed to each
    // object in turn.
    int counter = 0;
    for (auto& o : list)
        o->SaveToDoc(side.get(), counter, 0);
    side.reset();
    root->Release();
}

void BM_SaveSideNewPictures(benchmark::State& state) {
    ObjectList list = TwoHundredObjects();
    const CString path = SidePath("new.qelmap");
    for (auto _ : state) {
        state.PauseTiming();
        // Without a stream name a picture counts as new and is encoded again. The names set by the
        // previous round must therefore be cleared, outside the measured time.
        for (auto& o : list)
            o->m_strStreamName.clear();
        state.ResumeTiming();
        SaveSide(list, path);
    }
    // The size of the file left by the last round, so it is read after the loop.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path.utf8_string()));
}
BENCHMARK(BM_SaveSideNewPictures)->Unit(benchmark::kMillisecond);

// The usual save: the pictures are already in the document and are not encoded again.
void BM_SaveSideStoredPictures(benchmark::State& state) {
    ObjectList list = TwoHundredObjects();
    const CString path = SidePath("stored.qelmap");
    // This first save is setup: it creates the file and the stream names that the loading below
    // needs.
    SaveSide(list, path);
    IStoragePtr root, side;
    StgOpenStorage(path, RootWrite, &root);
    root->OpenStorage("face", RootWrite, &side);
    // Loads each object back from the very storage that the loop saves into, so that its picture
    // is already stored there.
    for (auto& o : list)
        o->LoadFromDoc(side.get(), o->m_strStreamName, 1.0f);
    for (auto _ : state) {
        // Starts at 200, past the objects that SaveSide counted from 0, and starts there again in
        // every round.
        int counter = static_cast<int>(list.size());
        for (auto& o : list)
            o->SaveToDoc(side.get(), counter, 0);
        // The commit is part of the measured save. The storages stay open throughout, so opening
        // them is not.
        root->Commit();
    }
    side.reset();
    root->Release();
}
BENCHMARK(BM_SaveSideStoredPictures)->Unit(benchmark::kMillisecond);

// Each round opens the file, reads all 200 objects into new ones and frees them again, all within
// the measured time.
void BM_LoadSide(benchmark::State& state) {
    ObjectList saved = TwoHundredObjects();
    const CString path = SidePath("load.qelmap");
    SaveSide(saved, path);
    for (auto _ : state) {
        IStoragePtr root, side;
        StgOpenStorage(path, STGM_READ | STGM_SHARE_EXCLUSIVE, &root);
        root->OpenStorage("face", STGM_READ | STGM_SHARE_EXCLUSIVE, &side);
        // Must exist before the first LoadFromDoc and last until the final one. Locals are
        // destroyed in reverse order, so the loaded objects go first, then this, and the side and
        // root storages last.
        const CSidePicturesAhead pictures(side.get());  // as the document reads a side
        ObjectList loaded;
        // The saved objects act as the index of the side: their type selects the class to create
        // and their stream name the data to read. The last branch may assume a shape, because
        // TwoHundredObjects makes only texts, pictures and rectangles.
        for (auto& o : saved) {
            std::unique_ptr<CBaseObject> copy;
            if (o->m_byType == CardObjectStaticText)
                copy = std::make_unique<CStaticText>();
            else if (o->m_byType == CardObjectStaticImage)
                copy = std::make_unique<CStaticImage>();
            else
                copy = std::make_unique<CSimpleObj>();
            copy->LoadFromDoc(side.get(), o->m_strStreamName, 1.0f);
            loaded.push_back(std::move(copy));
        }
        benchmark::DoNotOptimize(loaded.data());
    }
}
BENCHMARK(BM_LoadSide)->Unit(benchmark::kMillisecond);

}  // namespace
