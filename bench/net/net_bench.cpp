// Game-server link throughput and latency on loopback.
//
// BM_CodedLinkEcho: 64-byte frames (56-byte payloads) through a coded NetConnection to the loopback peer,
// which decodes, echoes and re-codes them, and back through the per-frame dispatch; 64 or 1024 frames in
// flight.
// BM_RawTcpEcho: the same bytes through a plain socket to a byte-echo thread in this program: the
// transport alone. The anchor writes every pending frame in one send, as the link's send thread does
// (the frames are copied into one reused buffer, as the link queues them); one send per frame is the
// second line.
// BM_CodedLinkAgainstRawEcho: both back to back in every iteration; throughput_ratio is the link's
// frames a second over the anchor's.
// BM_PacketRoundTrip: one empty (ping-sized) packet out and its echo back, one at a time.
// The work runs on other threads (the link's and the echo's), so every rate is from wall time.
// BM_BudgetClockRead: one read of the clock the dispatch budget asks after every packet: steady_clock
// through the connection's clock function (as it was), or the tick clock.
// BM_StreamCoderWideLoop: 64 KiB coded in place by each wide loop this machine can run (the coder
// itself runs the first, the fastest), in bytes a second.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "game_server_peer.h"
#include "net/net_connection.h"
#include "net/packet.h"
#include "stream_coder_wide.h"
#include "foundation/time/tick_clock.h"
#include "paired_ratio.h"

