/*
 * Defines the error codes of the data layer and the one exception type that carries them. Code
 * raises through ThrowComError; handlers can branch on Error() or show Description().
 */
#pragma once
// ADO failures arrive as this exception, shaped like the COM support library's
// _com_error: an HRESULT, its system message, the source and the description.

#include <exception>
#include <string>

#include "platform/core/CString.h"
#include "platform/data/AdoTypes.h"

// The HRESULTs the data layer raises.
inline constexpr HRESULT E_FAIL_HR = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT DB_E_ERRORSINCOMMAND = static_cast<HRESULT>(0x80040E14);
inline constexpr HRESULT DB_E_INTEGRITYVIOLATION = static_cast<HRESULT>(0x80040E2F);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
// For the codes that start with 0x800A, the number in ErrorMessage is the low half in decimal:
// 0x0BCD is 3021.
inline constexpr HRESULT adErrNoCurrentRecord = static_cast<HRESULT>(0x800A0BCD);
inline constexpr HRESULT adErrItemNotFound = static_cast<HRESULT>(0x800A0CC1);
inline constexpr HRESULT adErrObjectClosed = static_cast<HRESULT>(0x800A0E78);
inline constexpr HRESULT adErrObjectOpen = static_cast<HRESULT>(0x800A0E79);
inline constexpr HRESULT adErrFeatureNotAvailable = static_cast<HRESULT>(0x800A0CB3);
inline constexpr HRESULT adErrInvalidArgument = static_cast<HRESULT>(0x800A0BB9);
inline constexpr HRESULT adErrProviderNotFound = static_cast<HRESULT>(0x800A0E7A);
inline constexpr HRESULT adErrRowNotLocated = static_cast<HRESULT>(0x80040E38);

class _com_error : public std::exception {
public:
    _com_error(HRESULT hr, const CString& description, const CString& source = "ADODB");

    HRESULT Error() const { return m_hr; }
    CString ErrorMessage() const;
    CString Source() const { return m_source; }
    CString Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    HRESULT m_hr;
    CString m_description;
    CString m_source;
    // The description in UTF-8, kept as a member because what() returns a pointer into it, which
    // must last as long as the exception.
    std::string m_what;
};

// Being noreturn, it lets a guard such as the one in Connection::Engine use the engine right after
// the check. The source is left at "ADODB".
[[noreturn]] void ThrowComError(HRESULT hr, const CString& description);
