/*
 * Turns three track settings into the byte strings a stripe encoder takes and sends them to the
 * parallel port while a card prints. LoadFiled caches the track values by record, SetCurPrintField
 * then picks a loaded record, and EncoderWrites builds the commands and tracks that OnPrint sends
 * in order. m_nRecords tells how far loading has gone even when a record's values are no longer
 * cached. Only the settings are saved with the document, not the values.
 */
#include "objects/Magnet.h"

#include <algorithm>

#include "objects/RecordValues.h"
#include "objects/StreamRecord.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"
#include "platform/devices/ParallelPort.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/ui/ProfileStore.h"
#include "platform/ui/PromptService.h"

namespace {

const char* const MagnetStreamName = "magnet.ini";

// The encoder's two command lines before the tracks: the prefix is the two digits "27".
const char* const EncoderCommands[] = {"27MS\r", "27&R\r"};

// Upper-cases the letters a to z of GBK bytes; the bytes inside a double-byte or
// four-byte character are never letters, whatever their value.
std::string UpperCaseGbk(const CString& text) {
    std::string bytes = GbkEncode(text);
    for (std::size_t i = 0; i < bytes.size();) {
        // A double-byte character ending in 61 hexadecimal has length 2, so the step passes over a
        // byte that would read as 'a'; changing it to 41 would make another character.
        const std::size_t length = GbkSequenceLength(bytes, i);
        if (length == 1 && bytes[i] >= 'a' && bytes[i] <= 'z')
            bytes[i] = static_cast<char>(bytes[i] - 'a' + 'A');
        i += length;
    }
    return bytes;
}

}  // namespace

