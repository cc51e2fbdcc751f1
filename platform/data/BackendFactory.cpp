/*
 * Chooses the data engine for a connection string and opens it. Strings meant for the driver
 * manager go to ODBC first; the rest must name a Jet or ACE provider and an existing file. After
 * that the extended properties and the file's content decide between the Excel, SQLite and Access
 * engines, and whatever matches none ends in Refuse.
 */
#include "platform/data/BackendFactory.h"

#include <wx/filename.h>

#include "platform/data/ConnectionString.h"
#include "platform/data/ExcelEngine.h"
#include "platform/data/MdbEngine.h"
#include "platform/data/OdbcEngine.h"
#include "platform/data/ProviderError.h"
#include "platform/data/SqliteEngine.h"

namespace {

const CString kAdo = "ADODB.Connection";

// Marked noreturn because callers go on as if the check had passed, and OpenDataEngine ends in a
// call to it without a return value.
[[noreturn]] void Refuse(Errors& errors, HRESULT hr, const CString& text, const CString& source) {
    RaiseProviderError(errors, hr, {{text, "", 0}}, source);
}

// Matches only the start, in any letter case, so whatever follows the provider's base name is
// accepted.
bool IsFileProvider(const CString& provider) {
    const CString p = provider.Lower();
    return p.StartsWith("microsoft.jet.oledb") || p.StartsWith("microsoft.ace.oledb");
}

// "Read" asks for read-only, while "ReadWrite" contains "write" and does not. Without a Mode the
// answer is false.
bool AsksReadOnly(const CConnectionString& cs) {
    const CString mode = cs.Get("Mode").value_or("").Lower();
    return mode.Contains("read") && !mode.Contains("write");
}

}  // namespace

std::unique_ptr<IDataEngine> OpenDataEngine(const CString& connect, const CString& user,
                                            const CString& password, bool readOnly,
                                            Errors& errors) {
    const CConnectionString cs(connect);
    // Strings the driver manager would act on go to the ODBC back end, which checks them;
    // a string sent elsewhere never reaches unixODBC.
    if (cs.ReachesDriverManager())
        return std::make_unique<COdbcEngine>(connect, user, password, readOnly || AsksReadOnly(cs),
                                             errors);
    // A string without a Provider gives an empty name and is refused just like an unknown one.
    const CString provider = cs.Get("Provider").value_or("");
    if (!IsFileProvider(provider))
        Refuse(errors, adErrProviderNotFound,
               "Provider cannot be found. It may not be properly installed.", kAdo);
    const CString path = cs.Get("Data Source").value_or("");
    if (path.empty() || !wxFileName::FileExists(path))
        Refuse(errors, E_FAIL_HR, "Could not find file '" + path + "'.", provider);
    // The string can add the read-only restriction but cannot lift the caller's.
    readOnly = readOnly || AsksReadOnly(cs);
    // A workbook is announced by the string, so this is settled before the file is tested for a
    // database format.
    if (cs.Get("Extended Properties").value_or("").Lower().Contains("excel")) {
        const auto format = WorkbookFormat(path);
        if (!format)
            Refuse(errors, E_FAIL_HR, "External table is not in the expected format.", provider);
        return std::make_unique<CExcelEngine>(path, *format, readOnly, connect, errors);
    }
    // The content decides here, not the provider name: a SQLite file opens even under a Jet or ACE
    // provider.
    if (IsSqliteFile(path))
        return std::make_unique<CSqliteEngine>(path, readOnly, connect, errors);
    if (IsAccessFile(path))
        return std::make_unique<CMdbEngine>(path, connect, errors);
    Refuse(errors, E_FAIL_HR, "Unrecognized database format '" + path + "'.", provider);
}
