#pragma once
// Read access to the parts of a zip container (an .xlsx workbook).

#include <string>

#include "platform/core/CString.h"

struct zip;

namespace filetable {

class CZipArchive {
public:
    CZipArchive() = default;
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    bool Open(const CString& path, std::string& error);

    // False when the part is missing, larger than a workbook part can be, or damaged.
    bool Read(const std::string& name, std::string& bytes) const;
    bool Has(const std::string& name) const;

private:
    ::zip* m_zip = nullptr;
};

}  // namespace filetable
