#include "net/net_connection.h"

#include <limits>

#include "engine/core/log.h"
#include "link_session.h"
#include "net/packet_types.h"
#include "net_text.h"
#include "packet_inbox.h"

namespace QNet {

namespace {

// The gate times start here after Connect, so that no ping is due before the first packet is dispatched.
constexpr double kFarFuture = std::numeric_limits<float>::max();

}  // namespace

NetConnection::NetConnection(NetClock clock)
    : clock_(std::move(clock)), budgetWatch_(clock_.now), inbox_(std::make_unique<detail::PacketInbox>()) {
  if (!clock_.engineTime) clock_.engineTime = [] { return 0.0; };
}

NetConnection::~NetConnection() {
  // Cancel everything first so that the links wind down together, then wait for them.
  if (link_) link_->Cancel();
  for (auto& link : retired_) link->Cancel();
  link_.reset();
  retired_.clear();
}

double NetConnection::EngineTime() const { return clock_.engineTime(); }

std::chrono::steady_clock::time_point NetConnection::Now() const {
  return clock_.now ? clock_.now() : std::chrono::steady_clock::now();
}

bool NetConnection::IsConnected() const { return link_ && link_->SocketUp(); }

bool NetConnection::IsEstablished() const { return link_ && link_->Established(); }

bool NetConnection::PingGateOpen() const { return link_ && link_->PingGateOpen(); }

std::size_t NetConnection::QueuedCount() const { return ready_.size() - readyNext_ + inbox_->Size(); }

void NetConnection::Connect(const std::string& host, const std::string& host2, int port, bool isEncode) {
  if (host.empty()) {
    engine::Log::Warning("KORNET Host is Empty! and the host2 is " + host2 + ":" + std::to_string(port));
  }
  host2_ = host2;
  Connect(host, port, isEncode);
}

void NetConnection::Connect(const std::string& host, int port, bool isEncode) {
  isEncode_ = isEncode;
  host_ = host;
  port_ = port;
  begin_ = Now();
  isBegin_ = true;
  isLogin_ = false;
  pingGateCurTime_ = pingGateWaitCurTime_ = kFarFuture;
  // A link still open is dropped without an event: its threads wind down on their own.
  RetireLink();

  detail::LinkSettings linkSettings;
  linkSettings.host = host;
  linkSettings.port = port;
  linkSettings.encode = isEncode;
  linkSettings.sendTimeoutMilliSeconds = settings.sendTimeout;
  linkSettings.handshakeTimeoutMilliSeconds = settings.timeoutMilliSeconds;
  linkSettings.begin = std::chrono::steady_clock::now();
  auto link = std::make_unique<detail::LinkSession>(std::move(linkSettings), *inbox_);
  try {
    link->Start();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[KorNet.Connect] cannot start the link: ") + e.what());
    NetEvent(kEventConnectFailed);
    return;
  }
  link_ = std::move(link);
}

void NetConnection::ReConnect() {
  // Queued before the connect starts, so that its outcome (event 1 or 4) can never overtake it.
  NetEvent(kEventReconnecting);
  Connect(host_, port_, isEncode_);
}

void NetConnection::RetireLink() {
  // The barrier and what it holds belong to the link that ends here: they must never hold back or
  // reach the handler of a later link.
  ClearBarrier();
  if (!link_) return;
  link_->Cancel();
  retired_.push_back(std::move(link_));
  ++linkGeneration_;
}

void NetConnection::ClearBarrier() {
  isSync_ = false;
  syncWaitQueue_.clear();
}

void NetConnection::Close() {
  RetireLink();
  inbox_->Push(detail::MakeEventPacket(kEventClosed));
}

void NetConnection::Dispose() {
  Close();
  isBegin_ = false;
}

void NetConnection::NetEvent(int type) {
  if (type == kEventConnectFailed && !host2_.empty()) {
    // The fallback host is tried once, even when that connect fails at once.
    const std::string fallback = std::move(host2_);
    host2_.clear();
    Connect(fallback, port_, isEncode_);
    return;
  }
  inbox_->Push(detail::MakeEventPacket(type));
}

void NetConnection::OnResume() {
  if (link_ && link_->Established() && link_->SocketUp()) return;
  if (isLogin_) {
    engine::Log::Info("[KorNet] the link to " + host_ + " is gone after resume; closing");
    Close();
  }
}

void NetConnection::Send(Packet& packet) {
  if (!IsConnected()) {
    engine::Log::Info(": SyncConnector.send: discards because not connected.");
    return;
  }
  const double now = EngineTime();
  const double silence = now - pingGateCurTime_;
  if (silence > settings.pingGateMaxTime && link_->Established() && isLogin_) {
    engine::Log::Info("send ping pingGateMaxTime=" + detail::NumberText(settings.pingGateMaxTime) +
                      ",dt=" + detail::NumberText(silence) + " ");
    Ping();
  }
  if (packet.Type() == kSyncBarrierPacket) isSync_ = true;
  packet.Finish();
  const std::span<const std::uint8_t> frame = packet.FrameBytes();
  if (frame.empty()) {
    engine::Log::Warning("[KorNet] dropped a packet of type " + std::to_string(packet.Type()) +
                         " that is not an outgoing packet");
    return;
  }
  // The frame is copied into the link's send buffer: the send thread codes its copy in place, so the
  // caller's packet stays as it was and may be sent again.
  link_->Send(frame);
}

void NetConnection::Ping() {
  pingGateCurTime_ = pingGateWaitCurTime_ = EngineTime();
  Packet ping(kPingPacket);
  ping.Finish();
  link_->SendPing(ping.FrameBytes());
}

void NetConnection::Tick(NetListener& listener) {
  PollLink();
  ReapRetired();
  Dispatch(listener);
  CheckLink(listener);
}

void NetConnection::PollLink() {
  if (!link_) return;
  // A connect that succeeded uses up the fallback host.
  const bool connected = link_->TakeConnectedNews();
  if (connected) host2_.clear();
  const bool down = link_->Down();
  // The name is resolved before the connect ends either way.
  if (connected || down) {
    if (std::string text = link_->DnsHost(); !text.empty()) dnsHost_ = std::move(text);
  }
  if (!down) return;
  // The link ended on its own thread: finish the close here (a lost link has queued event 2 already).
  const bool connectFailed = link_->ConnectFailed();
  RetireLink();
  if (connectFailed) NetEvent(kEventConnectFailed);
}

void NetConnection::ReapRetired() {
  if (retired_.empty()) return;
  std::erase_if(retired_, [](const std::unique_ptr<detail::LinkSession>& link) {
    if (!link->Finished()) return false;
    link->Join();
    return true;
  });
}

void NetConnection::Dispatch(NetListener& listener) {
  double frameTime = 0;  // the engine's time stands still within a frame: read once, not per packet
  const auto budget = std::chrono::milliseconds(settings.netHandlerTimeoutMilliSeconds);
  for (bool first = true;; first = false) {
    // Taken in bulk, so the link threads rarely wait for the main thread's lock; what a handler queues
    // meanwhile (Close's event 2, say) comes in the next take.
    if (readyNext_ == ready_.size()) {
      if (!inbox_->HasQueued()) return;
      readyNext_ = 0;
      inbox_->TakeAll(ready_);
    }
    if (ready_.empty()) return;
    if (first) {
      budgetWatch_.Start(budget);
      frameTime = EngineTime();
    }
    Packet& packet = ready_[readyNext_++];
    // Any packet from the server answers an outstanding ping.
    pingGateCurTime_ = pingGateWaitCurTime_ = frameTime;
    if (link_) link_->ClosePingGate();
    if (listener.HasPacketHandler()) DispatchOne(packet, listener);
    // Checked after the packet, so at least one is handled per frame.
    if (budgetWatch_.Spent()) return;
  }
}

void NetConnection::DispatchOne(Packet& packet, NetListener& listener) {
  const int type = packet.Type();
  // The current link's own event 2 can come before this frame's poll saw it down: retire it first,
  // so that its barrier is gone before the handler runs (and reconnects, as scripts do). An event 2
  // of a link retired earlier finds the current link up and leaves that link's barrier alone.
  if (type == kEventClosed && link_ && link_->DownAfterItsEvents()) PollLink();
  if (isSync_ && type != kEventClosed && type != kEventConnectFailed) {
    syncWaitQueue_.push_back(std::move(packet));
    if (type != kSyncBarrierPacket) return;
    // The barrier's answer: release everything held, in arrival order, the barrier packet and pings too.
    isSync_ = false;
    std::vector<Packet> held = std::move(syncWaitQueue_);
    syncWaitQueue_.clear();
    const std::uint64_t generation = linkGeneration_;
    for (Packet& heldPacket : held) {
      if (linkGeneration_ != generation) break;  // a handler closed the link: the rest belongs to it
      Hand(heldPacket, listener);
    }
    return;
  }
  if (type == kPingPacket) return;
  Hand(packet, listener);
}

void NetConnection::Hand(Packet& packet, NetListener& listener) {
  std::string message;
  std::string trace;
  try {
    listener.HandlePacket(std::move(packet));
    return;
  } catch (const HandlerError& e) {
    message = e.what();
    trace = e.StackTrace();
  } catch (const std::exception& e) {
    message = e.what();
  }
  engine::Log::Error("[KorNet] Net.netHandler failed: " + message + (trace.empty() ? "" : "\n" + trace));
  listener.OnHandlerError(message, trace);
}

void NetConnection::CheckLink(NetListener& listener) {
  if (!isBegin_) return;
  // A link that went down after this frame's poll (while handlers ran) is finished first, as the next
  // poll would: its own event 4 (or the fallback host's attempt) must not be lost to the watch below.
  if (link_ && link_->Down()) PollLink();
  const bool socketUp = IsConnected();
  const bool established = IsEstablished();
  if (socketUp && established) {
    const double now = EngineTime();
    if (now - lastSeconds_ > settings.pingDelay && listener.CallInterval()) lastSeconds_ = now;
    // The interval callback may have closed or replaced the link.
    if (!link_ || !link_->PingGateOpen()) return;
    const double waited = now - pingGateWaitCurTime_;
    if (waited > settings.pingGateWaitMaxTime) {
      engine::Log::Info("ping gate timeout pingGateWaitCurTime=" + detail::NumberText(pingGateWaitCurTime_) +
                        " waitDt=" + detail::NumberText(waited));
      Close();
    }
    return;
  }
  // A connected socket still waiting for its seed is the handshake thread's to time out.
  if (socketUp) return;
  if (Now() - begin_ <= std::chrono::milliseconds(settings.timeoutMilliSeconds)) return;
  isBegin_ = false;
  // An attempt still connecting is abandoned, so that no event 1 can follow this event 4.
  RetireLink();
  NetEvent(kEventConnectFailed);
}

}  // namespace QNet
