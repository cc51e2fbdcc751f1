/*
 * Writes a text to a contact chip after the card is fed and before it is printed, and ejects the
 * card at the end. LoadFiled gathers column values by record number, SetCurPrintField picks the
 * record, OnPrint feeds, tests, writes and switches to print mode, and EndPrint ejects.
 * m_bContinuePrint holds the outcome for the caller, while m_bJobCancelled carries a cancel from
 * OnPrint to EndPrint. Device functions are looked up by name at run time, and one that is not
 * found counts as a failed step.
 */
#include "objects/ICCard.h"

#include <cstring>

#include "common/ProgramFolder.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/ui/PromptService.h"

namespace {

const char* const IcStreamName = "IC.ini";
const char* const CardPrinterPort = "LPT1:";
constexpr std::size_t MaxChipData = 255;  // the writers take the count as one byte
constexpr std::size_t ReplySize = 200;

// The texts keep their "/n" (a slash and an n) as the operators know them.
const char* const FeedFailedText = "进卡错误!/n按'重试'重新进卡\n按'取消'取消所有打印";
const char* const PrintModeFailedText =
    "转入打印模式错误!/n按'重试'重新转入打印模式\n按'取消'取消所有打印";
const char* const EjectFailedText = "退卡错误!/n按'重试'重新退卡\n按'取消'取消所有打印";

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// The folder is worked out on first use; the returned reference lets SetLibraryFolder replace it.
CString& LibraryFolder() {
    static CString folder = GetExeFolder();
    return folder;
}

// One call of the card-printer component. Its library stays loaded once it is, as a
// component's library does in a process.
int CallCardPrinter(const char* entry) {
    static CDynamicLibrary printer;
    static CString loadedFrom;
    const CString path = LibraryFolder() + iccard::kCardPrinterLibrary;
    // The path is compared too, so a folder set after the first call takes effect at the next one.
    if (!printer.IsLoaded() || loadedFrom != path) {
        printer.Load(path);
        loadedFrom = path;
    }
    const auto call = printer.Entry<iccard::CardPrinterFn>(entry);
    // The component answers 0 for success; this turns it into 1, and gives 0 for a missing entry,
    // so that RetryUntilDone can test the result directly.
    return call && call(CardPrinterPort) == 0 ? 1 : 0;
}

// Repeats the operation while it fails and the operator answers Retry; false on Cancel.
bool RetryUntilDone(int (*operation)(), const char* question) {
    while (!operation())
        if (AfxMessageBox(Text(question), MB_RETRYCANCEL) != IDRETRY)
            return false;
    return true;
}

}  // namespace

