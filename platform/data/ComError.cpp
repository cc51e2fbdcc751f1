/*
 * Builds and throws the data layer's exception and finds the fixed message for its HRESULT. The
 * description is the caller's own text; the message depends on the code alone.
 */
#include "platform/data/ComError.h"

namespace {

// Pairs a code with its text; a code without a pair gets the generic text in ErrorMessage.
struct HresultMessage {
    HRESULT hr;
    const char* message;
};

// The system's messages for the HRESULTs the layer raises.
constexpr HresultMessage kMessages[] = {
    {E_FAIL_HR, "Unspecified error"},
    {DB_E_ERRORSINCOMMAND, "IDispatch error #3092"},
    {DB_E_INTEGRITYVIOLATION, "IDispatch error #3119"},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {adErrNoCurrentRecord, "IDispatch error #3021"},
    {adErrItemNotFound, "IDispatch error #3265"},
    {adErrObjectClosed, "IDispatch error #3704"},
    {adErrObjectOpen, "IDispatch error #3705"},
    {adErrFeatureNotAvailable, "IDispatch error #3251"},
    {adErrInvalidArgument, "IDispatch error #3001"},
    {adErrProviderNotFound, "IDispatch error #3706"},
    {adErrRowNotLocated, "IDispatch error #3640"},
};

}  // namespace

_com_error::_com_error(HRESULT hr, const CString& description, const CString& source)
    : m_hr(hr), m_description(description), m_source(source), m_what(description.utf8_string()) {}

CString _com_error::ErrorMessage() const {
    for (const auto& m : kMessages) {
        if (m.hr == m_hr)
            return m.message;
    }
    // The cast prints the code as eight hex digits, for example "Unknown error 0x80004004".
    return CString::Format("Unknown error 0x%08X", static_cast<unsigned>(m_hr));
}

void ThrowComError(HRESULT hr, const CString& description) {
    throw _com_error(hr, description);
}
