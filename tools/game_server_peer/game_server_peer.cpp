/*
 * Runs TCP listeners whose accept thread sleeps in poll on two descriptors, the listening socket
 * and an eventfd that the destructor writes to end it. A game connection first sends its seed,
 * then sets up its coder and only then starts its reader thread. The reader decodes into one
 * buffer, cuts frames there, collects the answers and writes them once per read. Public send calls
 * and the reader share writeMutex_, held over coding and sending together so that coder order
 * equals wire order. Received frames and flags sit under stateMutex_, and the waiting calls sleep
 * on its condition variable.
 */
#include "game_server_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "net/byte_order.h"

namespace vantor::peer {

namespace {

constexpr std::int32_t kSeedType = 0;
constexpr std::int32_t kPingType = 12;
constexpr std::int32_t kBarrierType = 159043482;
// The peer reads what a client sends; anything this long is a broken stream on the client's side.
constexpr std::int32_t kPeerMaxFrameLength = 1 << 24;

// A listening socket on address:port (IPv4 or IPv6 text); the bound port through *boundPort.
int Listen(const std::string& address, std::uint16_t port, std::uint16_t* boundPort) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
  // Both pointers view the same storage; the parse that succeeds decides which one is valid.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  // IPv4 is tried first, so "::1" fails here and is taken by the IPv6 branch. No names are
  // resolved: "localhost" fails both and throws.
  if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
  } else {
    throw std::runtime_error("game_server_peer: not a numeric address: " + address);
  }
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string("game_server_peer: socket: ") + std::strerror(errno));
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // With port 0 the kernel picks a free port here, which is why the port is read back with
  // getsockname afterwards.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd, 64) != 0) {
    // The text is taken before close, which may overwrite errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error("game_server_peer: cannot listen on " + address + ":" + std::to_string(port) +
                             ": " + why);
  }
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
  *boundPort = ntohs(family == AF_INET ? v4->sin_port : v6->sin6_port);
  return fd;
}

int MakeWakeFd() {
  const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) throw std::runtime_error(std::string("game_server_peer: eventfd: ") + std::strerror(errno));
  return fd;
}

// Nothing reads the counter back, so after one write the descriptor stays readable and a later
// poll on it returns at once, even if the accept thread was busy at the time.
void Wake(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

// Waits for a connection on listenFd; -1 once wakeFd fires.
int AcceptOrWake(int listenFd, int wakeFd) {
  for (;;) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      // Any other poll error looks like a wake-up to the callers, and their accept loops end.
      return -1;
    }
    // Checked before the listening socket, so a shutdown wins over a connection that is waiting.
    if (fds[1].revents & POLLIN) return -1;
    if (fds[0].revents & POLLIN) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      // A failed accept, such as for a client that has already gone, leads back to the poll and
      // does not end the loop.
      if (fd >= 0) return fd;
    }
  }
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error return; without it SIGPIPE would by default end the whole
    // process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the client is gone; its reader notices
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

namespace {

// Appends the bytes of one frame (length, type, payload) to out.
void AppendFrame(std::vector<std::uint8_t>& out, std::int32_t type, std::span<const std::uint8_t> payload) {
  const std::size_t at = out.size();
  out.resize(at + 8 + payload.size());
  // The length counts the type and the payload but not itself: a 3-byte payload gives length 7 and
  // 11 bytes on the wire.
  QNet::StoreBigEndian32(out.data() + at, static_cast<std::uint32_t>(4 + payload.size()));
  QNet::StoreBigEndian32(out.data() + at + 4, static_cast<std::uint32_t>(type));
  if (!payload.empty()) std::memcpy(out.data() + at + 8, payload.data(), payload.size());
}

}  // namespace

std::vector<std::uint8_t> EncodeFrame(const PeerFrame& frame) {
  std::vector<std::uint8_t> bytes;
  AppendFrame(bytes, frame.type, frame.payload);
  return bytes;
}

// ---- PeerConnection