const CRuntimeClass* CMagnet::GetThisClass() {
    static const CRuntimeClass type{"CMagnet", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CMagnet::CMagnet() : CBaseObject(nullptr) {
    m_byType = CardObjectMagnet;
    ClearMagnet();
}

CMagnet::~CMagnet() {
    ClearMagnet();
}

// Resets the settings alone; the loaded values go with FreeFiled.
void CMagnet::ClearMagnet() {
    m_bySide = MagnetSideNone;
    for (int t = 0; t < MagnetTrackCount; ++t) {
        m_tracks[t] = MagnetTrackField{};
        m_strPrefix[t].clear();
        m_strSuffix[t].clear();
    }
}

void CMagnet::Destory() {
    ClearMagnet();
    FreeFiled();
    CBaseObject::Destory();
}

int CMagnet::SetCurPrintField(int record) {
    // A record not yet reached by loading is refused and the earlier choice kept, so LoadFiled has
    // to come first.
    if (record < 0 || record >= m_nRecords)
        return 0;
    m_nPrintRecord = record;
    return 1;
}

int CMagnet::FreeFiled() {
    m_arrValues.clear();
    m_nRecords = 0;
    return 1;
}

int CMagnet::LoadFiled(_RecordsetPtr records, int record, int) {
    if (record < 0)
        return 1;
    m_nRecords = std::max(m_nRecords, record + 1);
    // Done before the new entry is inserted below, and skipped for a record already held, so that
    // loading it again pushes no other record out.
    if (!m_arrValues.contains(record))
        FreeFarthestRecord(m_arrValues, record, m_nRecordCache);
    std::array<CString, MagnetTrackCount>& values = m_arrValues[record];
    for (int t = 0; t < MagnetTrackCount; ++t) {
        CString& value = values[t];
        const MagnetTrackField& track = m_tracks[t];
        // The flag decides what m_strText means: the text itself when zero, the name of a column
        // otherwise.
        if (!track.m_wDynamic) {
            value = track.m_strText;
            continue;
        }
        if (track.m_strText.empty() || !records)
            continue;
        // A column that cannot be read leaves the track's value as it was.
        try {
            const _variant_t v = records->GetCollect(track.m_strText);
            // A null column empties the value, so nothing from an earlier load of this record
            // remains.
            value = v.IsNull() ? CString() : v.ToString();
        } catch (const _com_error&) {
        }
    }
    return 1;
}

std::vector<std::string> CMagnet::EncoderWrites() const {
    std::vector<std::string> writes(std::begin(EncoderCommands), std::end(EncoderCommands));
    const int r = m_nPrintRecord;
    // A record can count as loaded and yet be gone from the cache; its values are then taken as
    // empty and its tracks are left out.
    const bool loaded = r >= 0 && r < m_nRecords;
    const auto held = m_arrValues.find(r);
    for (int t = 0; t < MagnetTrackCount; ++t) {
        const MagnetTrackField& track = m_tracks[t];
        CString text;
        if (loaded) {
            const CString value = held == m_arrValues.end() ? CString() : held->second[t];
            // An empty value sends nothing, not even the start and end texts. With start text %,
            // value ab1 and end text ? the write is %AB1?, since upper-casing covers the whole
            // text.
            if (!value.empty())
                text = m_strPrefix[t] + value + m_strSuffix[t];
        } else if (!track.m_wDynamic) {
            if (!track.m_strText.empty())
                text = m_strPrefix[t] + track.m_strText + m_strSuffix[t];
        } else {
            text = m_strPrefix[t];
        }
        if (!text.empty())
            writes.push_back(UpperCaseGbk(text));
    }
    return writes;
}

void CMagnet::OnPrint(CDC*, CPrintInfo* info) {
    if (info && info->m_bPreview)
        return;
    CParallelPort port;
    // Read from the settings for each card, so a changed port applies from the next card on.
    const CString device =
        TheProfile().GetProfileString(ParallelPortSection, ParallelPortEntry, kDefaultParallelPort);
    if (!port.Open(device)) {
        AfxMessageBox(CString::FromUTF8("无法打开并口"), MB_OK);
        return;
    }
    for (const std::string& bytes : EncoderWrites())
        port.Write(bytes);
}

void CMagnet::OnDraw(CDC* dc) {
    if (!dc)
        return;
    DrawOutline(dc);
    const CRect& r = m_rect;
    if (m_hIcon) {
        // The target has the icon's own size, so the picture is not scaled, whatever the size of
        // m_rect.
        const CRect icon(r.left, r.top, r.left + m_hIcon->Width(), r.top + m_hIcon->Height());
        dc->StretchPicture(icon, *m_hIcon, m_hIcon->Rect());
    }
    CBaseObject::OnDraw(dc);
}

// Side and flags are written in the width of their types, one and two bytes, so changing a
// member's type changes the stored format. ReadRecord must follow the same order.
void CMagnet::WriteRecord(CRecordWriter& out) const {
    out.Write(m_bySide);
    for (int t = 0; t < MagnetTrackCount; ++t) {
        out.Write(m_tracks[t].m_wDynamic);
        out.WriteString(m_tracks[t].m_strText);
        out.WriteString(m_strPrefix[t]);
        out.WriteString(m_strSuffix[t]);
    }
}

// A damaged record leaves the stripe as it was.
BOOL CMagnet::ReadRecord(CRecordReader& in) {
    BYTE side = 0;
    // Collected in locals first, because a failure may come as late as the third track.
    MagnetTrackField tracks[MagnetTrackCount];
    CString prefix[MagnetTrackCount], suffix[MagnetTrackCount];
    if (!in.Read(side))
        return FALSE;
    for (int t = 0; t < MagnetTrackCount; ++t)
        if (!in.Read(tracks[t].m_wDynamic) || !ReadRecordText(in, tracks[t].m_strText) ||
            !ReadRecordText(in, prefix[t]) || !ReadRecordText(in, suffix[t]))
            return FALSE;
    m_bySide = side;
    for (int t = 0; t < MagnetTrackCount; ++t) {
        m_tracks[t] = tracks[t];
        m_strPrefix[t] = prefix[t];
        m_strSuffix[t] = suffix[t];
    }
    return TRUE;
}

int CMagnet::SaveToDoc(IStorage* storage, int&, int keepModified) {
    return SaveNamedRecord(storage, MagnetStreamName, keepModified);
}

int CMagnet::LoadFromDoc(IStorage* storage, CString, float) {
    return LoadNamedRecord(storage, MagnetStreamName);
}
