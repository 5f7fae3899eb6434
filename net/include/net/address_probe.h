#pragma once
// QNet::AddressProbe: picks, among every address of one or more host names, the one that answers first on
// a test port; the KorNetProxy component then connects the game-server connection to it.
//
// Start resolves the names on one thread and probes every address on a thread of its own: connect to (address, testPort) and make one receive call; exactly 4 bytes in that call is an
// answer (the greeting's content is not looked at). Poll, once per frame, gives the decision: the first
// address that answered, or once pingTimeoutMilliSeconds have passed, the address whose probe was set up
// last; with no address at all (every name failed), a decision without an address.
//
// A name that does not resolve fails only its own candidates. A new Start abandons the previous probe:
// its late answers are ignored.
//
// Thread: main thread only. Lifetime: the destructor ends and joins every probe thread (probe threads
// wait at most pingTimeoutMilliSeconds; a name resolution in progress delays it until the resolver answers).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QNet {

namespace detail {
struct ProbeRun;
}

struct ProbeDecision {
  std::string address;  // numeric address text; empty when no candidate existed
  int port = 0;         // the game port
  bool isEncode = false;
  bool timedOut = false;  // no answer came in time
};

class AddressProbe {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit AddressProbe(Clock now = [] { return std::chrono::steady_clock::now(); });
  ~AddressProbe();
  AddressProbe(const AddressProbe&) = delete;
  AddressProbe& operator=(const AddressProbe&) = delete;

  int pingTimeoutMilliSeconds = 5000;

  // hosts: one name or several separated by ",". Never blocks.
  void Start(const std::string& hosts, int port, int testPort, bool isEncode);
  // The decision, once; nothing while undecided or idle.
  std::optional<ProbeDecision> Poll();
  bool IsBegin() const { return isBegin_; }

  // Every address of every name in hosts (split at ","), in order, as text. Blocks while resolving.
  // Throws std::runtime_error naming the first name that does not resolve.
  static std::vector<std::string> GetAddresses(const std::string& hosts);

 private:
  void ReapFinished();

  Clock now_;
  bool isBegin_ = false;
  int port_ = 0;
  bool isEncode_ = false;
  std::chrono::steady_clock::time_point beginTime_{};
  std::shared_ptr<detail::ProbeRun> run_;
  std::vector<std::shared_ptr<detail::ProbeRun>> abandoned_;  // joined once their threads end
};

}  // namespace QNet
