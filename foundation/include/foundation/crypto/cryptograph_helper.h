#pragma once
// CryptographHelper: lower-case hexadecimal MD5 names, Base64, and AES-CBC with PKCS7 padding under a
// caller's key and IV.
//
// Threads: every function may run on any thread; each call uses its own digest or cipher context and
// nothing is shared between calls.
// Text arguments are taken as their UTF-8 bytes exactly as given (no trimming, no change of case).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/bytes.h"
#include "foundation/crypto/cryptograph_errors.h"
#include "foundation/crypto/hash_object.h"

namespace Vantor::Cryptograph {

using Md5Digest = std::array<std::uint8_t, 16>;

class CryptographHelper {
 public:
  CryptographHelper() = delete;

  // The 32 lower-case hexadecimal digits of the MD5 of source's UTF-8 bytes.
  static std::string Md5String(std::string_view source);
  static std::string Md5Bytes(ByteView bytes);
  // Same as Md5Bytes.
  static std::string Md5BytesTo32(ByteView bytes);

  // Standard Base64 (with '=' padding) of source's UTF-8 bytes. key is ignored.
  static std::string CrypfString(std::string_view source, std::string_view key = {});
  // Standard Base64 of bytes.
  static std::string Base64ToString(ByteView bytes);
  // Decodes standard Base64; spaces, tabs and line breaks anywhere are skipped.
  // Throws FormatError on any other non-alphabet character or on bad length or padding.
  static Bytes Base64ToBinary(std::string_view text);

  // AES in CBC mode with PKCS7 padding. key is 16, 24 or 32 bytes (selecting AES-128/192/256), iv 16
  // bytes. Encrypt always adds a padding block's worth (1 to 16 bytes), so the result is whole blocks.
  // Throws CryptographicError on a wrong key or IV size; Decrypt also on input that is empty or not
  // whole blocks, and on bad padding (a wrong key or IV usually shows as bad padding).
  static Bytes Encrypt(ByteView plainBytes, ByteView key, ByteView iv);
  static Bytes Decrypt(ByteView encryptedBytes, ByteView key, ByteView iv);

  // A fresh SHA-1 hash object (kept for callers that want one; not used by this system).
  static HashObject KeepClass();

  // The raw MD5 digest, for callers that format it themselves (the hashed file names).
  static Md5Digest Md5Raw(ByteView bytes);
  // Appends the 32 lower-case hexadecimal digits of digest to out.
  static void AppendHex(std::string& out, const Md5Digest& digest);
};

}  // namespace Vantor::Cryptograph
