#pragma once
// One list of an object's stored members, a std::tie in record order, serves the write,
// the read and the copy of its record block, so that a member added to the record cannot
// be missed by one of the three. Texts are record strings; every other member is written
// at its own width.

#include <tuple>
#include <type_traits>

#include "objects/StreamRecord.h"

template <typename... T>
void WriteFields(CRecordWriter& out, const std::tuple<T&...>& fields) {
    std::apply(
        [&](const auto&... field) {
            const auto write = [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, CString>)
                    out.WriteString(value);
                else
                    out.Write(value);
            };
            (write(field), ...);
        },
        fields);
}

// The members change only when the whole block could be read.
template <typename... T>
BOOL ReadFields(CRecordReader& in, std::tuple<T&...> fields) {
    std::tuple<std::decay_t<T>...> values = fields;
    const bool whole = std::apply(
        [&](auto&... value) {
            const auto read = [&](auto& into) -> bool {
                if constexpr (std::is_same_v<std::decay_t<decltype(into)>, CString>)
                    return ReadRecordText(in, into);
                else
                    return in.Read(into);
            };
            return (read(value) && ...);
        },
        values);
    if (!whole)
        return FALSE;
    fields = values;
    return TRUE;
}
