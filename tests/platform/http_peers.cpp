/*
 * Runs small HTTP servers on the loopback address that decode what the uploads send and keep a
 * record of each request. A peer's constructor registers its handler and only then starts the
 * server, whose threads run the handler. The handler takes the request apart with the helpers at
 * the top and appends the result to a list under the peer's mutex. Tests read that list through
 * calls that lock the same mutex and return copies. The peer's destructor must stop the server
 * before the list and mutex go away.
 */
#include "http_peers.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace platform_test {

namespace {

std::string Hex(const unsigned char* bytes, unsigned int size) {
  std::string out;
  char two[3];
  for (unsigned int i = 0; i < size; ++i) {
    // The leading zero matters: byte 10 gives "0a", not "a". The buffer holds the two digits and
    // the terminator.
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    out += two;
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escape that is cut short or has a digit outside hex is copied as it stands: "%41%zz" gives
// "A%zz".
std::string UrlDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%4B" gives 4 * 16 + 11 = 75, the letter K. The loop's own step passes one of the three
      // characters, so two more are skipped here.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The form body's fields in the order they were written.
FormFields ParseForm(const std::string& body) {
  FormFields fields;
  std::size_t start = 0;
  // An empty body has no fields, but "a=1&" has two: after the '&' start equals the size, and one
  // more round adds a field with an empty name and value.
  while (start <= body.size() && !body.empty()) {
    // Without a further '&', find returns npos and min turns it into the body's end. start then
    // becomes size + 1, which ends the loop.
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    // Splitting comes before decoding, so an escaped '&' or '=' stays inside its value. A piece
    // without '=' becomes a name with an empty value.
    fields.emplace_back(UrlDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return fields;
}

std::string Base64Decode(const std::string& text, bool* ok) {
  *ok = false;
  if (text.size() % 4 != 0) return {};
  std::string out(text.size() / 4 * 3, '\0');
  // EVP_DecodeBlock counts padding as decoded zero bytes, so the '=' signs are subtracted below:
  // "QQ==" yields n = 3, less 2, one byte.
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  out.resize(static_cast<std::size_t>(n) - padding);
  *ok = true;
  return out;
}

std::string Aes128CbcDecrypt(const std::string& cipher, const std::string& key, bool* ok) {
  *ok = false;
  if (key.size() != 16) return {};
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // The same 16 bytes serve as key and as IV, hence k twice.
  if (!EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, k)) return {};
  // Decryption may need up to one block more than the input while it runs; the real length is set
  // at the end.
  std::string plain(cipher.size() + 16, '\0');
  int written = 0, last = 0;
  if (!EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                         reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())))
    return {};
  // The final step checks the padding. It fails on a length that isn't a multiple of 16, and
  // almost always on a wrong key.
  if (!EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last)) return {};
  plain.resize(static_cast<std::size_t>(written + last));
  *ok = true;
  return plain;
}

}  // namespace

std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  return Hex(digest, size);
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
  server_->stop();
  // The check lets a second call pass, as happens when a peer's destructor has stopped the server
  // and the base destructor does so again.
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
  // Binding happens on the caller's thread, so port_ is set when Start returns. The system picks a
  // free port.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() before the accept loop has started would not end it.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StatsPeer::StatsPeer() {
  Server().Post("/api/stat/prelogin", [this](const httplib::Request& request, httplib::Response& response) {
    Post post{ParseForm(request.body), request.get_header_value("Content-Type"), 200};
    std::lock_guard lock(mutex_);
    // FailNext is used up first, and a post it fails doesn't count against FailEvent's number.
    if (failuresLeft_.load() > 0) {
      --failuresLeft_;
      post.answered = 500;
    } else if (failEventTimes_ > 0 && Field(post, "event_id") == failEvent_) {
      --failEventTimes_;
      post.answered = 500;
    }
    response.status = post.answered;
    response.set_content(post.answered == 200 ? R"({"code":0})" : "busy", "text/plain");
    // Failed posts are kept too, so Count() includes each retry. The move comes last because the
    // answer above still reads post.
    posts_.push_back(std::move(post));
  });
  Start();
}

void StatsPeer::FailEvent(std::string eventId, int times) {
  std::lock_guard lock(mutex_);
  failEvent_ = std::move(eventId);
  failEventTimes_ = times;
}

std::vector<StatsPeer::Post> StatsPeer::Posts() const {
  std::lock_guard lock(mutex_);
  return posts_;
}

std::size_t StatsPeer::Count() const {
  std::lock_guard lock(mutex_);
  return posts_.size();
}

// With a repeated name the first field wins.
std::string StatsPeer::Field(const Post& post, const std::string& name) {
  for (const auto& [n, v] : post.fields)
    if (n == name) return v;
  return "<missing>";
}

PartnerPeer::PartnerPeer(std::string key, std::string apiKey) : key_(std::move(key)), apiKey_(std::move(apiKey)) {
  Server().Put("/sdk/userRoleInfo/updateRoleInfo.do", [this](const httplib::Request& request, httplib::Response& response) {
    Upload upload;
    upload.method = request.method;
    upload.path = request.path;
    // With exceptions off, bad JSON comes back as a discarded value, which the next line turns
    // into a recorded problem.
    upload.envelope = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (upload.envelope.is_discarded() || !upload.envelope.is_object() || !upload.envelope.contains("data")) {
      upload.problem = "envelope is not a JSON object with data";
    } else {
      const std::string data = upload.envelope["data"].get<std::string>();
      // The signature covers the Base64 text as sent, with nothing between the parts: data "QQ=="
      // and API key "k" are hashed as "data=QQ==apikey=k".
      upload.signatureOk = upload.envelope.value("sign", "") == Md5Hex("data=" + data + "apikey=" + apiKey_);
      bool ok = false;
      const std::string cipher = Base64Decode(data, &ok);
      upload.cipherBytes = cipher.size();
      // Bad Base64 leaves ok false and skips decryption, so both failures are reported as the same
      // problem.
      const std::string plain = ok ? Aes128CbcDecrypt(cipher, key_, &ok) : std::string();
      if (!ok) {
        upload.problem = "data does not decrypt";
      } else {
        upload.roles = nlohmann::ordered_json::parse(plain, nullptr, false);
        if (upload.roles.is_discarded()) {
          upload.problem = "decrypted data is not JSON: " + plain;
          upload.roles = nullptr;
        }
      }
    }
    // The answer is the same whatever the checks found; a test learns of a failure only from the
    // stored upload.
    response.set_content(R"({"code":0})", "application/json");
    std::lock_guard lock(mutex_);
    uploads_.push_back(std::move(upload));
  });
  Start();
}

std::vector<PartnerPeer::Upload> PartnerPeer::Uploads() const {
  std::lock_guard lock(mutex_);
  return uploads_;
}

std::size_t PartnerPeer::Count() const {
  std::lock_guard lock(mutex_);
  return uploads_.size();
}

}  // namespace platform_test