const CRuntimeClass* CICCard::GetThisClass() {
    static const CRuntimeClass type{"CICCard", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CICCard::CICCard() : CBaseObject(nullptr) {}

CICCard::~CICCard() {
    m_arrValues.RemoveAll();
    // Must run while m_reader still exists, since the closing function is looked up in that
    // library.
    CloseReader();
}

// The reader stays open here; only the destructor, OpenReader and CloseReader itself close it.
void CICCard::Destory() {
    FreeFiled();
    m_strText.clear();
    CBaseObject::Destory();
}

// Takes any number without a check; a negative one makes IsEncoding false and so switches the chip
// steps off.
int CICCard::SetCurPrintField(int record) {
    m_nPrintRecord = record;
    return 1;
}

int CICCard::FreeFiled() {
    m_arrValues.RemoveAll();
    return 1;
}

int CICCard::LoadFiled(_RecordsetPtr records, int record, int) {
    if (m_bFixedText || !m_bEnabled || m_strText.empty() || record < 0 || !records)
        return 1;
    // The array is indexed by record number: loading record 4 into an empty array first adds five
    // empty strings, and slots 0 to 3 stay empty until their records are loaded.
    while (m_arrValues.GetSize() < record + 1)
        m_arrValues.Add(CString());
    // A column that cannot be read leaves the record's value as it was.
    try {
        m_arrValues[record] = records->GetCollect(m_strText).ToString();
    } catch (const _com_error&) {
    }
    return 1;
}

CString CICCard::GetICCardName(int code) {
    const iccard::ChipType* chip = iccard::FindChipType(code);
    return chip ? Text(chip->name) : Text("未知卡型");
}

int CICCard::FeedCard() {
    return CallCardPrinter("FeedCard");
}

int CICCard::EjectCard() {
    return CallCardPrinter("EjectCard");
}

int CICCard::ToPrintMode() {
    return CallCardPrinter("ToPrintMode");
}

void CICCard::SetLibraryFolder(const CString& folder) {
    LibraryFolder() = folder;
}

// Once the library is loaded the folder is not looked at again, unlike the card printer's, so the
// folder has to be set before the reader is first used.
bool CICCard::LoadReader() {
    return m_reader.IsLoaded() || m_reader.Load(LibraryFolder() + iccard::kReaderLibrary);
}

BOOL CICCard::OpenReader(short port, long baud) {
    // A device opened earlier is closed first. If the new one then fails to open, a handle given
    // through SetDeviceHandle alone is still in place.
    CloseReader();
    const auto open = LoadReader() ? m_reader.Entry<iccard::OpenFn>("ic_init") : nullptr;
    HANDLE device = open ? open(port, baud) : nullptr;
    if (!device)
        return FALSE;
    m_hDevice = device;
    m_bReaderOpened = true;
    return TRUE;
}

void CICCard::CloseReader() {
    // Only OpenReader sets this flag, so a handle that came through SetDeviceHandle alone is
    // neither closed nor cleared.
    if (!m_bReaderOpened)
        return;
    if (const auto close = m_reader.Entry<iccard::CloseFn>("ic_exit"))
        close(m_hDevice);
    m_hDevice = nullptr;
    m_bReaderOpened = false;
}

int CICCard::IsCardValid() {
    // The chip type's table entry names the function that tests for it; an unknown type or one
    // without a test counts as no card.
    const iccard::ChipType* chip = iccard::FindChipType(m_nChipType);
    if (!chip || !chip->test || !LoadReader())
        return 0;
    // This type is tested by a reset, which also fills a reply buffer. Only the status decides;
    // the reply is not looked at.
    if (m_nChipType == iccard::kCpuCard) {
        unsigned char reply[ReplySize];
        std::memset(reply, 0xFF, sizeof reply);
        const auto reset = m_reader.Entry<iccard::CpuResetFn>(chip->test);
        return reset && reset(m_hDevice, reply) == 0 ? 1 : 0;
    }
    const auto test = m_reader.Entry<iccard::TestFn>(chip->test);
    return test && test(m_hDevice) == 0 ? 1 : 0;
}

int CICCard::WriteData(BYTE* data, BYTE count) {
    const iccard::ChipType* chip = iccard::FindChipType(m_nChipType);
    if (!chip || !chip->write || !LoadReader())
        return 0;
    const auto offset = static_cast<std::int16_t>(m_nOffset);
    // Starts as a failure, so a write function that is not found is reported like a failed write.
    iccard::Status status = 1;
    if (m_nChipType == iccard::kCpuCard) {
        // 00 40, the count, the data, and the exclusive-or of all before it.
        std::vector<unsigned char> block = {0x00, 0x40, count};
        block.insert(block.end(), data, data + count);
        // For the data bytes 31 32 (hexadecimal) the block so far is 00 40 02 31 32, and the check
        // byte comes to 41.
        unsigned char check = 0;
        for (unsigned char b : block)
            check ^= b;
        block.push_back(check);
        unsigned char reply[ReplySize] = {};
        if (const auto protocol = m_reader.Entry<iccard::CpuProtocolFn>(chip->write))
            status = protocol(m_hDevice, static_cast<std::int16_t>(count + 3), block.data(), reply);
    } else if (chip->zone) {
        // Chips divided into zones take the zone number ahead of the offset; m_nZone matters for
        // these alone.
        if (const auto write = m_reader.Entry<iccard::ZoneWriteFn>(chip->write))
            status = write(m_hDevice, static_cast<std::int16_t>(m_nZone), offset, count, data);
    } else if (const auto write = m_reader.Entry<iccard::WriteFn>(chip->write)) {
        status = write(m_hDevice, offset, count, data);
    }
    return status == 0 ? 1 : 0;
}

bool CICCard::IsEncoding(const CPrintInfo* info) const {
    // A null info counts as real printing. OnPrint and EndPrint both ask this, so the card is
    // ejected under the same conditions as it was fed.
    return !(info && info->m_bPreview) && m_nPrintRecord >= 0 && m_bEnabled;
}

bool CICCard::CardData(std::string& bytes) {
    // Relies on IsEncoding having ruled out a negative record. A record past the loaded values
    // returns false, whereas a loaded but empty value returns true with no bytes, and OnPrint
    // treats the two differently.
    CString text;
    if (m_bFixedText)
        text = m_strText;
    else if (m_nPrintRecord < m_arrValues.GetSize())
        text = m_arrValues[m_nPrintRecord];
    else
        return false;
    bytes = GbkEncode(text);
    if (!m_bHex || bytes.empty())
        return true;
    // Two hexadecimal digits a byte; a text that is no hexadecimal writes nothing.
    std::string decoded(bytes.size() / 2, '\0');
    // The length passed counts result bytes, not digits: the text 31323334 has eight digits and
    // decodes to four bytes.
    const auto ascHex = LoadReader() ? m_reader.Entry<iccard::AscHexFn>("asc_hex") : nullptr;
    if (!ascHex || ascHex(reinterpret_cast<const unsigned char*>(bytes.data()),
                          reinterpret_cast<unsigned char*>(decoded.data()),
                          static_cast<long>(decoded.size())) != 0) {
        AfxMessageBox(Text("写卡错误"), MB_OK);
        return false;
    }
    bytes = decoded;
    return true;
}

void CICCard::OnPrint(CDC*, CPrintInfo* info) {
    // Set afresh for each card, so that a preview or a card without encoding returns with 1 and is
    // not held up by the card before.
    m_bContinuePrint = 1;
    m_bJobCancelled = false;
    if (!IsEncoding(info))
        return;
    // From here on a return leaves 0 unless the chip was written and print mode reached, or there
    // was nothing to write.
    m_bContinuePrint = 0;
    if (!RetryUntilDone(&CICCard::FeedCard, FeedFailedText)) {
        m_bJobCancelled = true;
        return;
    }
    // A wrong or missing chip stops this card but does not mark the job as cancelled, so EndPrint
    // still ejects the card.
    if (!IsCardValid()) {
        AfxMessageBox(Text("没有插入") + GetICCardName(m_nChipType) + Text("型卡,打印取消!"),
                      MB_OK);
        return;
    }
    std::string bytes;
    if (!CardData(bytes))
        return;
    // An empty value is no failure: the chip is left alone and the card may still be printed.
    if (bytes.empty()) {
        m_bContinuePrint = 1;
        return;
    }
    // The writers take one byte of count: longer data would be cut without a word.
    if (bytes.size() > MaxChipData) {
        AfxMessageBox(Text("IC卡数据超过255字节,无法写卡"), MB_OK);
        return;
    }
    if (!WriteData(reinterpret_cast<BYTE*>(bytes.data()), static_cast<BYTE>(bytes.size()))) {
        AfxMessageBox(Text("写卡错误"), MB_OK);
        return;
    }
    if (!RetryUntilDone(&CICCard::ToPrintMode, PrintModeFailedText)) {
        m_bJobCancelled = true;
        return;
    }
    m_bContinuePrint = 1;
}

// A job the operator cancelled while the card was prepared ends here too.
int CICCard::EndPrint(CDC*, CPrintInfo* info) {
    if (m_bJobCancelled) {
        // The cancel is used up here, so it is reported once, and no eject is tried for it.
        m_bJobCancelled = false;
        m_bContinuePrint = 0;
        return 0;
    }
    m_bContinuePrint = 1;
    if (!IsEncoding(info))
        return 1;
    if (!RetryUntilDone(&CICCard::EjectCard, EjectFailedText)) {
        m_bContinuePrint = 0;
        return 0;
    }
    return 1;
}

// The order and the 32-bit width are the stored format and must match ReadRecord. Loaded values,
// the print record and the device handle are not stored.
void CICCard::WriteRecord(CRecordWriter& out) const {
    for (int value : {m_bEnabled, m_bFixedText, m_bHex})
        out.Write(static_cast<std::int32_t>(value));
    out.WriteString(m_strText);
    for (int value : {m_nChipType, m_nZone, m_nOffset})
        out.Write(static_cast<std::int32_t>(value));
}

// A damaged record leaves the settings as they were.
BOOL CICCard::ReadRecord(CRecordReader& in) {
    std::int32_t enabled = 0, fixed = 0, hex = 0, chip = 0, zone = 0, offset = 0;
    CString text;
    if (!in.Read(enabled) || !in.Read(fixed) || !in.Read(hex) || !ReadRecordText(in, text) ||
        !in.Read(chip) || !in.Read(zone) || !in.Read(offset))
        return FALSE;
    m_bEnabled = enabled;
    m_bFixedText = fixed;
    m_bHex = hex;
    m_strText = text;
    m_nChipType = chip;
    m_nZone = zone;
    m_nOffset = offset;
    return TRUE;
}

// The document holds one such record under a fixed name, so neither the counter here nor the
// stream name in LoadFromDoc is used.
int CICCard::SaveToDoc(IStorage* storage, int&, int keepModified) {
    return SaveNamedRecord(storage, IcStreamName, keepModified);
}

int CICCard::LoadFromDoc(IStorage* storage, CString, float) {
    return LoadNamedRecord(storage, IcStreamName);
}
