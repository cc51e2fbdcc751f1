#pragma once
// Document passwords are kept only as a salted PBKDF2-HMAC-SHA-256 digest, written as
// "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>". The password's bytes are its GBK
// bytes, as the documents have always compared them.

#include "platform/core/CString.h"

inline constexpr int kPasswordDigestIterations = 600000;

// A new random 16-byte salt and the digest of the salt and the password.
CString MakePasswordDigest(const CString& password, int iterations = kPasswordDigestIterations);

// True when the text has the stored form (it may still fail to verify).
bool IsPasswordDigest(const CString& stored);

// Compares in constant time; a malformed stored form never matches.
bool VerifyPasswordDigest(const CString& password, const CString& stored);
