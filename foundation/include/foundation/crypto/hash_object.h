#pragma once
// HashObject: an incremental MD5 or SHA-1 digest over OpenSSL.
//
// Each object owns its own OpenSSL context, so objects on different threads never share state.
// Move-only. Not for use by two threads at once.

#include <cstddef>
#include <memory>

#include "foundation/bytes.h"

namespace Vantor::Cryptograph {

class HashObject {
 public:
  static HashObject Md5();
  static HashObject Sha1();

  HashObject(HashObject&&) noexcept;
  HashObject& operator=(HashObject&&) noexcept;
  ~HashObject();

  void Update(ByteView data);
  // The digest of everything since construction or the last Final; the object then starts afresh.
  Bytes Final();
  // Digest length in bytes (16 for MD5, 20 for SHA-1).
  std::size_t Size() const noexcept { return size_; }

 private:
  struct Context;
  HashObject(std::unique_ptr<Context> context, std::size_t size) noexcept;

  std::unique_ptr<Context> context_;
  std::size_t size_;
};

}  // namespace Vantor::Cryptograph
