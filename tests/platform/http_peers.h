#pragma once
// Loopback HTTP peers for the two uploads, each on its own port of 127.0.0.1, checking what they get
// the way the real services would (independently of the system's own crypto code: they use OpenSSL
// directly).
//
// StatsPeer: the publisher's statistics endpoint. Takes form posts to /api/stat/prelogin, keeps the
// fields in the order they came, and answers 200, or 500 for as many posts as FailNext() says.
// PartnerPeer: the partner's role-information endpoint. Takes the PUT of the envelope, checks its
// signature with the API key, decrypts its data with the key (as key and IV) and parses the role list.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace platform_test {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// MD5 of text as 32 lower-case hex digits (OpenSSL).
std::string Md5Hex(const std::string& text);

class LoopbackServer {
 public:
  LoopbackServer();
  virtual ~LoopbackServer();
  int Port() const { return port_; }

 protected:
  void Start();
  // Ends the accept loop and joins it. A subclass calls it from its own destructor, so that no handler
  // runs on a half-destroyed peer. Idempotent.
  void Stop();
  httplib::Server& Server() { return *server_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

class StatsPeer final : public LoopbackServer {
 public:
  StatsPeer();
  ~StatsPeer() override { Stop(); }
  struct Post {
    FormFields fields;
    std::string contentType;
    int answered = 0;
  };
  std::vector<Post> Posts() const;
  std::size_t Count() const;
  void FailNext(int count) { failuresLeft_ = count; }
  // Answers 500 to the next `times` posts whose event_id is `eventId`.
  void FailEvent(std::string eventId, int times);
  // The field's value, or "<missing>".
  static std::string Field(const Post& post, const std::string& name);

 private:
  mutable std::mutex mutex_;
  std::vector<Post> posts_;
  std::atomic<int> failuresLeft_{0};
  std::string failEvent_;
  int failEventTimes_ = 0;
};

class PartnerPeer final : public LoopbackServer {
 public:
  PartnerPeer(std::string key, std::string apiKey);
  ~PartnerPeer() override { Stop(); }
  struct Upload {
    std::string method;
    std::string path;
    nlohmann::ordered_json envelope;
    bool signatureOk = false;
    std::size_t cipherBytes = 0;
    nlohmann::ordered_json roles;  // the decrypted list (null when it did not decrypt or parse)
    std::string problem;
  };
  std::vector<Upload> Uploads() const;
  std::size_t Count() const;

 private:
  std::string key_;
  std::string apiKey_;
  mutable std::mutex mutex_;
  std::vector<Upload> uploads_;
};

}  // namespace platform_test
