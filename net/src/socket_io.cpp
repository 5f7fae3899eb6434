/*
 * Takes a TCP connection from a host name to exact reads and complete writes over POSIX sockets.
 * ResolveHost gives addresses without a port, WithPort fills it in, and ConnectStream turns one
 * into a connected, blocking descriptor unless the deadline or a wake-up comes first.
 * BufferedReader then refills its buffer one receive at a time and decodes the fresh bytes before
 * handing them out, while WriteAll loops until everything is sent. Resolution and eventfd failures
 * are thrown; connect, read and write failures come back as results with a text.
 */
#include "socket_io.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/spin_wait.h"

namespace QNet::detail {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test, self-assignment would close the descriptor it is meant to keep.
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!fd_.Valid()) throw std::system_error(errno, std::generic_category(), "eventfd");
}

// ConnectStream polls the counter without reading it, so a fired signal stays raised and also
// cancels later connects watching the same descriptor.
void WakeSignal::Fire() {
  const std::uint64_t one = 1;
  // The counter only needs to be non-zero; a full counter is already signalled.
  [[maybe_unused]] const ssize_t n = ::write(fd_.Get(), &one, sizeof one);
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::vector<ResolvedAddress> ResolveHost(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Fixing the socket type keeps the resolver from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    throw std::runtime_error("cannot resolve '" + host + "': " +
                             (rc == EAI_SYSTEM ? ErrnoText(errno) : std::string(::gai_strerror(rc))));
  }
  std::vector<ResolvedAddress> addresses;
  for (const addrinfo* it = list; it != nullptr; it = it->ai_next) {
    if (it->ai_family != AF_INET && it->ai_family != AF_INET6) continue;
    if (it->ai_addrlen > sizeof(sockaddr_storage)) continue;
    ResolvedAddress entry;
    std::memcpy(&entry.address, it->ai_addr, it->ai_addrlen);
    entry.length = it->ai_addrlen;
    entry.family = it->ai_family;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getnameinfo(it->ai_addr, it->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
      entry.text = text;
    }
    addresses.push_back(std::move(entry));
  }
  ::freeaddrinfo(list);
  return addresses;
}

ResolvedAddress WithPort(ResolvedAddress address, int port) {
  // Socket addresses hold the port in big-endian order: 8080 (0x1F90) is stored as the bytes 1F
  // 90.
  const auto networkPort = htons(static_cast<std::uint16_t>(port));
  if (address.family == AF_INET6) {
    reinterpret_cast<sockaddr_in6*>(&address.address)->sin6_port = networkPort;
  } else {
    reinterpret_cast<sockaddr_in*>(&address.address)->sin_port = networkPort;
  }
  return address;
}

namespace {

// Gives poll its timeout: -1 waits without limit, 0 means less than a millisecond is left. Waits
// are capped at 60 s and the caller polls again, so 150 s takes rounds of about 60, 60 and 30 s.
int MillisecondsUntil(std::optional<SteadyTime> deadline) {
  if (!deadline) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      *deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 60'000));
}

}  // namespace

ConnectResult ConnectStream(const ResolvedAddress& address, int cancelFd,
                            std::optional<SteadyTime> deadline) {
  ConnectResult result;
  UniqueFd socket(::socket(address.family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP));
  if (!socket.Valid()) {
    result.error = "socket: " + ErrnoText(errno);
    return result;
  }
  const int one = 1;
  ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success also goes
  // through the poll, which then finds the socket writable at once.
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0 &&
      errno != EINPROGRESS) {
    result.error = ErrnoText(errno);
    return result;
  }
  for (;;) {
    pollfd fds[2] = {{socket.Get(), POLLOUT, 0}, {cancelFd, POLLIN, 0}};
    const int timeout = MillisecondsUntil(deadline);
    const int n = ::poll(fds, cancelFd >= 0 ? 2 : 1, timeout);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = "poll: " + ErrnoText(errno);
      return result;
    }
    // Tested before the socket, so a cancel wins when both are ready in the same round.
    if (cancelFd >= 0 && (fds[1].revents & POLLIN)) {
      result.error = "cancelled";
      return result;
    }
    if (n == 0) {
      if (MillisecondsUntil(deadline) > 0) continue;  // woke early; the deadline is still ahead
      result.error = "timed out";
      return result;
    }
    if (fds[0].revents != 0) break;
  }
  // A refused connect ends the poll too; the pending socket error tells the outcomes apart, 0
  // meaning connected.
  int error = 0;
  socklen_t length = sizeof error;
  ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
  if (error != 0) {
    result.error = ErrnoText(error);
    return result;
  }
  // The reader needs blocking mode: otherwise an idle socket would end ReadRefilling with EAGAIN
  // as Failed.
  const int flags = ::fcntl(socket.Get(), F_GETFL);
  ::fcntl(socket.Get(), F_SETFL, flags & ~O_NONBLOCK);
  result.socket = std::move(socket);
  return result;
}

// Each byte must be decoded just once: SetDecoder passes what is already buffered, ReadRefilling
// only what it has just received.
void BufferedReader::DecodeInPlace(std::size_t from, std::size_t to) {
  if (!decoder_ || from == to) return;
  const std::span<std::uint8_t> bytes = std::span(buffer_).subspan(from, to - from);
  decoder_(decoderState_, bytes, bytes);
}

namespace {

// A peer's answer often follows within microseconds of what was just sent, sooner than a thread
// blocked in a read is woken: so the socket is polled for up to this long before the read blocks.
constexpr std::chrono::microseconds kPollBeforeBlocking{50};

// Data, end of stream and real errors end the spin; only "nothing yet" prolongs it, and then the
// last call blocks.
ssize_t ReceiveSoon(int fd, std::vector<std::uint8_t>& buffer) {
  ssize_t n = -1;
  const bool done = engine::SpinUntil(
      [&] {
        n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      },
      kPollBeforeBlocking);
  return done ? n : ::recv(fd, buffer.data(), buffer.size(), 0);
}

}  // namespace

// With 4 bytes buffered and 10 wanted, it copies 4, receives say 100, copies 6 and leaves 94 for
// the next call. On Closed or Failed, dst may already be partly filled and those bytes are
// consumed.
ReadStatus BufferedReader::ReadRefilling(std::span<std::uint8_t> dst) {
  std::size_t done = 0;
  while (done < dst.size()) {
    if (begin_ == end_) {
      const ssize_t n = ReceiveSoon(fd_, buffer_);
      if (n == 0) return ReadStatus::Closed;
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = ErrnoText(errno);
        return ReadStatus::Failed;
      }
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
      DecodeInPlace(begin_, end_);
    }
    const std::size_t take = std::min(dst.size() - done, end_ - begin_);
    std::memcpy(dst.data() + done, buffer_.data() + begin_, take);
    begin_ += take;
    done += take;
  }
  return ReadStatus::Ok;
}

// MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
// process. After a failure, part of the bytes may already be sent.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = (errno == EAGAIN || errno == EWOULDBLOCK) ? "send timed out" : ErrnoText(errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace QNet::detail
