#include "foundation/crypto/hash_object.h"

#include <stdexcept>
#include <utility>

#include "crypto/openssl_digests.h"

namespace Vantor::Cryptograph {

namespace detail {

namespace {
const EVP_MD* FetchOrThrow(const char* name) {
  EVP_MD* method = EVP_MD_fetch(nullptr, name, nullptr);
  if (method == nullptr) throw std::runtime_error(std::string("OpenSSL has no digest ") + name);
  return method;
}
}  // namespace

const EVP_MD* Md5Method() {
  static const EVP_MD* const method = FetchOrThrow("MD5");
  return method;
}

const EVP_MD* Sha1Method() {
  static const EVP_MD* const method = FetchOrThrow("SHA1");
  return method;
}

}  // namespace detail

struct HashObject::Context {
  explicit Context(const EVP_MD* digest) : method(digest), ctx(EVP_MD_CTX_new()) {
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, method, nullptr) != 1) {
      EVP_MD_CTX_free(ctx);
      throw std::runtime_error("OpenSSL digest initialisation failed");
    }
  }
  ~Context() { EVP_MD_CTX_free(ctx); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const EVP_MD* method;
  EVP_MD_CTX* ctx;
};

HashObject::HashObject(std::unique_ptr<Context> context, std::size_t size) noexcept
    : context_(std::move(context)), size_(size) {}
HashObject::HashObject(HashObject&&) noexcept = default;
HashObject& HashObject::operator=(HashObject&&) noexcept = default;
HashObject::~HashObject() = default;

HashObject HashObject::Md5() { return HashObject(std::make_unique<Context>(detail::Md5Method()), 16); }
HashObject HashObject::Sha1() { return HashObject(std::make_unique<Context>(detail::Sha1Method()), 20); }

void HashObject::Update(ByteView data) {
  if (!data.empty() && EVP_DigestUpdate(context_->ctx, data.data(), data.size()) != 1) {
    throw std::runtime_error("OpenSSL digest update failed");
  }
}

Bytes HashObject::Final() {
  Bytes digest(size_);
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->ctx, digest.data(), &length) != 1 ||
      EVP_DigestInit_ex(context_->ctx, context_->method, nullptr) != 1) {
    throw std::runtime_error("OpenSSL digest final failed");
  }
  digest.resize(length);
  return digest;
}

}  // namespace Vantor::Cryptograph
