// Encoding and drawing barcodes at 300 dpi, and loading the bound values of a card's
// objects for one record from a SQLite table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "objects/DynamicText.h"
#include "objects/StaticBarCode.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr int Dpi = 300;
constexpr int Columns = 20;
constexpr int Rows = 2000;

// Encodes the barcode and prints it into a 300-dpi picture of its box.
void EncodeAndDraw(benchmark::State& state, BYTE symbology, const CString& text, CRect box) {
    CStaticBarCode barcode;
    barcode.m_bySymbology = symbology;
    barcode.m_nPdfRows = 0;
    barcode.m_nPdfColumns = 8;
    barcode.m_nNarrowWidth = 2;
    barcode.m_nWideWidth = 5;
    barcode.SetTextAndSpan(text, 0);
    barcode.SetRect(box, 1);
    // The box is in units of 1/254 inch and has to start at 0,0, since only its right and bottom
    // edges give the size: 500 x 150 becomes 590 x 177 pixels.
    CPixelBuffer picture(box.right * Dpi / 254, box.bottom * Dpi / 254);
    CImageDC dc(picture, Dpi);
    dc.m_bPrinting = TRUE;
    // The extents below map 254 logical units to 300 pixels, one inch on both axes. GDI ignores
    // extents in its fixed mapping modes, so the mode is set first.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(Dpi, Dpi);
    for (auto _ : state) {
        // Update stays inside the loop, so each pass times it together with the printing.
        barcode.Update();
        barcode.OnPrint(&dc, nullptr);
        benchmark::DoNotOptimize(picture.Bits());
    }
    // Tested once after the loop, outside the timing.
    if (!barcode.m_image.m_bLoaded)
        state.SkipWithError("the barcode did not encode");
}

void BM_Code128(benchmark::State& state) {
    EncodeAndDraw(state, 3, "VELLINO-0123456789", CRect(0, 0, 500, 150));
}
BENCHMARK(BM_Code128)->Unit(benchmark::kMillisecond);

void BM_Pdf417Of200Characters(benchmark::State& state) {
    std::string text;
    // Pieces are 15 characters up to i = 9 and 16 after that, so the loop stops at 214 characters
    // after 14 pieces, and resize cuts the text to exactly 200.
    for (int i = 0; text.size() < 200; ++i)
        text += "Card holder " + std::to_string(i) + "; ";
    text.resize(200);
    EncodeAndDraw(state, 14, CString(text), CRect(0, 0, 600, 300));
}
BENCHMARK(BM_Pdf417Of200Characters)->Unit(benchmark::kMillisecond);

// A table of 20 text columns, and one dynamic text bound to each.
class CBoundCard {
public:
    CBoundCard() : m_connection(std::make_shared<Connection>()) {
        const auto folder = std::filesystem::temp_directory_path() / "vellino-bench-texts";
        std::filesystem::create_directories(folder);
        const CString path = CString::FromUTF8((folder / "cards.mdb").string());
        std::filesystem::remove(folder / "cards.mdb");
        CreateEmptySqliteDatabase(path);
        m_connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                           CConnectionString::QuoteValue(path));
        CString create = "CREATE TABLE cards (id INTEGER PRIMARY KEY";
        CString insert = "INSERT INTO cards (";
        CString marks;
        // The three lists grow in step so that names and marks pair up; two columns would give
        // "INSERT INTO cards (c0, c1" and "?, ?", closed when the statements are run.
        for (int c = 0; c < Columns; ++c) {
            create += CString::Format(", c%d TEXT", c);
            insert += CString::Format("%sc%d", c ? ", " : "", c);
            marks += c ? ", ?" : "?";
        }
        m_connection->Execute(create + ")");
        // One transaction covers the 2 000 inserts; without it SQLite would commit after each one
        // and the setup would be far slower.
        m_connection->Execute("BEGIN");
        for (int r = 0; r < Rows; ++r) {
            Parameters_t values;
            for (int c = 0; c < Columns; ++c)
                values.emplace_back(CString::Format("value %d of row %d", c, r));
            m_connection->Execute(insert + ") VALUES (" + marks + ")", values, nullptr, adCmdText);
        }
        m_connection->Execute("COMMIT");
        m_records = std::make_shared<Recordset>();
        // Ordering by id makes a record's position equal its row number r.
        m_records->Open(_variant_t("SELECT * FROM cards ORDER BY id"), m_connection);
        for (int c = 0; c < Columns; ++c) {
            auto text = std::make_unique<CDynamicText>();
            text->m_strFieldName = CString::Format("c%d", c);
            text->SetDrawMode(DrawModeProduction);
            m_objects.push_back(std::move(text));
        }
    }

    _RecordsetPtr m_records;
    std::vector<std::unique_ptr<CDynamicText>> m_objects;

private:
    _ConnectionPtr m_connection;
};

void BM_LoadBoundValuesOf20Objects(benchmark::State& state) {
    // The table is rebuilt on each call of this function, before the timed loop starts.
    CBoundCard card;
    int record = 0;
    for (auto _ : state) {
        // 37 shares no factor with 2 000, so the steps visit every row before any repeats: 37, 74,
        // up to 1998, then 35.
        record = (record + 37) % Rows;
        // Move counts from the current record, so going back to the first makes it land on the
        // absolute position.
        card.m_records->MoveFirst();
        card.m_records->Move(record);
        for (auto& text : card.m_objects) {
            text->LoadFiled(card.m_records, record, 0);
            text->SetCurDrawField(record);
        }
    }
    if (card.m_objects.front()->m_strDisplay.empty())
        state.SkipWithError("no value was loaded");
}
BENCHMARK(BM_LoadBoundValuesOf20Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
