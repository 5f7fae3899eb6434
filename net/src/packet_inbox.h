#pragma once
// A locked first-in-first-out queue of packets: the link threads append received packets and events, the
// main thread takes everything queued once per dispatch.
//
// Packets travel in whole lists, swapped between the sides under one lock per burst (the reader) and one
// per dispatch (the main thread). The main thread also hands back the packets it has dispatched as
// spares: a received packet reuses a spare's buffer, so a link whose handler does not keep its packets
// allocates nothing per packet once it runs. (Packets a handler keeps, and spares beyond kMaxSpares, are
// freed on the main thread.)

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "net/packet.h"

namespace QNet::detail {

class PacketInbox {
 public:
  void Push(Packet packet) {
    std::lock_guard lock(mutex_);
    packets_.push_back(std::move(packet));
    queued_.store(packets_.size(), std::memory_order_release);
  }

  // Appends several at once, in order, and empties `packets` (one lock for a burst). An empty `spares`
  // receives the spares handed back so far.
  void PushAll(std::vector<Packet>& packets, std::vector<Packet>& spares) {
    std::lock_guard lock(mutex_);
    if (packets_.empty()) {
      packets_.swap(packets);
    } else {
      for (Packet& packet : packets) packets_.push_back(std::move(packet));
    }
    packets.clear();
    queued_.store(packets_.size(), std::memory_order_release);
    if (spares.empty()) spares.swap(spares_);
  }

  // Fills an empty `spares` with the spares handed back so far.
  void TakeSpares(std::vector<Packet>& spares) {
    std::lock_guard lock(mutex_);
    if (spares.empty()) spares.swap(spares_);
  }

  // Main thread: gives back the packets of `done` (all dispatched) as spares for their buffers, and puts
  // everything queued, in order, in their place (one lock per dispatch). Spares beyond kMaxSpares are
  // dropped.
  void TakeAll(std::vector<Packet>& done) {
    std::vector<Packet> dropped;  // destroyed after the lock is released
    std::lock_guard lock(mutex_);
    if (spares_.empty()) {
      spares_.swap(done);
    } else if (spares_.size() + done.size() <= kMaxSpares) {
      for (Packet& packet : done) spares_.push_back(std::move(packet));
    } else {
      dropped.swap(done);
    }
    done.clear();
    done.swap(packets_);
    queued_.store(0, std::memory_order_release);
  }

  // Whether anything is queued, without the lock: a reader polling once per frame leaves the lock to
  // the link threads while there is nothing to take.
  bool HasQueued() const { return queued_.load(std::memory_order_acquire) != 0; }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return packets_.size();
  }

 private:
  static constexpr std::size_t kMaxSpares = 4096;

  mutable std::mutex mutex_;
  std::vector<Packet> packets_;
  std::atomic<std::size_t> queued_{0};  // packets_.size(), written under the lock
  std::vector<Packet> spares_;
};

// An empty packet whose type is the event number.
inline Packet MakeEventPacket(int type) {
  Packet event;
  event.SetType(type);
  return event;
}

}  // namespace QNet::detail
