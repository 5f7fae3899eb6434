#pragma once
// The OpenSSL digest methods, fetched once per process. Fetching a method is a locked lookup in
// OpenSSL's provider store; doing it once keeps a per-name MD5 cheap. The fetched methods are
// immutable and safe to share between threads; they stay alive until the process exits.

#include <openssl/evp.h>

namespace Vantor::Cryptograph::detail {

const EVP_MD* Md5Method();
const EVP_MD* Sha1Method();

}  // namespace Vantor::Cryptograph::detail
