#include "app/production/printing/ServerTime.h"

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/OleDate.h"
#include "platform/data/Recordset.h"

namespace {

// A date-time value as the engines hand it back: a date, or its text.
std::optional<double> DateValue(const _variant_t& value) {
    if (value.vt == VT_DATE)
        return value.RealValue();
    if (value.IsNull())
        return std::nullopt;
    return OleDateFromText(value.ToString());
}

}  // namespace

double GetServerTime(const _ConnectionPtr& connection) {
    const std::optional<CString> query =
        connection ? connection->Dialect().CurrentTimeQuery() : std::nullopt;
    if (!query)
        return OleDateNow();
    try {
        const _RecordsetPtr rows = connection->Execute(*query);
        if (rows && !rows->GetadoEOF()) {
            const std::optional<double> time = DateValue(rows->GetCollect(_variant_t(0)));
            rows->Close();
            if (time)
                return *time;
        }
    } catch (const _com_error&) {
        // A server that cannot tell its time leaves the mark with this computer's.
    }
    return OleDateNow();
}
