#pragma once
// A locked first-in-first-out queue of packets: the link threads append received packets and events, the
// main thread takes them one at a time during the per-frame dispatch.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "net/packet.h"

namespace QNet::detail {

class PacketInbox {
 public:
  void Push(Packet packet) {
    std::lock_guard lock(mutex_);
    packets_.push_back(std::move(packet));
  }

  // Appends several at once, in order (one lock for a burst).
  void PushAll(std::vector<Packet>& packets) {
    std::lock_guard lock(mutex_);
    for (Packet& packet : packets) packets_.push_back(std::move(packet));
    packets.clear();
  }

  // Moves everything queued, in order, to the end of `into` (one lock per frame for the reader).
  void DrainInto(std::deque<Packet>& into) {
    std::lock_guard lock(mutex_);
    if (into.empty()) {
      into.swap(packets_);
      return;
    }
    for (Packet& packet : packets_) into.push_back(std::move(packet));
    packets_.clear();
  }

  std::optional<Packet> TryPop() {
    std::lock_guard lock(mutex_);
    if (packets_.empty()) return std::nullopt;
    Packet packet = std::move(packets_.front());
    packets_.pop_front();
    return packet;
  }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return packets_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<Packet> packets_;
};

// An empty packet whose type is the event number.
inline Packet MakeEventPacket(int type) {
  Packet event;
  event.SetType(type);
  return event;
}

}  // namespace QNet::detail
