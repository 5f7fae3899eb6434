// The game-server frame reader on hostile streams. A loopback server in this program sends the input as
// the whole byte stream of one link and then ends it: on the coded link after the seed packet and coded
// with the server's keystream (so the reader decodes exactly the input), on the plain link as it is. The
// connection's receive thread frames the stream; the main thread dispatches every packet to a listener
// that reads its fields as scripts do, until the lost link's event. GAME_FRAMES_CODED picks the link.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "net/net_connection.h"
#include "net/net_listener.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/stream_coder.h"

namespace {

constexpr auto kLinkDeadline = std::chrono::seconds(10);

[[noreturn]] void Stop(const char* why) {
  std::fprintf(stderr, "game_frames_fuzz: %s\n", why);
  std::abort();
}

// Reads each packet to its end through every reader, in turn, as a packet handler would.
class ReadingListener final : public QNet::NetListener {
 public:
  bool linkEnded = false;

  bool HasPacketHandler() override { return true; }
  void HandlePacket(QNet::Packet&& packet) override {
    const bool event = packet.Size() == 0;
    if (event && (packet.Type() == QNet::kEventClosed || packet.Type() == QNet::kEventConnectFailed)) {
      linkEnded = true;
      return;
    }
    for (int round = 0; round <= packet.Size(); ++round) {
      const int before = packet.Offset();
      for (int which = 0; which < kReaders; ++which) {
        try {
          ReadOne(packet, which);
        } catch (const std::invalid_argument&) {
        }
      }
      if (packet.Offset() == before) break;
    }
    static_cast<void>(packet.ToString());
  }
  void OnHandlerError(const std::string&, const std::string&) override {}
  bool CallInterval() override { return false; }

 private:
  static constexpr int kReaders = 7;
  static void ReadOne(QNet::Packet& packet, int which) {
    switch (which) {
      case 0: static_cast<void>(packet.ReadInt()); break;
      case 1: static_cast<void>(packet.ReadString()); break;
      case 2: static_cast<void>(packet.ReadShort()); break;
      case 3: static_cast<void>(packet.ReadBlock()); break;
      case 4: static_cast<void>(packet.ReadByte()); break;
      case 5: static_cast<void>(packet.ReadBytes(packet.ReadUShort())); break;
      default: static_cast<void>(packet.ReadChar()); break;
    }
  }
};

class LoopbackServer {
 public:
  LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listenFd_, 4) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      Stop("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
  }
  int Port() const { return port_; }

  // Accepts the next link, writes the stream and ends it; a reader that hung up early is fine.
  void Serve(const std::vector<std::uint8_t>& stream) const {
    // libFuzzer's timer signal interrupts blocking calls: they are tried again.
    int fd = -1;
    do {
      fd = ::accept(listenFd_, nullptr, nullptr);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) Stop(std::strerror(errno));
    std::size_t done = 0;
    while (done < stream.size()) {
      const ssize_t n = ::send(fd, stream.data() + done, stream.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    linger_.push_back(fd);  // closed after the reader has seen the end, so no reset overtakes the data
  }
  void CloseServed() const {
    for (int fd : linger_) ::close(fd);
    linger_.clear();
  }

 private:
  int listenFd_ = -1;
  int port_ = 0;
  mutable std::vector<int> linger_;
};

#ifdef GAME_FRAMES_CODED
constexpr bool kCoded = true;
constexpr std::uint32_t kSeed = 0x5EED0001;
#else
constexpr bool kCoded = false;
#endif

std::vector<std::uint8_t> StreamFor(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> stream;
#ifdef GAME_FRAMES_CODED
  const std::uint8_t seedFrame[] = {0, 0, 0, 8, 0, 0, 0, 0, kSeed >> 24, (kSeed >> 16) & 0xFF, (kSeed >> 8) & 0xFF,
                                    kSeed & 0xFF};
  stream.assign(std::begin(seedFrame), std::end(seedFrame));
  std::vector<std::uint8_t> coded(data, data + size);
  QNet::Encoder(kSeed, QNet::CoderRole::Server).Encode(coded);
  stream.insert(stream.end(), coded.begin(), coded.end());
#else
  stream.assign(data, data + size);
#endif
  return stream;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LoopbackServer* const server = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return new LoopbackServer();
  }();
  static QNet::NetConnection* const connection = new QNet::NetConnection(QNet::NetClock{[] { return 0.0; }});

  ReadingListener listener;
  connection->Connect("127.0.0.1", server->Port(), kCoded);
  server->Serve(StreamFor(data, size));
  const auto deadline = std::chrono::steady_clock::now() + kLinkDeadline;
  while (!listener.linkEnded) {
    connection->Tick(listener);
    if (std::chrono::steady_clock::now() > deadline) Stop("the link never reported its end");
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  server->CloseServed();  // the next Connect retires the ended link quietly
  engine::Log::DispatchPending();
  return 0;
}
