/*
 * Tests the making and checking of stored password digests. A digest is one text of four fields
 * parted by "$": scheme, iteration count, salt and digest. Checking takes count and salt from that
 * text, so digests made with different counts can be verified alike.
 */
#include <gtest/gtest.h>

#include "platform/devices/PasswordDigest.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kFast = 1000;  // the stored count travels with the digest

TEST(PasswordDigest, VerifiesOnlyThePassword) {
    const CString stored = MakePasswordDigest(U8("卡片2026"), kFast);
    EXPECT_TRUE(IsPasswordDigest(stored));
    EXPECT_TRUE(VerifyPasswordDigest(U8("卡片2026"), stored));
    // The near misses cover an empty password, one changed character, a trailing space and a
    // prefix.
    for (const char* wrong : {"", "卡片2027", "卡片2026 ", "卡"})
        EXPECT_FALSE(VerifyPasswordDigest(U8(wrong), stored)) << wrong;
    EXPECT_FALSE(stored.Contains(U8("卡片"))) << "no trace of the password";
}

TEST(PasswordDigest, EachDigestHasItsOwnSalt) {
    const CString a = MakePasswordDigest("secret", kFast);
    const CString b = MakePasswordDigest("secret", kFast);
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyPasswordDigest("secret", a));
    EXPECT_TRUE(VerifyPasswordDigest("secret", b));
}

TEST(PasswordDigest, DefaultFormCarriesItsIterationCount) {
    // The other tests pass 1000 iterations to stay quick; this one needs the default of 600000.
    const CString stored = MakePasswordDigest("x");
    EXPECT_TRUE(stored.StartsWith("pbkdf2-sha256$600000$")) << stored;
}

TEST(PasswordDigest, MalformedStoredFormsNeverMatch) {
    const CString good = MakePasswordDigest("pw", kFast);
    // Two AfterFirst calls skip scheme and count, leaving the salt up to the next "$".
    const CString salt = good.AfterFirst('$').AfterFirst('$').BeforeFirst('$');
    const CString digest = good.AfterLast('$');
    // The longer forms are built from a valid digest with one part altered, so the right password
    // alone must not make them match.
    const CString cases[] = {
        "",
        "pw",  // a plain-text password is not a digest
        "pbkdf2-sha1$1000$" + salt + "$" + digest,
        "pbkdf2-sha256$0$" + salt + "$" + digest,
        "pbkdf2-sha256$99999999999$" + salt + "$" + digest,
        "pbkdf2-sha256$1000$" + salt.Mid(2) + "$" + digest,
        "pbkdf2-sha256$1000$" + salt + "$" + digest + "00",
        "pbkdf2-sha256$1000$" + salt + "$zz" + digest.Mid(2),
        "pbkdf2-sha256$1000$" + salt + "$" + digest + "$extra",
    };
    for (const CString& c : cases) {
        EXPECT_FALSE(IsPasswordDigest(c)) << c;
        EXPECT_FALSE(VerifyPasswordDigest("pw", c)) << c;
    }
}

}  // namespace
