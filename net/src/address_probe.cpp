#include "net/address_probe.h"

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "socket_io.h"

namespace QNet {

namespace detail {

// One probe: its candidates, the answers so far and its threads. Shared by the main thread and the
// probe threads; fields marked "guarded" are read and written under mutex.
struct ProbeRun {
  std::vector<std::string> names;
  int testPort = 0;
  SteadyTime deadline;  // probe threads give up here

  std::mutex mutex;
  bool done = false;                        // guarded: some address answered
  std::optional<ResolvedAddress> fastest;  // guarded: the first that answered (with the test port)
  std::optional<ResolvedAddress> last;     // guarded: the last candidate set up

  WakeSignal cancel;
  std::atomic<int> running{0};
  std::thread resolver;
  std::vector<std::thread> probes;  // started by the resolver thread; joined after it

  void Cancel() { cancel.Fire(); }
  bool Finished() const { return running.load() == 0; }
  void Join() {
    if (resolver.joinable()) resolver.join();
    for (std::thread& probe : probes) {
      if (probe.joinable()) probe.join();
    }
  }
};

namespace {

std::vector<std::string> SplitHosts(const std::string& hosts) {
  std::vector<std::string> names;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = hosts.find(',', begin);
    names.push_back(hosts.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
    if (comma == std::string::npos) return names;
    begin = comma + 1;
  }
}

int MillisecondsLeft(SteadyTime deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// Connects to the end point and makes one receive call of up to 4 bytes: an answer is exactly 4 bytes.
void ProbeOne(ProbeRun& run, const ResolvedAddress& endPoint) {
  const std::string where = endPoint.text + ":" + std::to_string(run.testPort);
  engine::Log::Info("Connect ip=>" + where);
  const auto start = std::chrono::steady_clock::now();
  ConnectResult connected = ConnectStream(endPoint, run.cancel.Fd(), run.deadline);
  if (!connected.socket.Valid()) {
    if (connected.error != "cancelled") engine::Log::Error("[KorNetProxy] " + where + ": " + connected.error);
    return;
  }
  pollfd fds[2] = {{connected.socket.Get(), POLLIN, 0}, {run.cancel.Fd(), POLLIN, 0}};
  int ready;
  do {
    ready = ::poll(fds, 2, MillisecondsLeft(run.deadline));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0 || (fds[1].revents & POLLIN)) return;  // no answer in time, or abandoned
  std::uint8_t greeting[4];
  const ssize_t n = ::recv(connected.socket.Get(), greeting, sizeof greeting, 0);
  if (n != 4) {
    engine::Log::Error("[KorNetProxy] " + where + " answered " + std::to_string(n < 0 ? 0 : n) +
                       " of 4 greeting bytes");
    return;
  }
  {
    std::lock_guard lock(run.mutex);
    if (!run.done) {
      run.fastest = endPoint;
      run.done = true;
    }
  }
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  engine::Log::Info("ip" + where + " OnConnected " + std::to_string(took.count()) + "ms");
}

void ResolveAndProbe(const std::shared_ptr<ProbeRun>& run) {
  for (const std::string& name : run->names) {
    engine::Log::Info(name);
    std::vector<ResolvedAddress> addresses;
    try {
      addresses = ResolveHost(name);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[KorNetProxy] ") + e.what());
      continue;
    }
    for (const ResolvedAddress& address : addresses) {
      ResolvedAddress endPoint = WithPort(address, run->testPort);
      {
        // Set up here, in candidate order, so that "the last one set up" does not depend on scheduling.
        std::lock_guard lock(run->mutex);
        run->last = endPoint;
      }
      run->running.fetch_add(1);
      try {
        run->probes.emplace_back([run, endPoint] {
          ProbeOne(*run, endPoint);
          run->running.fetch_sub(1);
        });
      } catch (const std::system_error& e) {
        run->running.fetch_sub(1);
        engine::Log::Error(std::string("[KorNetProxy] cannot start a probe: ") + e.what());
      }
    }
  }
}

}  // namespace

}  // namespace detail

AddressProbe::AddressProbe(Clock now) : now_(std::move(now)) {}

AddressProbe::~AddressProbe() {
  if (run_) abandoned_.push_back(std::move(run_));
  for (auto& run : abandoned_) run->Cancel();
  for (auto& run : abandoned_) run->Join();
}

std::vector<std::string> AddressProbe::GetAddresses(const std::string& hosts) {
  std::vector<std::string> texts;
  for (const std::string& name : detail::SplitHosts(hosts)) {
    engine::Log::Info(name);
    for (const detail::ResolvedAddress& address : detail::ResolveHost(name)) texts.push_back(address.text);
  }
  return texts;
}

void AddressProbe::Start(const std::string& hosts, int port, int testPort, bool isEncode) {
  if (run_) {
    run_->Cancel();
    abandoned_.push_back(std::move(run_));
  }
  ReapFinished();
  isBegin_ = true;
  port_ = port;
  isEncode_ = isEncode;
  beginTime_ = now_();

  auto run = std::make_shared<detail::ProbeRun>();
  run->names = detail::SplitHosts(hosts);
  run->testPort = testPort;
  run->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pingTimeoutMilliSeconds);
  run->running.store(1);
  try {
    run->resolver = std::thread([run] {
      detail::ResolveAndProbe(run);
      run->running.fetch_sub(1);
    });
  } catch (const std::system_error& e) {
    run->running.store(0);
    engine::Log::Error(std::string("[KorNetProxy] cannot start the probe: ") + e.what());
  }
  run_ = std::move(run);
}

void AddressProbe::ReapFinished() {
  std::erase_if(abandoned_, [](const std::shared_ptr<detail::ProbeRun>& run) {
    if (!run->Finished()) return false;
    run->Join();
    return true;
  });
}

std::optional<ProbeDecision> AddressProbe::Poll() {
  ReapFinished();
  if (!isBegin_ || !run_) return std::nullopt;
  ProbeDecision decision;
  decision.port = port_;
  decision.isEncode = isEncode_;
  {
    std::lock_guard lock(run_->mutex);
    if (run_->done) {
      decision.address = run_->fastest->text;
      engine::Log::Info("Connected " + decision.address + ":" + std::to_string(port_));
    } else if (now_() - beginTime_ >= std::chrono::milliseconds(pingTimeoutMilliSeconds)) {
      decision.timedOut = true;
      if (run_->last) {
        decision.address = run_->last->text;
        engine::Log::Info("ping time out Connected " + decision.address + ":" + std::to_string(port_));
      } else {
        engine::Log::Warning("[KorNetProxy] ping time out with no address to connect to");
      }
    } else {
      return std::nullopt;
    }
  }
  isBegin_ = false;
  // The decided probe's threads end by their deadline; they are joined later.
  abandoned_.push_back(std::move(run_));
  return decision;
}

}  // namespace QNet