PeerConnection::PeerConnection(int fd, std::uint32_t seed, const PeerOptions& options,
                               std::function<Responder()> responder)
    : fd_(fd), seed_(seed), options_(options), responder_(std::move(responder)) {}

PeerConnection::~PeerConnection() {
  ::shutdown(fd_, SHUT_RDWR);
  // The shutdown above makes a blocked recv return, so the join can finish; the descriptor is
  // closed only after that, while no reader uses it. The thread is no longer joinable here if
  // GameServerPeer's destructor has already joined it.
  if (reader_.joinable()) reader_.join();
  ::close(fd_);
}

void PeerConnection::Start() {
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // Coding depends on the seed packet: with sendSeed off, the code option has no effect. The coder
  // is created after the seed is written, so the seed goes out plain, and before the reader thread
  // starts, which uses it without a lock.
  if (options_.sendSeed) {
    PeerFrame seedFrame{kSeedType, std::vector<std::uint8_t>(4)};
    QNet::StoreBigEndian32(seedFrame.payload.data(), seed_);
    Write(EncodeFrame(seedFrame), false);
    // Everything after the seed packet is coded, both ways.
    if (options_.code) coder_.emplace(seed_, QNet::CoderRole::Server);
  }
  reader_ = std::thread([this] { ReadLoop(); });
}

void PeerConnection::Write(std::vector<std::uint8_t> bytes, bool code) {
  // If the lock were dropped between coding and sending, another thread could code later bytes and
  // send them first, and the client would decode both wrongly.
  std::lock_guard lock(writeMutex_);
  if (code && coder_) coder_->Encode(bytes);
  WriteAll(fd_, bytes);
}

// Encodes in the caller's buffer, so on a coded link the plain bytes are gone afterwards.
void PeerConnection::WriteCoded(std::span<std::uint8_t> bytes) {
  std::lock_guard lock(writeMutex_);
  if (coder_) coder_->Encode(bytes);
  WriteAll(fd_, bytes);
}

void PeerConnection::SendFrames(const std::vector<PeerFrame>& frames) {
  std::size_t total = 0;
  for (const PeerFrame& frame : frames) total += 8 + frame.payload.size();
  std::vector<std::uint8_t> bytes;
  bytes.reserve(total);
  for (const PeerFrame& frame : frames) AppendFrame(bytes, frame.type, frame.payload);
  WriteCoded(bytes);
}

// The index needs four bytes, so a smaller payloadSize is raised to 4. Flood(3, type, 10) sends 3
// * (8 + 10) = 54 bytes with indexes 0, 1 and 2. The count must not be negative, as it is cast to
// an unsigned size.
void PeerConnection::Flood(int count, std::int32_t type, std::size_t payloadSize) {
  std::vector<PeerFrame> frames(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    frames[i].type = type;
    frames[i].payload.assign(std::max<std::size_t>(payloadSize, 4), 0);
    QNet::StoreBigEndian32(frames[i].payload.data(), static_cast<std::uint32_t>(i));
  }
  SendFrames(frames);
}

void PeerConnection::SendHalfFrame(const PeerFrame& frame) {
  std::vector<std::uint8_t> bytes = EncodeFrame(frame);
  std::lock_guard lock(writeMutex_);
  if (coder_) coder_->Encode(bytes);  // coded whole, so the halves stay in coder order
  // Rounds down: a 5-byte payload makes 13 bytes, 6 sent now and 7 kept; a frame without payload
  // is cut right after its length field. Until SendRest runs, any other write, the reader's
  // answers included, lands inside this frame, and a second half frame replaces the kept bytes.
  const std::size_t half = bytes.size() / 2;
  rest_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(half), bytes.end());
  WriteAll(fd_, std::span(bytes).first(half));
}

void PeerConnection::SendRest() {
  std::lock_guard lock(writeMutex_);
  // These bytes were coded in SendHalfFrame and must not be coded again. With nothing kept,
  // nothing is written.
  WriteAll(fd_, rest_);
  rest_.clear();
}

