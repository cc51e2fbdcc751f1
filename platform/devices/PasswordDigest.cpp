/*
 * Turns a password into a self-describing text and checks later passwords against it. Making one
 * draws a fresh salt, runs Derive and joins scheme, count, salt and digest with "$". Checking runs
 * the other way: Parse splits and validates the text, then Derive repeats the work with the stored
 * salt and count, so the two results can be compared. Both paths share Derive, so a change there
 * makes existing digests stop matching.
 */
#include "platform/devices/PasswordDigest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GbkCodec.h"

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
// The bound also keeps the count within int, so the cast at the end of Parse loses nothing.
constexpr long kMaxIterations = 10'000'000;  // a stored count beyond this is not ours

struct StoredDigest {
    int iterations;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> digest;
};

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // High nibble first, so byte 0x3F becomes "3f", the order FromHex reads back.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

std::optional<std::vector<unsigned char>> FromHex(const std::string& text, std::size_t expected) {
    // The exact length is checked first, so pairs are complete and the result has the size the
    // caller expects.
    if (text.size() != expected * 2)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string pair = text.substr(i, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // strtol alone would take a leading blank, sign or the pair "0x" in part. The end test
        // rejects "0x" and "1g"; the first-digit test rejects " 1" and "-1".
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])))
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

std::vector<unsigned char> Derive(const CString& password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    const std::string bytes = GbkEncode(password);
    std::vector<unsigned char> digest(kDigestBytes);
    // OpenSSL returns 1 on success; anything else throws, so a zero-filled buffer is never
    // returned as a digest.
    if (PKCS5_PBKDF2_HMAC(bytes.data(), static_cast<int>(bytes.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(digest.size()), digest.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return digest;
}

std::optional<StoredDigest> Parse(const CString& stored) {
    const std::string text = stored.utf8_string();
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find('$', start)) != std::string::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    // The last field has no "$" after it and is added here, so three separators give four parts
    // and empty text gives one.
    parts.push_back(text.substr(start));
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    char* end = nullptr;
    const long iterations = std::strtol(parts[1].c_str(), &end, 10);
    // An overflowing number comes back from strtol as LONG_MAX and falls to the upper limit.
    if (parts[1].empty() || *end != '\0' || iterations < 1 || iterations > kMaxIterations)
        return std::nullopt;
    auto salt = FromHex(parts[2], kSaltBytes);
    auto digest = FromHex(parts[3], kDigestBytes);
    if (!salt || !digest)
        return std::nullopt;
    return StoredDigest{static_cast<int>(iterations), std::move(*salt), std::move(*digest)};
}

}  // namespace

CString MakePasswordDigest(const CString& password, int iterations) {
    std::vector<unsigned char> salt(kSaltBytes);
    // Without random bytes no digest is made, since the salt would still be all zeros.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    const std::vector<unsigned char> digest = Derive(password, salt, iterations);
    return CString::FromUTF8(std::string(kScheme) + "$" + std::to_string(iterations) + "$" +
                             Hex(salt.data(), salt.size()) + "$" +
                             Hex(digest.data(), digest.size()));
}

bool IsPasswordDigest(const CString& stored) {
    return Parse(stored).has_value();
}

bool VerifyPasswordDigest(const CString& password, const CString& stored) {
    const std::optional<StoredDigest> parsed = Parse(stored);
    if (!parsed)
        return false;
    const std::vector<unsigned char> digest = Derive(password, parsed->salt, parsed->iterations);
    // Both sides hold kDigestBytes bytes, because Parse accepts no other length, so comparing
    // digest.size() bytes stays inside both.
    return CRYPTO_memcmp(digest.data(), parsed->digest.data(), digest.size()) == 0;
}