namespace {

constexpr int kWindow = 64;
constexpr int kLargeWindow = 1024;
constexpr std::size_t kFrameBytes = 64;
constexpr std::size_t kPayloadBytes = kFrameBytes - 8;

class CountingListener final : public QNet::NetListener {
 public:
  std::size_t received = 0;
  bool HasPacketHandler() override { return true; }
  void HandlePacket(QNet::Packet&&) override { ++received; }
  void OnHandlerError(const std::string&, const std::string&) override {}
  bool CallInterval() override { return false; }
};

struct CodedLink {
  CodedLink() : peer(Options()), connection(QNet::NetClock{}) {
    connection.settings.sendTimeout = 1000;
    connection.Connect("127.0.0.1", peer.Port(), true);
    while (listener.received == 0) connection.Tick(listener);  // event 1
    listener.received = 0;
  }
  static vantor::peer::PeerOptions Options() {
    vantor::peer::PeerOptions options;
    options.code = true;
    options.recordFrames = false;
    return options;
  }
  void RoundTrip(QNet::Packet& packet, int count) {
    for (int i = 0; i < count; ++i) connection.Send(packet);
    const std::size_t target = listener.received + static_cast<std::size_t>(count);
    while (listener.received < target) connection.Tick(listener);
  }
  vantor::peer::GameServerPeer peer;
  QNet::NetConnection connection;
  CountingListener listener;
};

// Argument: frames in flight.
void BM_CodedLinkEcho(benchmark::State& state) {
  CodedLink link;
  QNet::Packet packet(1000);
  packet.WriteBytes(std::vector<std::uint8_t>(kPayloadBytes, 0x42));
  const int window = static_cast<int>(state.range(0));
  for (auto _ : state) link.RoundTrip(packet, window);
  state.SetItemsProcessed(state.iterations() * window);
  state.SetLabel("frames/s, wall time");
}
BENCHMARK(BM_CodedLinkEcho)->Arg(kWindow)->Arg(kLargeWindow)->UseRealTime();

void BM_PacketRoundTrip(benchmark::State& state) {
  CodedLink link;
  QNet::Packet packet(13);
  for (auto _ : state) link.RoundTrip(packet, 1);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("round trips/s, wall time");
}
BENCHMARK(BM_PacketRoundTrip)->UseRealTime();

// Argument: 0 for steady_clock through a clock function, 1 for the tick clock.
void BM_BudgetClockRead(benchmark::State& state) {
  const std::function<std::chrono::steady_clock::time_point()> steady = [] {
    return std::chrono::steady_clock::now();
  };
  const bool ticks = state.range(0) == 1;
  for (auto _ : state) {
    if (ticks) {
      benchmark::DoNotOptimize(Vantor::Time::ReadTicks());
    } else {
      benchmark::DoNotOptimize(steady());
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(ticks ? (Vantor::Time::TicksFromTsc() ? "tick clock (TSC)" : "tick clock (steady_clock)")
                       : "steady_clock through a function");
}
BENCHMARK(BM_BudgetClockRead)->ArgName("ticks")->Arg(0)->Arg(1);

// Argument: the loop's place in QNet::detail::WideLoops().
void BM_StreamCoderWideLoop(benchmark::State& state) {
  const auto loops = QNet::detail::WideLoops();
  const auto at = static_cast<std::size_t>(state.range(0));
  if (at >= loops.size()) {
    state.SkipWithError("this machine has no such wide loop");
    return;
  }
  std::vector<std::uint8_t> bytes(64 * 1024, 0x42);
  std::uint64_t coderState = 0x123456789ABCDEF0ULL;
  for (auto _ : state) {
    loops[at].code(coderState, bytes.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.SetLabel(loops[at].name);
}
BENCHMARK(BM_StreamCoderWideLoop)->ArgName("loop")->Arg(0)->Arg(1);

// A plain byte echo: what the transport costs without framing, coding or dispatch.
class RawEcho {
 public:
  RawEcho() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listen_, 1);
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    server_ = std::thread([this] {
      const int fd = ::accept(listen_, nullptr, nullptr);
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      std::vector<char> buffer(65536);
      for (;;) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        ssize_t done = 0;
        while (done < n) {
          const ssize_t w = ::send(fd, buffer.data() + done, static_cast<std::size_t>(n - done), MSG_NOSIGNAL);
          if (w <= 0) break;
          done += w;
        }
      }
      ::close(fd);
    });
    client_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~RawEcho() {
    ::shutdown(client_, SHUT_RDWR);
    ::close(client_);
    server_.join();
    ::close(listen_);
  }
  // Writes the frames (one send each, or all in one send) and reads them all back.
  void RoundTrip(const std::vector<std::uint8_t>& frame, int count, bool oneSend) {
    if (oneSend) {
      pending_.clear();
      for (int i = 0; i < count; ++i) pending_.insert(pending_.end(), frame.begin(), frame.end());
      ::send(client_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
    } else {
      for (int i = 0; i < count; ++i) ::send(client_, frame.data(), frame.size(), MSG_NOSIGNAL);
    }
    std::size_t left = frame.size() * static_cast<std::size_t>(count);
    char buffer[65536];
    while (left > 0) {
      const ssize_t n = ::recv(client_, buffer, std::min(left, sizeof buffer), 0);
      if (n <= 0) return;
      left -= static_cast<std::size_t>(n);
    }
  }

 private:
  int listen_ = -1;
  int client_ = -1;
  std::thread server_;
  std::vector<std::uint8_t> pending_;  // the frames of one window, reused
};

// Arguments: frames in flight; 0 for one send per frame, 1 for the whole window in one send.
void BM_RawTcpEcho(benchmark::State& state) {
  RawEcho echo;
  std::vector<std::uint8_t> frame(kFrameBytes, 0x42);
  const int window = static_cast<int>(state.range(0));
  const bool oneSend = state.range(1) == 1;
  for (auto _ : state) echo.RoundTrip(frame, window, oneSend);
  state.SetItemsProcessed(state.iterations() * window);
  state.SetLabel(oneSend ? "frames/s, wall time, one send per window" : "frames/s, wall time, one send per frame");
}
BENCHMARK(BM_RawTcpEcho)
    ->ArgNames({"window", "oneSend"})
    ->Args({kWindow, 1})
    ->Args({kLargeWindow, 1})
    ->Args({kWindow, 0})
    ->Args({kLargeWindow, 0})
    ->UseRealTime();

// Argument: frames in flight. Each iteration: the anchor's windows, then the link's, kRounds each.
void BM_CodedLinkAgainstRawEcho(benchmark::State& state) {
  constexpr int kRounds = 16;
  const int window = static_cast<int>(state.range(0));
  RawEcho echo;
  const std::vector<std::uint8_t> frame(kFrameBytes, 0x42);
  CodedLink link;
  QNet::Packet packet(1000);
  packet.WriteBytes(std::vector<std::uint8_t>(kPayloadBytes, 0x42));
  vantor_bench::PairedTimes times(vantor_bench::RatioOf::Throughput);
  for (auto _ : state) {
    const double raw = vantor_bench::WallSeconds([&] {
      for (int r = 0; r < kRounds; ++r) echo.RoundTrip(frame, window, true);
    });
    const double coded = vantor_bench::WallSeconds([&] {
      for (int r = 0; r < kRounds; ++r) link.RoundTrip(packet, window);
    });
    times.Add(raw, coded);
    state.SetIterationTime(coded);
  }
  times.Report(state, "raw", "link", kRounds * window);
  state.SetItemsProcessed(state.iterations() * kRounds * window);
  state.SetLabel("frames/s of the link, wall time");
}
BENCHMARK(BM_CodedLinkAgainstRawEcho)
    ->ArgName("window")
    ->Arg(kWindow)
    ->Arg(kLargeWindow)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
