/*
 * Keeps a map of secrets in a text file, without caching it between calls. Lookup reads the whole
 * file; Store and Remove read it, change the map and hand it to WriteAll, which replaces the file
 * through a temporary one. Keys and secrets are hex-encoded, so a space or line break inside them
 * cannot upset the line format.
 */
#include "platform/devices/FileSecretStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using SecretMap = std::map<std::string, std::string>;

std::string ToHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, because a negative char would give a negative index after the shift.
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

// Reverses ToHex: "4a" gives 4 * 16 + 10 = 74, the letter J. An odd length or any character
// outside 0-9 and a-f, capitals included, is refused, and bytes may then hold a partial result.
bool FromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (char c : hex.substr(i, 2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

// Lines that do not parse are skipped: one damaged entry must not lose the others.
SecretMap ReadAll(const std::string& path) {
    SecretMap secrets;
    // A file that does not exist yet reads as an empty map, so the first Store needs no special
    // case.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hexKey, hexSecret, key, secret;
        // When a key occurs twice, the later line wins.
        if (fields >> hexKey >> hexSecret && FromHex(hexKey, key) && FromHex(hexSecret, secret))
            secrets[key] = secret;
    }
    return secrets;
}

// write may take only part of the text, so the loop goes on from the first byte not yet written.
bool WriteFully(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Creates missing parents first: for "a/b/c" with only "a" present, the first mkdir fails with
// ENOENT, the recursion makes "a/b", and the second mkdir makes "c". A folder that already exists
// counts as success.
bool MakePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    if (errno != ENOENT)
        return errno == EEXIST;
    return MakePrivateFolder(FolderOf(folder)) &&
           (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
}

bool WriteAll(const std::string& path, const SecretMap& secrets) {
    const std::string folder = FolderOf(path);
    if (!MakePrivateFolder(folder))
        return false;
    std::string text;
    for (const auto& [key, secret] : secrets)
        text += ToHex(key) + " " + ToHex(secret) + "\n";

    const std::string temporary = path + ".tmp";
    // A leftover from an interrupted write would make O_EXCL fail. Creating the file anew also
    // matters for the mode, since 0600 applies only to a file that open creates.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteFully(fd, text) && fsync(fd) == 0;
    // close is tested first so that the descriptor is released even after a failed write. The
    // rename comes last, so the old file stays until the new one is complete and synced.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // Syncing the folder makes the rename durable. A failure here is not reported, as the new file
    // is already in place.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool CFileSecretStore::Store(const CString& key, const CString& secret) {
    SecretMap secrets = ReadAll(m_path);
    secrets[key.utf8_string()] = secret.utf8_string();
    return WriteAll(m_path, secrets);
}

bool CFileSecretStore::Remove(const CString& key) {
    SecretMap secrets = ReadAll(m_path);
    // An unknown key counts as removed, and the file is left untouched.
    if (secrets.erase(key.utf8_string()) == 0)
        return true;
    return WriteAll(m_path, secrets);
}

std::optional<CString> CFileSecretStore::Lookup(const CString& key) {
    const SecretMap secrets = ReadAll(m_path);
    const auto it = secrets.find(key.utf8_string());
    if (it == secrets.end())
        return std::nullopt;
    return CString::FromUTF8(it->second);
}
