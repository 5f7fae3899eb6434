#pragma once
// QNet::NetConnection: the game-server connection behind the KorNet component, without the engine and
// script plumbing, so that tests drive it directly.
//
// One TCP connection at a time. Connect starts a link in the background (name resolution, connect and
// handshake never run on the caller's thread); received packets and connection events queue up in order
// and reach a NetListener, one at a time, when the owner calls Tick once per frame:
//   event 1  connected (handshake done)        event 3  reconnect started
//   event 2  connection closed or lost         event 4  connect or handshake failed or timed out
// Also here: the optional stream coding (seeded by the server's first packet), the ping gate (after
// pingGateMaxTime of silence a send is preceded by a ping and everything else waits for any server
// packet; pingGateWaitMaxTime without one closes the link), the sync barrier (sending a barrier packet
// holds received packets until the server's barrier packet arrives; events 2 and 4 pass at once; a link
// that ends, by Close, a new Connect or being lost, takes its barrier and what it holds along), and the
// per-frame dispatch budget (netHandlerTimeoutMilliSeconds, at least one packet per frame). See
// docs/protocol.md for the wire side.
//
// Failures never throw to the caller: they become events 4 or 2 and log lines.
//
// Thread: main thread only (every public call, including the listener's calls during Tick).
// Lifetime: the destructor ends every link thread and waits for them (a name resolution in progress
// delays it until the resolver answers).

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/net_listener.h"
#include "net/packet.h"
#include "foundation/time/tick_clock.h"

namespace QNet {

namespace detail {
class LinkSession;
class PacketInbox;
}  // namespace detail

// Where the connection reads its time. engineTime: the engine's frame time in seconds (the ping gate and
// the interval callback follow it). now: a monotonic clock for the connect time-out and the dispatch budget;
// when empty, steady_clock, and the budget reads the cheaper tick clock after each packet.
struct NetClock {
  std::function<double()> engineTime;
  std::function<std::chrono::steady_clock::time_point()> now{};
};

// Script-settable timings (seconds or milliseconds as named).
struct NetSettings {
  float pingDelay = 20;                   // interval of the interval callback
  int timeoutMilliSeconds = 10000;        // connect and handshake time-out
  int netHandlerTimeoutMilliSeconds = 10; // per-frame dispatch budget
  int receiveTimeout = 10000;             // kept for scripts; has no effect
  int sendTimeout = 10;                   // the socket's send time-out in ms, applied at connect
  float pingGateMaxTime = 10;             // silence after which a send is preceded by a ping
  float pingGateWaitMaxTime = 10;         // how long the open gate waits for any packet
};

class NetConnection {
 public:
  explicit NetConnection(NetClock clock);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  NetSettings settings;

  // Starts connecting to host:port (closing any link quietly first); the outcome comes as event 1 or 4.
  void Connect(const std::string& host, int port, bool isEncode);
  // The same, with host2 as a one-time fallback: the first event 4 starts a connect to host2 instead.
  void Connect(const std::string& host, const std::string& host2, int port, bool isEncode);
  // Event 3, then a connect to the current Host and Port again.
  void ReConnect();
  // Ends the link, drops unsent packets and everything the barrier holds, then event 2. While a connect is
  // still being watched, the per-frame check raises event 4 once the connect time-out since Connect has
  // passed.
  void Close();
  // Close, and stop watching the connect.
  void Dispose();
  // Finishes the packet and queues it for the send thread. Dropped with a log line when not connected.
  void Send(Packet& packet);
  // Queues an event packet of that type; event 4 with a fallback host set tries the fallback instead.
  void NetEvent(int type);
  // After the application resumes: a logged-in connection whose link is gone is closed.
  void OnResume();

  // The per-frame step: dispatches queued packets to the listener within the budget, then checks the link
  // (interval callback, ping-gate time-out, connect time-out).
  void Tick(NetListener& listener);

  // The socket is connected.
  bool IsConnected() const;
  // The handshake is done (event 1 has been queued for this link).
  bool IsEstablished() const;
  const std::string& Host() const { return host_; }
  const std::string& Host2() const { return host2_; }
  int Port() const { return port_; }
  // The first address the host resolved to, as text; scripts may set it, and the next connect's
  // resolution replaces it.
  const std::string& DnsHost() const { return dnsHost_; }
  void SetDnsHost(std::string text) { dnsHost_ = std::move(text); }
  bool IsLogin() const { return isLogin_; }
  void SetLogin(bool isLogin) { isLogin_ = isLogin; }
  bool IsEncode() const { return isEncode_; }

  // State readers for the per-frame component and for tests.
  bool IsBegin() const { return isBegin_; }
  bool IsSync() const { return isSync_; }
  bool PingGateOpen() const;
  std::size_t QueuedCount() const;       // packets and events waiting for dispatch
  std::size_t HeldCount() const { return syncWaitQueue_.size(); }

 private:
  void PollLink();
  void ReapRetired();
  void Dispatch(NetListener& listener);
  // The packet is handed on to the listener (moved); what the listener leaves is kept as a spare.
  void DispatchOne(Packet& packet, NetListener& listener);
  void Hand(Packet& packet, NetListener& listener);
  void CheckLink(NetListener& listener);
  void Ping();
  void RetireLink();
  void ClearBarrier();
  double EngineTime() const;
  std::chrono::steady_clock::time_point Now() const;

  NetClock clock_;
  Vantor::Time::BudgetWatch budgetWatch_;
  // Declared before the links: link threads write into it until they are joined.
  std::unique_ptr<detail::PacketInbox> inbox_;
  // Taken from the inbox, waiting from readyNext_ on for this or a later frame's dispatch; those
  // before it are dispatched (what the listener left of them goes back to the inbox as spares).
  std::vector<Packet> ready_;
  std::size_t readyNext_ = 0;
  std::unique_ptr<detail::LinkSession> link_;
  std::vector<std::unique_ptr<detail::LinkSession>> retired_;  // cancelled, joined once finished

  std::string host_;
  std::string host2_;
  int port_ = 0;
  std::string dnsHost_;
  bool isEncode_ = false;
  bool isBegin_ = false;
  bool isLogin_ = false;
  bool isSync_ = false;
  std::chrono::steady_clock::time_point begin_{};
  double lastSeconds_ = 0;
  double pingGateCurTime_ = 0;
  double pingGateWaitCurTime_ = 0;
  std::vector<Packet> syncWaitQueue_;
  // Counts link endings, so that a barrier release stops handing packets of a link closed meanwhile.
  std::uint64_t linkGeneration_ = 0;
};

}  // namespace QNet
