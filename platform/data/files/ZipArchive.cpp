/*
 * Wraps a libzip handle opened read-only: Open sets it, Has and Read look parts up by exact name
 * and return false without it, and the destructor releases it.
 */
#include "platform/data/files/ZipArchive.h"

#include <zip.h>

namespace filetable {
namespace {

constexpr zip_uint64_t kMaxPartSize = 512ull << 20;  // no workbook part is larger

}  // namespace

CZipArchive::~CZipArchive() {
    if (m_zip)
        zip_discard(m_zip);
}

bool CZipArchive::Open(const CString& path, std::string& error) {
    int code = 0;
    m_zip = zip_open(path.utf8_string().c_str(), ZIP_RDONLY, &code);
    if (m_zip)
        return true;
    // The message belongs to e, so it is copied into error before zip_error_fini frees it.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
}

bool CZipArchive::Has(const std::string& name) const {
    return m_zip && zip_name_locate(m_zip, name.c_str(), 0) >= 0;
}

bool CZipArchive::Read(const std::string& name, std::string& bytes) const {
    if (!m_zip)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    // The stated size is checked before the buffer is allocated, so a part above 512 MiB costs no
    // memory.
    if (zip_stat(m_zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > kMaxPartSize)
        return false;
    zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
    if (!file)
        return false;
    bytes.assign(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t n = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    // A read error gives -1 and a truncated part a smaller count; both fail here, with bytes
    // already overwritten.
    return n == static_cast<zip_int64_t>(st.size);
}

}  // namespace filetable
