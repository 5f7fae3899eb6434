#pragma once
// Small POSIX socket helpers shared by the game-server link and the address probe: an owned descriptor,
// a wake-up signal, name resolution, a cancellable connect with a deadline and a buffered exact reader.
// Every call here may block; none of them runs on the main thread.

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace QNet::detail {

using SteadyTime = std::chrono::steady_clock::time_point;

// An owned file descriptor (-1 when empty). Move-only.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() { int fd = fd_; fd_ = -1; return fd; }
  void Reset();

 private:
  int fd_ = -1;
};

// A level-triggered wake-up that any thread may fire once; pollers watch Fd() for readability.
class WakeSignal {
 public:
  WakeSignal();  // throws std::system_error when the descriptor cannot be made
  void Fire();
  int Fd() const { return fd_.Get(); }

 private:
  UniqueFd fd_;
};

struct ResolvedAddress {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_UNSPEC;
  std::string text;  // numeric form, e.g. "127.0.0.1" or "::1"
};

// Every TCP address of a host name or numeric address, in the resolver's order.
// Throws std::runtime_error("cannot resolve '<host>': <reason>") when the name does not resolve.
std::vector<ResolvedAddress> ResolveHost(const std::string& host);

// The same address with its port set.
ResolvedAddress WithPort(ResolvedAddress address, int port);

struct ConnectResult {
  UniqueFd socket;    // connected, blocking, when valid
  std::string error;  // why not, otherwise ("cancelled" when the wake signal fired)
};

// Connects a new stream socket of the address's family. Waits until connected, until cancelFd becomes
// readable, or until the deadline (when given) passes.
ConnectResult ConnectStream(const ResolvedAddress& address, int cancelFd,
                            std::optional<SteadyTime> deadline);

enum class ReadStatus { Ok, Closed, Failed };

// Reads a socket through a buffer so that small frames cost one system call for many. Blocking (an
// empty buffer is refilled by polling the socket for up to 50 us first); a shutdown of the socket from
// another thread ends a pending read with Closed or Failed.
//
// Decoding: once a decoder is set, the bytes not yet taken and every later read are decoded in place
// in the buffer, a whole read in one call. The coder is position-based and the buffer holds the stream
// in order, so this gives what decoding frame by frame would; one long call runs the coder's wide loop
// instead of its short head and tail per field, which costs more than the copy out of the buffer.
class BufferedReader {
 public:
  // Codes `from` into `to` (the same size; here always the same bytes).
  using Decoder = void (*)(void* state, std::span<const std::uint8_t> from, std::span<std::uint8_t> to);

  explicit BufferedReader(int fd, std::size_t capacity = 64 * 1024) : fd_(fd), buffer_(capacity) {}

  // Fills all of dst, or says why not (error() then holds the reason for Failed).
  ReadStatus ReadExact(std::span<std::uint8_t> dst) {
    // Inline for the usual case of bytes already buffered: a frame's header and body are two of these.
    if (dst.size() > end_ - begin_) return ReadRefilling(dst);
    std::memcpy(dst.data(), buffer_.data() + begin_, dst.size());
    begin_ += dst.size();
    return ReadStatus::Ok;
  }
  // Bytes already read from the socket and not yet taken (a read of at most this many does not block).
  std::size_t Buffered() const { return end_ - begin_; }
  // Decodes every byte taken from now on, those already buffered included.
  void SetDecoder(Decoder decoder, void* state) {
    decoder_ = decoder;
    decoderState_ = state;
    DecodeInPlace(begin_, end_);
  }
  const std::string& error() const { return error_; }

 private:
  ReadStatus ReadRefilling(std::span<std::uint8_t> dst);
  void DecodeInPlace(std::size_t from, std::size_t to);

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  Decoder decoder_ = nullptr;
  void* decoderState_ = nullptr;
  std::string error_;
};

// Writes every byte (looping over partial writes); false with the reason in *error on failure,
// including a send time-out set on the socket.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string* error);

// The text of errno for log lines.
std::string ErrnoText(int error);

}  // namespace QNet::detail
