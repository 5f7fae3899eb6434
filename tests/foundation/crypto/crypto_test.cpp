// CRC-32, MD5, SHA-1, Base64 and AES-CBC-PKCS7 against published check values.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/crypto/crc32.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "../test_hex.h"

namespace {

using Vantor::AsBytes;
using Vantor::Bytes;
using Vantor::Cryptograph::CryptographHelper;
using Vantor::Cryptograph::CryptographicError;
using Vantor::Cryptograph::FormatError;
using Vantor::Update::Crc32;
using foundation_test::FromHex;
using foundation_test::ToHex;

TEST(Crc32, CheckValues) {
  struct Case {
    std::string_view input;
    std::uint32_t crc;
  };
  const Case cases[] = {
      {"", 0x00000000u},
      {"abc", 0x352441C2u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const Case& c : cases) {
    // Empty input shows the framing: no byte touches the default seed 0xFFFFFFFF, and the final
    // inversion turns it into 0.
    EXPECT_EQ(Crc32::Compute(AsBytes(c.input)), c.crc) << c.input;
    // The polynomial form with the default polynomial goes the same way.
    EXPECT_EQ(Crc32::Compute(Crc32::DefaultPolynomial, Crc32::DefaultSeed, AsBytes(c.input)), c.crc) << c.input;
  }
}

TEST(Crc32, DefaultTableIsTheStandardTable) {
  const auto& table = Crc32::defaultTable();
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[1], 0x77073096u);
  EXPECT_EQ(table[255], 0x2D02EF8Du);
  // Compared by address: the default polynomial hands back the shared table object, not an equal
  // copy. The copied table in SeededComputeMatchesZlibContinuation relies on this identity to take
  // the other path.
  EXPECT_EQ(Crc32::InitializeTable(Crc32::DefaultPolynomial).get(), &table);
  EXPECT_NE(Crc32::InitializeTable(0x82F63B78u).get(), &table);
}

TEST(Crc32, OtherPolynomialUsesItsOwnTable) {
  // CRC-32C (Castagnoli), reflected 0x82F63B78: check value of "123456789" is 0xE3069283.
  EXPECT_EQ(Crc32::Compute(0x82F63B78u, 0xFFFFFFFFu, AsBytes("123456789")), 0xE3069283u);
}

TEST(Crc32, SeededComputeMatchesZlibContinuation) {
  // A seed is a raw running value: Compute(seed, b) continues a stream whose raw value is seed.
  const std::string a = "hello ", b = "world";
  const std::uint32_t first = Crc32::Compute(AsBytes(a));
  // Compute returns the inverted running value, so ~first undoes that inversion before the stream
  // goes on. Passing first itself would start from the wrong state. After an empty first part, for
  // example, first is 0 and ~first is 0xFFFFFFFF, the default seed.
  EXPECT_EQ(Crc32::Compute(~first, AsBytes(b)), Crc32::Compute(AsBytes(a + b)));
  // The table loop and zlib agree on arbitrary data and seeds.
  std::vector<std::uint8_t> data(1000);
  // The factor 131 is odd, so any 256 neighbouring bytes take each value from 0 to 255 once, and
  // 1000 bytes run through them more than three times. The cast keeps the low eight bits: i = 2
  // gives 269, stored as 13.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
  const auto copy = *Crc32::InitializeTable(Crc32::DefaultPolynomial);  // not the default object: table loop
  for (std::uint32_t seed : {0u, 0xFFFFFFFFu, 0x12345678u}) {
    // Only the table object differs between the two calls, so the path picked by its address must
    // not change the result, whatever the seed.
    EXPECT_EQ(Crc32::CalculateHash(copy, seed, data, 3, 900), Crc32::CalculateHash(Crc32::defaultTable(), seed, data, 3, 900));
  }
  // zlib inverts on entry and exit itself, so its starting value 0 stands for the raw seed
  // 0xFFFFFFFF that Compute uses by default.
  EXPECT_EQ(Crc32::Compute(data), static_cast<std::uint32_t>(crc32_z(0, data.data(), data.size())));
}

TEST(Crc32, StreamingInstance) {
  Crc32 crc;
  auto none = crc.HashFinal();
  EXPECT_EQ(crc.GetHashResult(), 0u);
  EXPECT_EQ(ToHex(none), "00000000");

  // Starts a new stream after HashFinal has closed the empty one above.
  crc.Initialize();
  const std::string text = "xxabcxx";
  // The arguments after the data are offset and count: (2, 1) feeds "a" and (3, 2) feeds "bc".
  // Together they must hash like "abc" in one piece, with the surrounding x bytes left out.
  crc.HashCore(AsBytes(text), 2, 1);
  crc.HashCore(AsBytes(text), 3, 2);
  auto bytes = crc.HashFinal();
  EXPECT_EQ(ToHex(bytes), "352441c2");  // most significant first
  EXPECT_EQ(ToHex(crc.Hash()), "352441c2");
  EXPECT_EQ(crc.GetHashResult(), 0x352441C2u);
  EXPECT_EQ(crc.HashSize(), 32);

  // The text has 7 bytes. Offset 5 with count 3 would end at 8, and offset 8 already lies past the
  // end, so it is refused even with a count of 0.
  EXPECT_THROW(crc.HashCore(AsBytes(text), 5, 3), std::out_of_range);
  EXPECT_THROW(crc.HashCore(AsBytes(text), 8, 0), std::out_of_range);
}

TEST(Md5, CheckValues) {
  struct Case {
    std::string_view input;
    std::string_view md5;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"android", "c31b32364ce19ca8fcd150a417ecce58"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      // UTF-8 bytes exactly as given: no trimming, no case change.
      {" abc", "12cfaf7fd98f33be8038b3d56c18f061"},
  };
  for (const Case& c : cases) {
    // The text form and both byte forms must agree on the same 32 lower-case hex digits.
    EXPECT_EQ(CryptographHelper::Md5String(c.input), c.md5) << c.input;
    EXPECT_EQ(CryptographHelper::Md5Bytes(AsBytes(c.input)), c.md5) << c.input;
    EXPECT_EQ(CryptographHelper::Md5BytesTo32(AsBytes(c.input)), c.md5) << c.input;
  }
}

TEST(Md5, ConcurrentCallsShareNoState) {
  // Each call has its own context: many threads hashing different texts all get their own digests.
  std::vector<std::thread> threads;
  // One counter per thread: each thread writes only its own element, so no lock is needed. The
  // counts are read after the joins, when the writes are finished.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs. Odd
    // threads hash one text and even threads the other, so state shared between calls would show
    // up as a wrong digest.
    threads.emplace_back([t, &wrong] {
      const std::string input = t % 2 ? "abc" : "android";
      const std::string expected = t % 2 ? "900150983cd24fb0d6963f7d28e17f72" : "c31b32364ce19ca8fcd150a417ecce58";
      for (int i = 0; i < 2000; ++i) {
        if (CryptographHelper::Md5String(input) != expected) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

TEST(Sha1, KeepClassGivesAWorkingSha1) {
  auto sha1 = CryptographHelper::KeepClass();
  EXPECT_EQ(sha1.Size(), 20u);
  // Feeding "ab" and then "c" must give the digest of "abc": where the input is split does not
  // matter.
  sha1.Update(AsBytes("ab"));
  sha1.Update(AsBytes("c"));
  EXPECT_EQ(ToHex(sha1.Final()), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // Final restarts the object.
  EXPECT_EQ(ToHex(sha1.Final()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Base64, RoundTripsAndPadding) {
  struct Case {
    std::string_view plain;
    std::string_view base64;
  };
  const Case cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CryptographHelper::Base64ToString(AsBytes(c.plain)), c.base64);
    EXPECT_EQ(Vantor::ToText(CryptographHelper::Base64ToBinary(c.base64)), c.plain);
  }
  EXPECT_EQ(CryptographHelper::CrypfString("abc"), "YWJj");
  EXPECT_EQ(CryptographHelper::CrypfString("abc", "any key"), "YWJj");
  // Chosen to reach the last two symbols of the alphabet: 00 FF FE splits into the six-bit values
  // 0, 15, 63 and 62, written "AP/+". The two bytes left over give three symbols and one "=".
  const Bytes binary = {0x00, 0xFF, 0xFE, 0x3E, 0x3F};
  EXPECT_EQ(CryptographHelper::Base64ToString(binary), "AP/+Pj8=");
  EXPECT_EQ(CryptographHelper::Base64ToBinary("AP/+Pj8="), binary);
  // Whitespace anywhere is skipped.
  EXPECT_EQ(Vantor::ToText(CryptographHelper::Base64ToBinary(" Zm9v\r\nYmFy \t")), "foobar");
}

TEST(Base64, MalformedTextRaisesFormatError) {
  // In order: a length that is no multiple of four, a symbol outside the alphabet, a single symbol
  // (six bits, less than a byte), data after padding, padding in front, one "=" too few, the "-"
  // of the URL alphabet, and two padded texts joined together.
  for (std::string_view bad : {"Zm9", "Zm9v!A==", "Z===", "Zg=a", "=Zg=", "Zm9vYg=", "Zm-v", "Zg==Zg=="}) {
    EXPECT_THROW(CryptographHelper::Base64ToBinary(bad), FormatError) << bad;
  }
}

// NIST SP 800-38A F.2 CBC vectors (four blocks); PKCS7 then adds one whole padding block.
struct AesVector {
  const char* name;
  const char* key;
  const char* cipher;
  // Encryption of the sixteen 0x10 bytes that PKCS7 appends when the plain text already fills its
  // last block. It is kept apart from cipher, which covers the four plain blocks alone; the full
  // output is 64 + 16 = 80 bytes.
  const char* paddingBlock;
};

constexpr const char* kNistIv = "000102030405060708090a0b0c0d0e0f";
constexpr const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

// Later tests pick rows by index, 0 for the 16-byte key and 2 for the 32-byte key, so the order
// matters. The fixed ciphertext in EmptyInputIsOnePaddingBlock holds only for the key in row 0.
const AesVector kAesVectors[] = {
    {"AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "8cb82807230e1321d3fae00d18cc2012"},
    {"AES-192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd",
     "612ccd79224b350935d45dd6a98f8176"},
    {"AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "3f461796d6b0d6b2e0c2a72b4d80e644"},
};

TEST(Aes, KnownVectorsInEachKeySize) {
  for (const AesVector& v : kAesVectors) {
    const Bytes key = FromHex(v.key), iv = FromHex(kNistIv), plain = FromHex(kNistPlain);
    // No key size is passed: the length of the key, 16, 24 or 32 bytes, selects the AES variant.
    const Bytes cipher = CryptographHelper::Encrypt(plain, key, iv);
    EXPECT_EQ(ToHex(cipher), std::string(v.cipher) + v.paddingBlock) << v.name;
    EXPECT_EQ(CryptographHelper::Decrypt(cipher, key, iv), plain) << v.name;
  }
}

TEST(Aes, EmptyInputIsOnePaddingBlock) {
  const Bytes key = FromHex(kAesVectors[0].key), iv = FromHex(kNistIv);
  const Bytes cipher = CryptographHelper::Encrypt({}, key, iv);
  ASSERT_EQ(cipher.size(), 16u);
  EXPECT_EQ(ToHex(cipher), "c84af0b613435d5d9182801a9bd9320b");
  EXPECT_TRUE(CryptographHelper::Decrypt(cipher, key, iv).empty());
}

TEST(Aes, EveryLengthRoundTripsToWholeBlocks) {
  const Bytes key = FromHex(kAesVectors[2].key), iv = FromHex(kNistIv);
  for (std::size_t length = 0; length <= 48; ++length) {
    Bytes plain(length);
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i);
    const Bytes cipher = CryptographHelper::Encrypt(plain, key, iv);
    // Padding is between 1 and 16 bytes and never absent, so a full last block adds another:
    // length 15 gives 16 bytes, 16 gives 32 and 48 gives 64.
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(CryptographHelper::Decrypt(cipher, key, iv), plain) << length;
  }
}

TEST(Aes, ErrorsRaiseCryptographicError) {
  const Bytes key = FromHex(kAesVectors[0].key), iv = FromHex(kNistIv);
  // Six bytes of text and ten of padding make exactly one block.
  const Bytes cipher = CryptographHelper::Encrypt(AsBytes(std::string_view("secret")), key, iv);
  EXPECT_THROW(CryptographHelper::Encrypt({}, Bytes(15), iv), CryptographicError);
  EXPECT_THROW(CryptographHelper::Encrypt({}, Bytes(33), iv), CryptographicError);
  // The IV must be one block of 16 bytes, whatever the key size.
  EXPECT_THROW(CryptographHelper::Encrypt({}, key, Bytes(8)), CryptographicError);
  EXPECT_THROW(CryptographHelper::Decrypt(Bytes(15), key, iv), CryptographicError);
  EXPECT_THROW(CryptographHelper::Decrypt(Bytes(17), key, iv), CryptographicError);
  // Empty ciphertext is an error, since even empty plain text encrypts to one block.
  EXPECT_THROW(CryptographHelper::Decrypt({}, key, iv), CryptographicError);
  // The wrong key leaves garbage padding (the chance of valid padding by luck is about 1 in 256;
  // this key is fixed, so the outcome is too).
  const Bytes otherKey(16, 0x42);
  EXPECT_THROW(CryptographHelper::Decrypt(cipher, otherKey, iv), CryptographicError);
}

}  // namespace
