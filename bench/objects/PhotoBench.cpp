// Loading and drawing the photo of 1 000 successive records: a 600 x 800 JPEG in a
// picture column of a SQLite database, drawn on a card at screen size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "common/database/DbConnectManager.h"
#include "objects/DynamicImage.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr int RecordCount = 1000;
// Record r holds photo r % 8, so records 1 and 9 share the same bytes and only eight pictures have
// to be encoded.
constexpr int PhotoVariants = 8;

// A portrait-like picture: smooth shading with some grain, as a camera gives.
std::vector<BYTE> PhotoBytes(unsigned seed) {
    CPixelBuffer pixels(600, 800);
    std::mt19937 random(seed);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 600; ++x) {
            // One grain value of 0 to 23 goes into all three channels, so it changes brightness
            // more than hue. The masks wrap the sum: at x = 599 the red ramp is 254, and grain 23
            // makes 277, which becomes 21.
            const int grain = static_cast<int>(random() % 24);
            pixels.SetPixel(x, y,
                            RGB((x * 255 / 600 + grain) & 0xFF, (y * 255 / 800 + grain) & 0xFF,
                                (seed * 40 + grain) & 0xFF));
        }
    std::vector<BYTE> bytes;
    EncodePicture(pixels, PictureFormat::Jpeg, bytes);
    return bytes;
}

class PhotoTable {
public:
    PhotoTable() {
        m_path = std::filesystem::temp_directory_path() / "vellino-bench-photos.mdb";
        // A file left by an interrupted run could already hold a Persons table, so it goes before
        // the new database is created.
        std::filesystem::remove(m_path);
        const CString path = CString::FromUTF8(m_path.string());
        CreateEmptySqliteDatabase(path);
        m_connection = std::make_shared<Connection>();
        m_connection->Open(CDbConnectManager::ConnectStringFor(DbKindAccess, path));
        m_connection->Execute(
            "CREATE TABLE Persons (ID INTEGER PRIMARY KEY AUTOINCREMENT, Photo LONGBINARY)",
            nullptr, adExecuteNoRecords);
        auto rs = Open();
        for (int r = 0; r < RecordCount; ++r) {
            // The first eight passes each add the photo they are about to store, so the index
            // below is in range from r = 0 on.
            if (r < PhotoVariants)
                m_photos.push_back(PhotoBytes(static_cast<unsigned>(r)));
            rs->AddNew();
            rs->PutCollect("Photo", _variant_t(m_photos[r % PhotoVariants]));
            rs->Update();
        }
    }
    ~PhotoTable() {
        // The connection is closed before its file is removed.
        m_connection->Close();
        std::filesystem::remove(m_path);
    }
    _RecordsetPtr Open() {
        auto rs = std::make_shared<Recordset>();
        rs->Open("Persons", m_connection, adOpenKeyset, adLockOptimistic, adCmdTable);
        return rs;
    }
    std::size_t PhotoSize() const { return m_photos.front().size(); }

private:
    std::filesystem::path m_path;
    _ConnectionPtr m_connection;
    std::vector<std::vector<BYTE>> m_photos;
};

void BM_LoadAndDrawRecordPhotos(benchmark::State& state) {
    // Built on the first call and kept until the program ends, so the three repetitions share one
    // table and its setup stays outside the timed loop.
    static PhotoTable table;
    auto rs = table.Open();
    CDynamicImage image;
    image.m_strFieldName = "Photo";
    image.m_nFieldType = rs->GetFields()->GetItem("Photo")->GetType();
    image.SetRect(CRect(40, 40, 290, 360), 0);
    image.SetDrawMode(DrawModeProduction);
    CImageDC dc(856, 540);
    int record = 0;
    rs->MoveFirst();
    for (auto _ : state) {
        if (record == RecordCount) {
            record = 0;
            rs->MoveFirst();
        }
        // The order matters: the record is loaded, then selected for drawing, and only after both
        // succeed is the current image dereferenced.
        if (image.LoadFiled(rs, record, 0) != 1 || !image.SetCurDrawField(record) ||
            !image.GetCurrentImage()->m_image.m_bLoaded) {
            state.SkipWithError("the photo did not load");
            break;
        }
        image.OnDraw(&dc);
        rs->MoveNext();
        ++record;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["jpeg_bytes"] = static_cast<double>(table.PhotoSize());
}

// A fixed count of 1 000 iterations makes each repetition one pass over the table.
BENCHMARK(BM_LoadAndDrawRecordPhotos)
    ->Iterations(RecordCount)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
