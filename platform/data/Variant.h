#pragma once
// The variant value of ADO fields and parameters, shaped like the COM support
// library's _variant_t: a type tag (vt) and the value.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

using VARTYPE = std::uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_ARRAY = 0x2000;

class _variant_t {
public:
    VARTYPE vt = VT_EMPTY;

    _variant_t() = default;
    _variant_t(int value) : vt(VT_I4), m_int(value) {}
    _variant_t(long value) : vt(VT_I4), m_int(value) {}
    _variant_t(long long value) : vt(VT_I8), m_int(value) {}
    _variant_t(short value) : vt(VT_I2), m_int(value) {}
    _variant_t(double value) : vt(VT_R8), m_real(value) {}
    _variant_t(float value) : vt(VT_R4), m_real(value) {}
    _variant_t(bool value) : vt(VT_BOOL), m_int(value ? -1 : 0) {}
    _variant_t(const CString& value)
        : vt(VT_BSTR), m_text(std::make_shared<const CString>(value)) {}
    _variant_t(const wchar_t* value) : _variant_t(CString(value)) {}
    _variant_t(const char* utf8) : _variant_t(CString::FromUTF8(utf8)) {}
    _variant_t(std::vector<BYTE> bytes)
        : vt(VT_ARRAY | VT_UI1),
          m_bytes(std::make_shared<const std::vector<BYTE>>(std::move(bytes))) {}

    static _variant_t Null();
    static _variant_t Date(double oleDate);
    // The "missing" argument of optional ADO parameters.
    static _variant_t Missing();

    bool IsNull() const { return vt == VT_NULL; }
    bool IsEmpty() const { return vt == VT_EMPTY; }
    bool IsBytes() const { return vt == (VT_ARRAY | VT_UI1); }
    bool IsText() const { return vt == VT_BSTR; }
    bool IsInteger() const {
        return vt == VT_I2 || vt == VT_I4 || vt == VT_I8 || vt == VT_BOOL || vt == VT_UI1;
    }
    bool IsReal() const { return vt == VT_R4 || vt == VT_R8; }

    // The OLE conversions; a value that does not convert raises a type mismatch.
    // Text is what VariantChangeType gives in the Chinese (PRC) locale: "1990/3/5",
    // "2024/1/5 8:30:00", "-1" for true, the shortest round-trip text of a real.
    CString ToString() const;
    long ToLong() const;
    long long ToInt64() const;
    double ToDouble() const;
    bool ToBool() const;
    double ToDate() const;
    const std::vector<BYTE>& Bytes() const;

    // The raw members, without conversion.
    long long IntegerValue() const { return m_int; }
    double RealValue() const { return m_real; }
    const CString& TextValue() const;

    explicit operator CString() const { return ToString(); }

    bool operator==(const _variant_t& other) const;

private:
    long long m_int = 0;
    double m_real = 0;
    // Shared, never changed: copying a value, as every read of a field does, is cheap.
    std::shared_ptr<const CString> m_text;
    std::shared_ptr<const std::vector<BYTE>> m_bytes;
};
