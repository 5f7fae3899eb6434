#pragma once
// A game-server peer on loopback for tests and the demo: it speaks the frame and the stream coder of
// docs/protocol.md from the server's side, on its own code path (only the coder algorithm is shared).
//
// On each accepted connection it sends the seed packet (type 0, the seed big-endian; uncoded), codes the
// stream afterwards when asked, answers pings (type 12) and barriers (type 159043482) with the same type,
// and echoes every other frame or replies through a responder. Faults on demand, per connection: close,
// stall (no answers at all), half a frame, a bare (garbage) length field, a flood of frames in one write.
//
// GreetingListener is the probe's test port: it accepts and, once released, sends a greeting.
//
// Threads: one accept thread per listener and one reader thread per connection. Every public call may
// come from any thread. Destruction closes every socket and joins every thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/stream_coder.h"

namespace vantor::peer {

using Milliseconds = std::chrono::milliseconds;

struct PeerFrame {
  std::int32_t type = 0;
  std::vector<std::uint8_t> payload;
};

// The bytes of one frame: length (4 + payload), type, payload; all big-endian.
std::vector<std::uint8_t> EncodeFrame(const PeerFrame& frame);

struct PeerOptions {
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;          // 0: any free port (see GameServerPeer::Port)
  bool sendSeed = true;
  std::uint32_t seed = 0x5EED0001; // connection i (from 0) gets seed + i
  bool code = false;               // code the stream after the seed packet
  bool answerPings = true;
  bool answerBarriers = true;
  bool echo = true;                // echo frames that no responder answers
  bool recordFrames = true;        // keep every received frame for Frames() (off for long runs)
};

// Replies to one received frame (not called for pings and barriers that the peer answers itself).
using Responder = std::function<std::vector<PeerFrame>(const PeerFrame& received)>;

class PeerConnection {
 public:
  ~PeerConnection();
  PeerConnection(const PeerConnection&) = delete;
  PeerConnection& operator=(const PeerConnection&) = delete;

  std::uint32_t Seed() const { return seed_; }
  bool Codes() const { return coder_.has_value(); }

  void Send(const PeerFrame& frame) { SendFrames({frame}); }
  // All frames in one write.
  void SendFrames(const std::vector<PeerFrame>& frames);
  // count frames of type in one write; payload i holds i big-endian, padded with zeros to payloadSize.
  void Flood(int count, std::int32_t type, std::size_t payloadSize);
  // Writes only the first half of the frame's bytes; SendRest writes the other half.
  void SendHalfFrame(const PeerFrame& frame);
  void SendRest();
  // A length field and nothing after it (coded like a header when the link codes).
  void SendLengthField(std::int32_t length);
  // Bytes exactly as given, never coded.
  void SendRaw(std::span<const std::uint8_t> bytes);
  // A stalled connection reads and records but answers nothing.
  void SetStalled(bool stalled);
  void Close();

  // Frames received so far, of every type.
  std::vector<PeerFrame> Frames() const;
  bool WaitForFrames(std::size_t count, Milliseconds timeout) const;
  // True once the client has closed its side (or the connection failed).
  bool WaitForClientClose(Milliseconds timeout) const;

 private:
  friend class GameServerPeer;
  PeerConnection(int fd, std::uint32_t seed, const PeerOptions& options, std::function<Responder()> responder);

  void Start();
  // The answers to one read: echoed runs of its frames (in the read buffer) and frames made here, in
  // order.
  struct Replies {
    struct Piece {
      bool made;  // in `made`, else in the read buffer
      std::size_t at;
      std::size_t size;
    };
    std::vector<Piece> pieces;
    std::vector<std::uint8_t> made;
    std::size_t total = 0;
    void Clear() {
      pieces.clear();
      made.clear();
      total = 0;
    }
    void Echo(std::size_t at, std::size_t size);
    void Make(std::int32_t type, std::span<const std::uint8_t> payload);
  };

  void ReadLoop();
  // Adds the answers to one received frame (`frame`: its plain bytes from the length field on, at
  // `at` in the read buffer) to `replies`.
  void Answer(std::int32_t type, std::span<const std::uint8_t> frame, std::size_t at, const Responder& responder,
              Replies& replies);
  void Write(std::vector<std::uint8_t> bytes, bool code);
  // Codes (when the stream is coded) and writes bytes in place.
  void WriteCoded(std::span<std::uint8_t> bytes);
  // Copies the replies into `out`, coding them in the same pass when the stream is coded, and writes them.
  void WriteReplies(std::span<const std::uint8_t> readBuffer, const Replies& replies, std::vector<std::uint8_t>& out);

  int fd_;
  const std::uint32_t seed_;
  const PeerOptions options_;
  std::function<Responder()> responder_;
  std::optional<QNet::Encoder> coder_;  // server role; set before the reader starts

  std::mutex writeMutex_;  // coding plus writing, in wire order
  std::vector<std::uint8_t> rest_;  // the second half of a half frame, already coded

  mutable std::mutex stateMutex_;
  mutable std::condition_variable stateChanged_;
  std::vector<PeerFrame> frames_;
  bool clientClosed_ = false;
  bool stalled_ = false;

  std::thread reader_;
};

class GameServerPeer {
 public:
  explicit GameServerPeer(PeerOptions options = {});  // throws std::runtime_error when it cannot listen
  ~GameServerPeer();
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  std::uint16_t Port() const { return port_; }
  const std::string& Address() const { return options_.bindAddress; }

  // Replaces echoing for frames accepted from now on (an empty function restores echoing).
  void SetResponder(Responder responder);
  // The index-th accepted connection (from 0), waiting for it up to timeout; null when none came.
  std::shared_ptr<PeerConnection> WaitForConnection(int index, Milliseconds timeout) const;
  int ConnectionCount() const;

 private:
  void AcceptLoop();

  const PeerOptions options_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable accepted_;
  std::vector<std::shared_ptr<PeerConnection>> connections_;
  Responder responder_;

  std::thread acceptor_;
};

// The probe's test port: accepts connections and, once released, sends each the greeting (held ones get
// it at release). Connections stay open until the listener is destroyed.
class GreetingListener {
 public:
  GreetingListener(std::string bindAddress, std::uint16_t port, std::vector<std::uint8_t> greeting,
                   bool released);
  ~GreetingListener();
  GreetingListener(const GreetingListener&) = delete;
  GreetingListener& operator=(const GreetingListener&) = delete;

  std::uint16_t Port() const { return port_; }
  void Release();
  int AcceptedCount() const;
  bool WaitForAccepted(int count, Milliseconds timeout) const;

 private:
  void AcceptLoop();
  void Greet(int fd);

  const std::vector<std::uint8_t> greeting_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool released_;
  std::vector<int> clients_;

  std::thread acceptor_;
};

}  // namespace vantor::peer
