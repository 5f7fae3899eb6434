/*
 * Computes MD5 digests as lower-case hex, converts between bytes and Base64 text, runs AES-CBC
 * over whole buffers, and registers these operations for scripts. The text forms of MD5 all pass
 * through Md5Raw and AppendHex, and both cipher directions share RunAesCbc. Nothing is kept
 * between calls. Failures surface as exceptions: CryptographicError from the cipher, FormatError
 * for malformed Base64 and std::runtime_error from MD5.
 */
#include "foundation/crypto/cryptograph_helper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "crypto/openssl_digests.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "plain_function.h"

namespace Vantor::Cryptograph {

namespace {

constexpr std::size_t kAesBlock = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const noexcept { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The key length alone picks the AES variant: 16, 24 or 32 bytes give AES-128, AES-192 or AES-256,
// and any other length throws.
const EVP_CIPHER* AesCbcForKey(std::size_t keyLength) {
  switch (keyLength) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptographicError("Specified key is not a valid size for this algorithm.");
  }
}

// Runs one whole AES-CBC-PKCS7 pass; a fresh context per call, freed on every path.
Bytes RunAesCbc(ByteView input, ByteView key, ByteView iv, bool encrypt) {
  // The key and IV lengths are checked before OpenSSL gets the pointers, because it is told no
  // lengths and reads as many bytes as the cipher expects.
  const EVP_CIPHER* cipher = AesCbcForKey(key.size());
  if (iv.size() != kAesBlock) {
    throw CryptographicError("Specified initialization vector (IV) does not match the block size for this algorithm.");
  }
  // PKCS7 always adds at least one byte, so even an empty plaintext encrypts to 16 bytes.
  // Ciphertext that is empty or not a multiple of 16 therefore cannot be a full result.
  if (!encrypt && (input.empty() || input.size() % kAesBlock != 0)) {
    throw CryptographicError("The input data is not a complete block.");
  }
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw CryptographicError("The cipher could not be initialised.");
  }
  // One spare block covers the padding: 20 input bytes encrypt to 32, within the 36 reserved here.
  Bytes output(input.size() + kAesBlock);
  std::size_t written = 0;
  if (!input.empty()) {
    // OpenSSL takes int lengths; feed large inputs in slices.
    constexpr std::size_t kSlice = std::size_t{1} << 30;
    // The context carries the CBC chain from slice to slice, so the result equals that of a single
    // call over the whole input.
    for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
      const std::size_t length = std::min(kSlice, input.size() - offset);
      int step = 0;
      if (EVP_CipherUpdate(ctx.get(), output.data() + written, &step, input.data() + offset,
                           static_cast<int>(length)) != 1) {
        throw CryptographicError("The cipher failed.");
      }
      // The output can lag behind the input: encrypting 20 bytes yields 16 here, and decryption
      // holds back the last block until the final call. The write position must therefore advance
      // by step, not by length.
      written += static_cast<std::size_t>(step);
    }
  }
  int tail = 0;
  // Encryption writes the padded last block here; decryption checks the padding and strips it. For
  // 32 encrypted bytes that hold 20, the updates give 16 and this call gives 4.
  if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) {
    throw CryptographicError(encrypt ? "The cipher failed." : "Padding is invalid and cannot be removed.");
  }
  output.resize(written + static_cast<std::size_t>(tail));
  return output;
}

bool IsBase64Space(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsBase64Alphabet(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[noreturn]] void ThrowBadBase64() {
  throw FormatError(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

}  // namespace

Md5Digest CryptographHelper::Md5Raw(ByteView bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, detail::Md5Method(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("OpenSSL MD5 failed");
  }
  return digest;
}

// Writes the high half of each byte first, so 0x0F becomes "0f". The text buffer has no
// terminating zero, which is why append is given its size. It appends to out and leaves what is
// already there.
void CryptographHelper::AppendHex(std::string& out, const Md5Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char text[32];
  for (std::size_t i = 0; i < digest.size(); ++i) {
    text[2 * i] = kDigits[digest[i] >> 4];
    text[2 * i + 1] = kDigits[digest[i] & 0x0F];
  }
  out.append(text, sizeof text);
}

std::string CryptographHelper::Md5Bytes(ByteView bytes) {
  std::string text;
  text.reserve(32);
  AppendHex(text, Md5Raw(bytes));
  return text;
}

std::string CryptographHelper::Md5String(std::string_view source) { return Md5Bytes(AsBytes(source)); }

std::string CryptographHelper::Md5BytesTo32(ByteView bytes) { return Md5Bytes(bytes); }

std::string CryptographHelper::Base64ToString(ByteView bytes) {
  std::string text;
  if (bytes.empty()) return text;
  // EVP_EncodeBlock takes int lengths; 3-byte-aligned slices keep the output one continuous text.
  constexpr std::size_t kSlice = (std::size_t{1} << 29) / 3 * 3;
  // Every started group of 3 bytes takes 4 characters, and the extra one is for the zero byte
  // EVP_EncodeBlock writes after its text. For 4 bytes that is 6 / 3 * 4 + 1 = 9.
  text.resize((bytes.size() + 2) / 3 * 4 + 1);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
    const std::size_t length = std::min(kSlice, bytes.size() - offset);
    // The returned count leaves out the terminating zero, so the next slice overwrites it and the
    // final resize cuts off the last one.
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                        bytes.data() + offset, static_cast<int>(length)));
  }
  text.resize(written);
  return text;
}

