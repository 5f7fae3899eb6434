#include "link_session.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/spin_wait.h"
#include "net/byte_order.h"
#include "net/packet_types.h"
#include "net_text.h"

namespace QNet::detail {

namespace {

// Counts a running thread for Finished(); the count drops when the thread function returns.
class RunningGuard {
 public:
  explicit RunningGuard(std::atomic<int>& count) : count_(count) {}
  ~RunningGuard() { count_.fetch_sub(1); }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;

 private:
  std::atomic<int>& count_;
};

}  // namespace

LinkSession::LinkSession(LinkSettings settings, PacketInbox& inbox)
    : settings_(std::move(settings)), inbox_(inbox) {}

LinkSession::~LinkSession() {
  Cancel();
  Join();
}

void LinkSession::Start() {
  const bool handshake = settings_.encode;
  running_.store(handshake ? 3 : 2);
  try {
    receiveThread_ = std::thread([this] { ReceiveMain(); });
    sendThread_ = std::thread([this] { SendMain(); });
    if (handshake) handshakeThread_ = std::thread([this] { HandshakeMain(); });
  } catch (...) {
    Cancel();
    Join();
    throw;
  }
}

void LinkSession::Cancel() {
  std::lock_guard lock(mutex_);
  if (cancelled_.load()) return;
  cancelled_.store(true);
  phase_.store(Phase::Down);
  established_.store(false);
  WakeEveryone();
}

void LinkSession::Join() {
  // Threads that were never started (Start failed half way) have no count to give back.
  for (std::thread* thread : {&receiveThread_, &sendThread_, &handshakeThread_}) {
    if (thread->joinable()) thread->join();
  }
}

void LinkSession::WakeEveryone() {
  // A shutdown ends a blocked read or write at once; the wake signal ends a connect in progress.
  if (socket_.Valid()) ::shutdown(socket_.Get(), SHUT_RDWR);
  wake_.Fire();
  changed_.notify_all();
}

std::string LinkSession::DnsHost() const {
  std::lock_guard lock(mutex_);
  return dnsHost_;
}

void LinkSession::DeliverAll(std::vector<Packet>& packets, std::vector<Packet>& spares) {
  if (packets.empty()) return;
  std::lock_guard lock(mutex_);
  if (phase_.load() == Phase::Down) {
    packets.clear();
    return;
  }
  inbox_.PushAll(packets, spares);
}

void LinkSession::Establish() {
  std::lock_guard lock(mutex_);
  if (phase_.load() == Phase::Down || established_.load()) return;
  established_.store(true);
  inbox_.Push(MakeEventPacket(kEventConnected));
}

void LinkSession::FailLink(const std::string& why) {
  {
    std::lock_guard lock(mutex_);
    if (phase_.load() == Phase::Down) return;
    // Queued before Down is visible, so the main thread's own events for this ending (the connect
    // watch's event 4) always come after it.
    inbox_.Push(MakeEventPacket(kEventClosed));
    established_.store(false);
    phase_.store(Phase::Down);
    WakeEveryone();
  }
  engine::Log::Warning("[KorNet] link to " + settings_.host + " closed: " + why);
}

void LinkSession::FailConnect(const std::string& why) {
  {
    std::lock_guard lock(mutex_);
    if (phase_.load() == Phase::Down) return;
    phase_.store(Phase::Down);
    established_.store(false);
    connectFailed_.store(true);
    WakeEveryone();
  }
  engine::Log::Warning("[KorNet.Connect] " + settings_.host + ":" + std::to_string(settings_.port) +
                       " failed: " + why);
}

void LinkSession::ReceiveMain() {
  RunningGuard guard(running_);
  if (!ConnectSocket()) return;
  // Without coding the handshake is the connect itself; establishing here, before the first read,
  // puts event 1 ahead of every packet of the link.
  if (!settings_.encode) Establish();
  ReadFrames();
}

bool LinkSession::ConnectSocket() {
  std::vector<ResolvedAddress> addresses;
  try {
    addresses = ResolveHost(settings_.host);
  } catch (const std::exception& e) {
    FailConnect(e.what());
    return false;
  }
  const bool anyIpv6 = std::any_of(addresses.begin(), addresses.end(),
                                   [](const ResolvedAddress& a) { return a.family == AF_INET6; });
  if (!addresses.empty()) {
    std::lock_guard lock(mutex_);
    dnsHost_ = addresses.front().text;
  }
  engine::Log::Info(anyIpv6 ? "[KorNet.Connect]client.BeginConnect ipv6 async..."
                            : "[KorNet.Connect]client.BeginConnect async...");
  // An IPv6 address is preferred when the host has one; the rest keep the resolver's order.
  std::stable_partition(addresses.begin(), addresses.end(),
                        [](const ResolvedAddress& a) { return a.family == AF_INET6; });
  if (addresses.empty()) {
    FailConnect("no address for the host");
    return false;
  }

  std::string lastError;
  for (const ResolvedAddress& address : addresses) {
    // The connect time-out belongs to the main thread's per-frame check, which cancels this attempt.
    ConnectResult result = ConnectStream(WithPort(address, settings_.port), wake_.Fd(), std::nullopt);
    if (cancelled_.load()) return false;
    if (!result.socket.Valid()) {
      lastError = address.text + ": " + result.error;
      continue;
    }
    if (settings_.sendTimeoutMilliSeconds > 0) {
      timeval timeout{};
      timeout.tv_sec = settings_.sendTimeoutMilliSeconds / 1000;
      timeout.tv_usec = (settings_.sendTimeoutMilliSeconds % 1000) * 1000;
      ::setsockopt(result.socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    }
    {
      std::lock_guard lock(mutex_);
      if (phase_.load() == Phase::Down) return false;
      socket_ = std::move(result.socket);
      phase_.store(Phase::Up);
      connectedNews_.store(true);
      changed_.notify_all();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - settings_.begin);
    engine::Log::Info("<color=green>Connection success " + settings_.host + " cast " +
                      std::to_string(took.count()) + " milliseconds</color>");
    return true;
  }
  FailConnect(lastError);
  return false;
}

void LinkSession::ReadFrames() {
  BufferedReader reader(socket_.Get());
  // Packets of one burst go to the inbox together, before anything that could block or end the link.
  std::vector<Packet> burst;
  // Dispatched packets handed back by the main thread: a new packet takes over one's buffer.
  std::vector<Packet> spares;
  std::size_t nextSpare = 0;
  // Spares run out mid-burst when the main thread handed some back after the last delivery: they are
  // fetched once then, rather than allocating until the next delivery.
  bool sparesAsked = false;
  auto useUpSpares = [&] {
    if (nextSpare != spares.size()) return;
    spares.clear();
    nextSpare = 0;
  };
  auto deliver = [&] {
    useUpSpares();
    DeliverAll(burst, spares);
    sparesAsked = false;
  };
  auto fail = [&](const std::string& why) {
    deliver();
    FailLink(why);
  };
  for (;;) {
    if (reader.Buffered() == 0) deliver();
    std::uint8_t header[4];
    ReadStatus status = reader.ReadExact(header);
    if (status != ReadStatus::Ok) {
      fail(status == ReadStatus::Closed ? "the server closed the stream" : reader.error());
      return;
    }
    const auto length = static_cast<std::int32_t>(LoadBigEndian32(header));
    if (length > kMaxFrameLength) {
      engine::Log::Warning("KorNet.Receive > 256K, Maybe it's Exception, Len = " + std::to_string(length));
      fail("frame length out of bounds");
      return;
    }
    if (length < kMinFrameLength) {
      // Too short to hold a type: the stream can no longer be framed.
      engine::Log::Warning("KorNet.Receive frame too short, Len = " + std::to_string(length));
      fail("frame length out of bounds");
      return;
    }
    const auto size = static_cast<std::size_t>(length);
    if (nextSpare == spares.size() && !sparesAsked) {
      useUpSpares();
      inbox_.TakeSpares(spares);
      sparesAsked = true;
    }
    Packet packet = nextSpare < spares.size() ? std::move(spares[nextSpare++]) : Packet();
    if (reader.Buffered() < size) deliver();  // the body read may wait for the network
    // The body goes from the read buffer (decoded there) straight into the packet.
    const bool whole = packet.SetWritten(length, [&](std::span<std::uint8_t> bytes) {
      status = reader.ReadExact(bytes);
      return status == ReadStatus::Ok;
    });
    if (!whole) {
      fail(status == ReadStatus::Closed ? "the server closed the stream inside a frame" : reader.error());
      return;
    }
    if (packet.Type() == kSeedPacket) {
      deliver();
      TakeSeed(packet);
      if (Down()) return;
      // Everything after the seed packet is coded.
      if (CodingActive())
        reader.SetDecoder(
            [](void* coder, std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
              static_cast<Encoder*>(coder)->DecodeInto(from, to);
            },
            &*encoder_);
      continue;
    }
    burst.push_back(std::move(packet));
    if (burst.size() >= 256) deliver();
  }
}

void LinkSession::TakeSeed(Packet& seedPacket) {
  if (seeded_.load()) {
    // Re-seeding in the middle of a stream would put the two sides' coders out of step.
    engine::Log::Warning("[KorNet] a second seed packet was ignored");
    return;
  }
  std::uint32_t seed = 0;
  try {
    seed = seedPacket.ReadUInt();
  } catch (const std::invalid_argument&) {
    FailLink("the seed packet is cut short");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (phase_.load() == Phase::Down) return;
    encoder_.emplace(seed, CoderRole::Client);
    seeded_.store(true, std::memory_order_release);
    changed_.notify_all();
  }
  Establish();
}

void LinkSession::HandshakeMain() {
  RunningGuard guard(running_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return phase_.load() != Phase::Connecting; });
  if (phase_.load() == Phase::Down) return;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.handshakeTimeoutMilliSeconds);
  const bool ended = changed_.wait_until(lock, deadline,
                                         [this] { return phase_.load() == Phase::Down || seeded_.load(); });
  if (ended) return;
  lock.unlock();
  engine::Log::Warning("[KorNet.DoConnect] Handshake Timeout!");
  FailConnect("no seed packet within " + std::to_string(settings_.handshakeTimeoutMilliSeconds) + " ms");
}

