#pragma once
// LinkSession: one connect attempt to the game server and, once it connects, one link. It owns the socket
// and the three link threads:
//   receive   resolves the host, connects (this is where the platform's connect callback would run),
//             then reads frames, decodes them and queues packets and events for the main thread;
//   send      writes what the main thread queued (coded once the seed has arrived), at most kWritePiece
//             bytes a write, holding everything but the ping while the ping gate is open; between
//             batches it spins for up to kSpinForWork before it sleeps;
//   handshake (coding only) waits for the seed packet and fails the connect when it does not come.
//
// State machine: Connecting -> Up -> Down, or Connecting -> Down. Down is final. It is reached by
//   - a failed resolve, connect or handshake: ConnectFailed() is true, no event is queued (the main
//     thread reports event 4, or tries the fallback host);
//   - a lost link (read or write failure, end of stream, a frame length out of bounds): event 2 is queued
//     in order after the data already received;
//   - Cancel() from the main thread: quiet, nothing more reaches the inbox.
// Every transition happens under mutex_, and the inbox is only written under it, so once Cancel() returns
// the session adds nothing to the inbox.
//
// Threads: the constructor, Start, Cancel, Finished, Join and the destructor on the owner's thread (the
// main thread); the readers and the send calls from any thread.
// Lifetime: the inbox must outlive the session; the destructor cancels and joins (it may wait for a name
// resolution that is in progress).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/stream_coder.h"
#include "packet_inbox.h"
#include "socket_io.h"

namespace QNet::detail {

struct LinkSettings {
  std::string host;
  int port = 0;
  bool encode = false;
  int sendTimeoutMilliSeconds = 10;  // the socket's send time-out; 0 or less waits for ever
  int handshakeTimeoutMilliSeconds = 10000;
  SteadyTime begin;  // when Connect began (for the connect-time log line)
};

class LinkSession {
 public:
  LinkSession(LinkSettings settings, PacketInbox& inbox);
  ~LinkSession();
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Starts the threads. Throws std::system_error when a thread cannot be made (nothing is left running).
  void Start();
  // Ends the attempt or the link without any further event. Does not wait.
  void Cancel();
  // Every thread has ended (Join is then immediate).
  bool Finished() const { return running_.load() == 0; }
  void Join();

  bool SocketUp() const { return phase_.load() == Phase::Up; }
  bool Down() const { return phase_.load() == Phase::Down; }
  // Down, read under the session's lock: once the main thread has taken a lost link's event 2 from
  // the inbox, this is true for that link (the event is queued just before Down, under that lock).
  bool DownAfterItsEvents() const {
    std::lock_guard lock(mutex_);
    return phase_.load() == Phase::Down;
  }
  // The handshake is done: without coding at connect, with coding when the seed packet arrived.
  bool Established() const { return established_.load(); }
  // Down because the connect or the handshake failed (not because an established socket was lost).
  bool ConnectFailed() const { return connectFailed_.load(); }
  // True once, after the socket has connected.
  bool TakeConnectedNews() { return connectedNews_.load() && connectedNews_.exchange(false); }
  // The first address the host resolved to, as text ("" until resolved).
  std::string DnsHost() const;

  // Queues a finished frame for the send thread. Ignored unless the socket is up.
  void Send(std::span<const std::uint8_t> frame);
  // Opens the ping gate and has the send thread write this frame before anything else.
  void SendPing(std::span<const std::uint8_t> frame);
  void ClosePingGate();
  bool PingGateOpen() const { return gateOpen_.load(); }

 private:
  enum class Phase { Connecting, Up, Down };

  void ReceiveMain();
  void SendMain();
  void HandshakeMain();
  bool ConnectSocket();
  void ReadFrames();
  void TakeSeed(Packet& seedPacket);
  void Establish();
  // Empties packets; refills an empty `spares` with the packets the main thread has handed back.
  void DeliverAll(std::vector<Packet>& packets, std::vector<Packet>& spares);
  // Moves to Down: a lost link queues event 2, a failed connect or handshake queues nothing.
  void FailLink(const std::string& why);
  void FailConnect(const std::string& why);
  void WakeEveryone();  // callers hold mutex_
  bool CodingActive() const { return settings_.encode && seeded_.load(std::memory_order_acquire); }

  const LinkSettings settings_;
  PacketInbox& inbox_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // phase, seed, cancel, gate or send work changed
  std::atomic<Phase> phase_{Phase::Connecting};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> established_{false};
  std::atomic<bool> connectFailed_{false};
  std::atomic<bool> connectedNews_{false};
  std::atomic<bool> gateOpen_{false};
  std::atomic<bool> seeded_{false};
  std::atomic<int> running_{0};
  std::string dnsHost_;                    // guarded by mutex_
  std::vector<std::uint8_t> pending_;      // frames for the send thread, guarded by mutex_
  std::vector<std::uint8_t> pingFrame_;    // guarded by mutex_
  bool pingPending_ = false;               // guarded by mutex_
  // Something for the send thread: a ping or pending frames (written under mutex_, read by its spin).
  std::atomic<bool> sendWork_{false};
  static constexpr std::chrono::microseconds kSpinForWork{50};
  // Large enough that a write's fixed cost stays small, small enough that the first bytes leave soon.
  static constexpr std::size_t kWritePiece = 16 * 1024;

  // Written by the receive thread before seeded_ is set; afterwards the send thread uses only its send
  // half and the receive thread only its receive half.
  std::optional<Encoder> encoder_;

  UniqueFd socket_;  // set once under mutex_ when connected; closed by the destructor after the joins
  WakeSignal wake_;  // ends a connect in progress
  std::thread receiveThread_;
  std::thread sendThread_;
  std::thread handshakeThread_;
};

}  // namespace QNet::detail