std::string CryptographHelper::CrypfString(std::string_view source, std::string_view /*key*/) {
  return Base64ToString(AsBytes(source));
}

// Accepts text broken up by spaces, tabs and line breaks, which are dropped before any length
// check. Empty or all-space text gives empty bytes.
Bytes CryptographHelper::Base64ToBinary(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0) ThrowBadBase64();
  std::size_t padding = 0;
  // Counts the padding from the end: "QUI=" has one sign and "QQ==" has two.
  if (!clean.empty() && clean.back() == '=') ++padding;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') {
    if (padding == 0) ThrowBadBase64();  // "x=x" style padding
    ++padding;
  }
  // Everything before the counted padding must be in the alphabet. This also rejects a third '=',
  // as in "A===", where two are counted and the one at index 1 fails here.
  for (std::size_t i = 0; i + padding < clean.size(); ++i) {
    if (!IsBase64Alphabet(clean[i])) ThrowBadBase64();
  }
  Bytes bytes;
  if (clean.empty()) return bytes;
  bytes.resize(clean.size() / 4 * 3);
  // Whole quads only, so slicing at a multiple of 4 decodes the same bytes.
  constexpr std::size_t kSlice = std::size_t{1} << 30;
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < clean.size(); offset += kSlice) {
    const std::size_t length = std::min(kSlice, clean.size() - offset);
    const int step = EVP_DecodeBlock(bytes.data() + written, reinterpret_cast<const unsigned char*>(clean.data() + offset),
                                     static_cast<int>(length));
    if (step < 0) ThrowBadBase64();
    written += static_cast<std::size_t>(step);
  }
  // EVP_DecodeBlock counts 3 bytes for every quad and decodes padding as zero bits, so the surplus
  // is removed here. "QQ==" decodes to 3 bytes, less 2, leaving the single byte 0x41.
  bytes.resize(written - padding);
  return bytes;
}

Bytes CryptographHelper::Encrypt(ByteView plainBytes, ByteView key, ByteView iv) {
  return RunAesCbc(plainBytes, key, iv, true);
}

Bytes CryptographHelper::Decrypt(ByteView encryptedBytes, ByteView key, ByteView iv) {
  return RunAesCbc(encryptedBytes, key, iv, false);
}

HashObject CryptographHelper::KeepClass() { return HashObject::Sha1(); }

void RegisterCryptographHelper() {
  using Bytes = std::vector<std::uint8_t>;
  using Vantor::detail::Fun;
  engine::ClassBuilder<CryptographHelper>("Vantor.Cryptograph.CryptographHelper")
      .Static("Md5String", Fun<&CryptographHelper::Md5String>())
      .Static("Md5Bytes", [](const Bytes& bytes) { return CryptographHelper::Md5Bytes(bytes); })
      .Static("Md5BytesTo32", [](const Bytes& bytes) { return CryptographHelper::Md5BytesTo32(bytes); })
      .Static("CrypfString", [](std::string_view source, std::optional<std::string> key) {
        // A key that is absent is passed on as empty text.
        return CryptographHelper::CrypfString(source, key.value_or(std::string()));
      })
      .Static("Base64ToString", [](const Bytes& bytes) { return CryptographHelper::Base64ToString(bytes); })
      .Static("Base64ToBinary", Fun<&CryptographHelper::Base64ToBinary>())
      .Static("Encrypt", [](const Bytes& plain, const Bytes& key, const Bytes& iv) {
        return CryptographHelper::Encrypt(plain, key, iv);
      })
      .Static("Decrypt", [](const Bytes& encrypted, const Bytes& key, const Bytes& iv) {
        return CryptographHelper::Decrypt(encrypted, key, iv);
      });
}

}  // namespace Vantor::Cryptograph
