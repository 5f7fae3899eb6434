#pragma once
// engine::Ref<T>: a weak liveness handle to an engine-owned object.
//
// Contract
// - A Ref never owns its object. It reads as null (Get() == nullptr, `ref == nullptr`, `!ref`) once the
//   object has been destroyed, and stays safe to copy, compare and dereference-test forever after,
//   even after the World that owned the object is gone.
// - Construct from a live T* (or nullptr). Copying costs one counter increment; Get() is two loads.
// - Two Refs compare equal when they name the same object, or when both read as null (a destroyed
//   object compares equal to null).
// - Thread: main thread only (the shared counter is not atomic).

#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");

 public:
  Ref() noexcept : block_(&detail::gDeadLifeBlock) {}
  Ref(std::nullptr_t) noexcept : Ref() {}
  Ref(T* object) noexcept : block_(object ? object->life_ : &detail::gDeadLifeBlock) {
    detail::RetainLifeBlock(block_);
  }
  Ref(const Ref& other) noexcept : block_(other.block_) { detail::RetainLifeBlock(block_); }
  Ref(Ref&& other) noexcept : block_(other.block_) { other.block_ = &detail::gDeadLifeBlock; }
  // Upcast from a Ref of a derived class.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}

  Ref& operator=(const Ref& other) noexcept {
    detail::RetainLifeBlock(other.block_);
    detail::ReleaseLifeBlock(block_);
    block_ = other.block_;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::ReleaseLifeBlock(block_);
      block_ = other.block_;
      other.block_ = &detail::gDeadLifeBlock;
    }
    return *this;
  }
  ~Ref() { detail::ReleaseLifeBlock(block_); }

  // The object, or nullptr once it has been destroyed (or for a null Ref).
  T* Get() const noexcept { return static_cast<T*>(static_cast<Object*>(block_->target)); }
  // Get() == object; for a live object without reading the life block.
  bool Refers(const T* object) const noexcept { return object ? block_ == object->life_ : block_->target == nullptr; }
  explicit operator bool() const noexcept { return block_->target != nullptr; }
  // Caller's duty: the Ref is not null (use Get() and test when unsure).
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }

  void Reset() noexcept { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

 private:
  detail::LifeBlock* block_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