void LinkSession::Send(std::span<const std::uint8_t> frame) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (phase_.load() != Phase::Up) return;
    // The send thread sleeps only with nothing pending, so only the first frame of a batch must wake it.
    wake = pending_.empty();
    pending_.insert(pending_.end(), frame.begin(), frame.end());
    sendWork_.store(true, std::memory_order_release);
  }
  // Woken after the lock is released: a thread woken under it would at once sleep again on the lock.
  if (wake) changed_.notify_all();
}

void LinkSession::SendPing(std::span<const std::uint8_t> frame) {
  std::lock_guard lock(mutex_);
  if (phase_.load() != Phase::Up) return;
  pingFrame_.assign(frame.begin(), frame.end());
  pingPending_ = true;
  sendWork_.store(true, std::memory_order_release);
  gateOpen_.store(true);
  changed_.notify_all();
}

void LinkSession::ClosePingGate() {
  if (!gateOpen_.load()) return;
  std::lock_guard lock(mutex_);
  gateOpen_.store(false);
  changed_.notify_all();
}

void LinkSession::SendMain() {
  RunningGuard guard(running_);
  std::vector<std::uint8_t> batch;
  for (;;) {
    // The main thread sends in bursts: the next frame often comes within microseconds.
    engine::SpinUntil([this] { return sendWork_.load(std::memory_order_acquire); }, kSpinForWork);
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] {
        const Phase phase = phase_.load();
        if (phase == Phase::Down) return true;
        return phase == Phase::Up && (pingPending_ || (!pending_.empty() && !gateOpen_.load()));
      });
      if (phase_.load() == Phase::Down) return;
      batch.clear();
      if (pingPending_) {
        // The ping goes out even though it opened the gate; everything else waits for the answer.
        batch.swap(pingFrame_);
        pingPending_ = false;
      } else {
        batch.swap(pending_);
      }
      sendWork_.store(pingPending_ || !pending_.empty(), std::memory_order_relaxed);
    }
    // One writer, so coding here keeps the coder's order equal to the order of the bytes on the wire.
    // The coder follows the stream's byte position, so a piece may end anywhere inside a frame. A large
    // batch goes out a piece at a time: the peer starts on the first piece while the rest is coded.
    for (std::size_t at = 0; at < batch.size(); at += kWritePiece) {
      const std::span<std::uint8_t> piece =
          std::span(batch).subspan(at, std::min(kWritePiece, batch.size() - at));
      if (CodingActive()) encoder_->Encode(piece);
      std::string error;
      if (!WriteAll(socket_.Get(), piece, &error)) {
        FailLink("send: " + error);
        return;
      }
    }
  }
}

}  // namespace QNet::detail