void PeerConnection::SendLengthField(std::int32_t length) {
  std::vector<std::uint8_t> bytes(4);
  QNet::StoreBigEndian32(bytes.data(), static_cast<std::uint32_t>(length));
  // Going through the coder moves it on by four bytes, as a real header would. Negative lengths go
  // out in two's complement, so -1 is four FF bytes.
  Write(std::move(bytes), true);
}

void PeerConnection::SendRaw(std::span<const std::uint8_t> bytes) {
  // The coder does not advance over these bytes, so on a coded link a client that decodes them is
  // out of step for what follows.
  Write(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
}

// ReadLoop looks at the flag once per read, so a change applies from a following read on. Frames
// that arrive during a stall are not answered later.
void PeerConnection::SetStalled(bool stalled) {
  std::lock_guard lock(stateMutex_);
  stalled_ = stalled;
}

// Takes no lock, so it can also break off a write that is blocked while holding writeMutex_. The
// descriptor itself stays open until the destructor, so its number cannot be reused under the
// reader.
void PeerConnection::Close() { ::shutdown(fd_, SHUT_RDWR); }

std::vector<PeerFrame> PeerConnection::Frames() const {
  std::lock_guard lock(stateMutex_);
  return frames_;
}

// The count runs from the start of the connection, not from this call. With recordFrames off the
// list stays empty, and a wait for one frame or more times out.
bool PeerConnection::WaitForFrames(std::size_t count, Milliseconds timeout) const {
  std::unique_lock lock(stateMutex_);
  return stateChanged_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

// The flag is set when ReadLoop ends, which also happens after a bad length field or a call to
// Close on this side.
bool PeerConnection::WaitForClientClose(Milliseconds timeout) const {
  std::unique_lock lock(stateMutex_);
  return stateChanged_.wait_for(lock, timeout, [&] { return clientClosed_; });
}

// Frames at 0 (12 bytes) and 12 (20 bytes) become one piece at 0 of 32 bytes. A frame in between
// that is not echoed leaves a gap and starts a new piece.
void PeerConnection::Replies::Echo(std::size_t at, std::size_t size) {
  // Frames echoed back to back are one run.
  if (!pieces.empty() && !pieces.back().made && pieces.back().at + pieces.back().size == at) {
    pieces.back().size += size;
  } else {
    pieces.push_back(Piece{false, at, size});
  }
  total += size;
}

void PeerConnection::Replies::Make(std::int32_t type, std::span<const std::uint8_t> payload) {
  const std::size_t at = made.size();
  AppendFrame(made, type, payload);
  const std::size_t size = made.size() - at;
  // Merges only with the latest piece. After an echo a new piece is needed even though the bytes
  // in `made` are adjacent, or the answers would change order.
  if (!pieces.empty() && pieces.back().made && pieces.back().at + pieces.back().size == at) {
    pieces.back().size += size;
  } else {
    pieces.push_back(Piece{true, at, size});
  }
  total += size;
}

void PeerConnection::ReadLoop() {
  // Each read lands in `buffer` after what is left of a frame cut by the previous read and is decoded
  // there (the coder is position-based, so reads may split frames anywhere); whole frames are then
  // cut from the plain bytes in place, and the answers to one read go out in one write, echoes copied
  // and coded in one pass. The buffers are kept between reads: a flood of small frames allocates
  // nothing.
  constexpr std::size_t kReadSize = 64 * 1024;
  std::vector<std::uint8_t> buffer(kReadSize);
  std::size_t begin = 0;  // first byte not yet framed
  std::size_t end = 0;    // end of the bytes read
  Replies replies;
  std::vector<std::uint8_t> out;
  bool broken = false;
  while (!broken) {
    if (begin > 0) {
      // Pieces in `replies` hold offsets into this buffer, so the bytes may move only after the
      // previous read's answers have been written, as they have been here.
      std::memmove(buffer.data(), buffer.data() + begin, end - begin);
      end -= begin;
      begin = 0;
    }
    // Leaves room for a full read behind the remainder: 100 bytes left over grow the buffer to
    // 65636. A frame longer than one read thus gathers over several rounds.
    if (buffer.size() - end < kReadSize) buffer.resize(end + kReadSize);
    const ssize_t n = ::recv(fd_, buffer.data() + end, buffer.size() - end, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const std::span<std::uint8_t> got = std::span(buffer).subspan(end, static_cast<std::size_t>(n));
    // Only the new bytes are decoded; the remainder in front of them is already plain.
    if (coder_) coder_->Decode(got);
    end += got.size();

    replies.Clear();
    // Fetched as a copy once per read, so the frames of one read share a responder, and it runs
    // without the peer's mutex held.
    const Responder responder = responder_();
    bool stalled = false;
    {
      std::lock_guard lock(stateMutex_);
      stalled = stalled_;
    }
    while (end - begin >= 4) {
      const auto length = static_cast<std::int32_t>(QNet::LoadBigEndian32(buffer.data() + begin));
      // Four is the least valid length, since it covers the type. After a bad length the stream
      // cannot be framed any more, so reading ends, but answers to earlier frames of this read are
      // still written.
      if (length < 4 || length > kPeerMaxFrameLength) {
        broken = true;
        break;
      }
      // A length of 20 needs 24 bytes in the buffer; until then the partial frame waits for the
      // next read.
      if (end - begin < 4 + static_cast<std::size_t>(length)) break;
      const std::size_t at = begin;
      const std::span<const std::uint8_t> frame(buffer.data() + at, 4 + static_cast<std::size_t>(length));
      begin += frame.size();
      const auto type = static_cast<std::int32_t>(QNet::LoadBigEndian32(frame.data() + 4));
      if (options_.recordFrames) {
        std::lock_guard lock(stateMutex_);
        frames_.push_back(PeerFrame{type, {frame.begin() + 8, frame.end()}});
      }
      if (!stalled) Answer(type, frame, at, responder, replies);
    }
    stateChanged_.notify_all();
    if (replies.total != 0) WriteReplies(buffer, replies, out);
  }
  {
    std::lock_guard lock(stateMutex_);
    clientClosed_ = true;
  }
  stateChanged_.notify_all();
}

void PeerConnection::Answer(std::int32_t type, std::span<const std::uint8_t> frame, std::size_t at,
                            const Responder& responder, Replies& replies) {
  // Pings and barriers stop here even with their answering switched off: they reach neither the
  // responder nor the echo.
  if (type == kPingType) {
    if (options_.answerPings) replies.Make(kPingType, {});
    return;
  }
  if (type == kBarrierType) {
    if (options_.answerBarriers) replies.Make(kBarrierType, {});
    return;
  }
  // A responder replaces the echo entirely; if it returns no frames, the received one goes
  // unanswered.
  if (responder) {
    for (const PeerFrame& reply : responder(PeerFrame{type, {frame.begin() + 8, frame.end()}}))
      replies.Make(reply.type, reply.payload);
    return;
  }
  // An echo is the frame's own bytes.
  if (options_.echo) replies.Echo(at, frame.size());
}

void PeerConnection::WriteReplies(std::span<const std::uint8_t> readBuffer, const Replies& replies,
                                  std::vector<std::uint8_t>& out) {
  out.resize(replies.total);
  std::lock_guard lock(writeMutex_);
  std::size_t to = 0;
  // Piece order is wire order. An echoed run of 24 bytes followed by a made frame of 8 fills `out`
  // at 0 and at 24, and the coder moves over them in that same order.
  for (const Replies::Piece& piece : replies.pieces) {
    const std::span<const std::uint8_t> from =
        (piece.made ? std::span<const std::uint8_t>(replies.made) : readBuffer).subspan(piece.at, piece.size);
    const std::span<std::uint8_t> into = std::span(out).subspan(to, piece.size);
    if (coder_) {
      coder_->EncodeInto(from, into);
    } else {
      std::memcpy(into.data(), from.data(), from.size());
    }
    to += piece.size;
  }
  WriteAll(fd_, out);
}

// ---- GameServerPeer

GameServerPeer::GameServerPeer(PeerOptions options) : options_(std::move(options)) {
  // The socket listens before the thread starts, so Port() is valid and clients can connect as
  // soon as the constructor returns.
  listenFd_ = Listen(options_.bindAddress, options_.port, &port_);
  wakeFd_ = MakeWakeFd();
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

GameServerPeer::~GameServerPeer() {
  Wake(wakeFd_);
  acceptor_.join();
  std::vector<std::shared_ptr<PeerConnection>> connections;
  {
    std::lock_guard lock(mutex_);
    // The list is taken out under the lock but the readers are joined without it: each reader
    // locks mutex_ to fetch the responder, and joining while holding it could deadlock.
    connections.swap(connections_);
  }
  // Stop every reader now: a connection a test still holds must not call back into this peer.
  for (auto& connection : connections) {
    ::shutdown(connection->fd_, SHUT_RDWR);
    if (connection->reader_.joinable()) connection->reader_.join();
  }
  ::close(listenFd_);
  ::close(wakeFd_);
}

void GameServerPeer::SetResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  // Open connections pick this up as well, since their readers ask for the responder at each read.
  responder_ = std::move(responder);
}

std::shared_ptr<PeerConnection> GameServerPeer::WaitForConnection(int index, Milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  if (!accepted_.wait_for(lock, timeout, [&] { return static_cast<int>(connections_.size()) > index; })) {
    return nullptr;
  }
  return connections_[static_cast<std::size_t>(index)];
}

// Closed connections stay in the list, so this counts all that were accepted, and an index keeps
// naming the same connection.
int GameServerPeer::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(connections_.size());
}

void GameServerPeer::AcceptLoop() {
  for (;;) {
    const int fd = AcceptOrWake(listenFd_, wakeFd_);
    if (fd < 0) return;
    std::uint32_t seed;
    {
      std::lock_guard lock(mutex_);
      // With the default seed the third connection gets 0x5EED0003. Only this thread adds
      // connections, so the size cannot change before the push below.
      seed = options_.seed + static_cast<std::uint32_t>(connections_.size());
    }
    std::shared_ptr<PeerConnection> connection(new PeerConnection(fd, seed, options_, [this] {
      std::lock_guard lock(mutex_);
      return responder_;
    }));
    // Started before it is published, so whoever gets it from WaitForConnection finds the seed
    // sent and the coder in place.
    connection->Start();
    {
      std::lock_guard lock(mutex_);
      connections_.push_back(std::move(connection));
    }
    accepted_.notify_all();
  }
}

// ---- GreetingListener

GreetingListener::GreetingListener(std::string bindAddress, std::uint16_t port,
                                   std::vector<std::uint8_t> greeting, bool released)
    : greeting_(std::move(greeting)), released_(released) {
  listenFd_ = Listen(bindAddress, port, &port_);
  wakeFd_ = MakeWakeFd();
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

GreetingListener::~GreetingListener() {
  Wake(wakeFd_);
  acceptor_.join();
  // The accept thread has been joined, so the list can no longer grow and is read without the
  // lock.
  for (const int fd : clients_) ::close(fd);
  ::close(listenFd_);
  ::close(wakeFd_);
}

// Both callers hold mutex_ while this writes.
void GreetingListener::Greet(int fd) { WriteAll(fd, greeting_); }

// Setting the flag and greeting the held clients under one lock, the same one AcceptLoop holds to
// add a client and test the flag, means a client is greeted either here or there, not twice and
// not missed.
void GreetingListener::Release() {
  std::lock_guard lock(mutex_);
  if (released_) return;
  released_ = true;
  for (const int fd : clients_) Greet(fd);
}

int GreetingListener::AcceptedCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(clients_.size());
}

bool GreetingListener::WaitForAccepted(int count, Milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return static_cast<int>(clients_.size()) >= count; });
}

void GreetingListener::AcceptLoop() {
  for (;;) {
    const int fd = AcceptOrWake(listenFd_, wakeFd_);
    if (fd < 0) return;
    {
      std::lock_guard lock(mutex_);
      clients_.push_back(fd);
      if (released_) Greet(fd);
    }
    changed_.notify_all();
  }
}

}  // namespace vantor::peer
