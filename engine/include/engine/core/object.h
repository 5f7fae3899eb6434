#pragma once
// engine::Object: the base of every engine-owned object (scene objects, components, assets).
//
// Contract
// - Ownership: the engine owns every Object (the World owns scene objects and their components; asset
//   owners own assets). Code outside the engine never deletes one; it asks the World to destroy it and
//   keeps it through an engine::Ref<T> (ref.h), which reads as null once the object is destroyed.
// - Instance ids are signed 32-bit, unique in the process and never reused (the first is 1).
// - Liveness: IsAlive() is true from construction until the engine destroys the object. A destroyed
//   object's memory may stay valid until the end of the frame, so a raw pointer taken in the current
//   frame can still answer IsAlive() == false safely; a raw pointer kept across frames cannot.
// - Thread: main thread only, except that an object may be constructed on a worker thread (instance ids
//   are drawn atomically) as long as no Ref to it is made there.

#include <cstdint>
#include <string>

namespace engine {

using InstanceId = std::int32_t;

namespace detail {

// The shared liveness block of one object. Every Ref to the object and the object itself hold one
// count; the block outlives the object while any Ref remains, so a Ref dereference is two loads
// (the block pointer, then the target) and never touches freed memory.
struct LifeBlock {
  void* target;         // the object (as Object*, or another engine record); null once it is gone
  std::uint32_t count;  // holders of this block; the block is freed when it falls to zero
};

// A permanently dead block that null handles point at, so a dereference needs no null test.
// It is never counted and never freed.
inline constinit LifeBlock gDeadLifeBlock{nullptr, 0};

LifeBlock* NewLifeBlock(void* target);
inline void RetainLifeBlock(LifeBlock* block) noexcept {
  if (block != &gDeadLifeBlock) ++block->count;
}
void ReleaseLifeBlockSlow(LifeBlock* block) noexcept;
inline void ReleaseLifeBlock(LifeBlock* block) noexcept {
  if (block != &gDeadLifeBlock && --block->count == 0) ReleaseLifeBlockSlow(block);
}

// Draws the next instance id (atomic). Aborts the process rather than ever reusing an id.
InstanceId NextInstanceId();

}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  InstanceId GetInstanceID() const { return instanceId_; }

  // Components answer with (and set) their scene object's name.
  virtual const std::string& GetName() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  bool IsAlive() const { return life_->target != nullptr; }

 protected:
  explicit Object(std::string name = {});

  // Makes every Ref to this object read as null. Called by the owner when it tears the object down;
  // the destructor calls it too. Idempotent.
  void MarkDestroyed() noexcept;

 private:
  template <class T>
  friend class Ref;

  detail::LifeBlock* life_;
  InstanceId instanceId_;
  std::string name_;
};

}  // namespace engine
