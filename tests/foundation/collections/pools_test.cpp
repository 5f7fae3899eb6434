// Object pools: order of reuse, counts, actions, double releases and the type registry of pools.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/collections/array_pool.h"
#include "foundation/collections/easy_object_pool.h"
#include "foundation/collections/object_pool.h"
#include "foundation/collections/super_object_pool.h"
#include "test_support/log_capture.h"

namespace {

using Vantor::Pool::ArrayPool;
using Vantor::Pool::EasyObjectPool;
using Vantor::Pool::RuvikObjectPool;
using Vantor::Pool::SuperObjectPool;
using Vantor::Utils::ListPool;
using Vantor::Utils::ObjectPool;
using vantor_test::LogCapture;

constexpr std::string_view kAlreadyReleased = "Internal error. Trying to destroy object that is already released to pool.";

// A pooled class in the system's convention: the get action marks it pooled, the release action resets.
struct Pooled {
  bool pool = false;
  int value = 0;
};

TEST(ObjectPool, CountsAndStackOrder) {
  int gets = 0, releases = 0;
  ObjectPool<Pooled> pool([&](Pooled& p) { ++gets; p.pool = true; },
                          [&](Pooled& p) { ++releases; p.value = 0; });
  Pooled* a = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_TRUE(a->pool);
  a->value = 7;
  pool.Release(a);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(a->value, 0);  // reset by the release action
  EXPECT_EQ(pool.Get(), a);  // Get, Release, Get returns the same object
  EXPECT_EQ(pool.countAll(), 1);

  Pooled* b = pool.Get();
  Pooled* c = pool.Get();
  EXPECT_EQ(pool.countAll(), 3);
  pool.Release(b);
  pool.Release(c);
  pool.Release(a);
  // Last released first.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), c);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(gets, 7);
  EXPECT_EQ(releases, 4);
  pool.SetCountAll(10);
  EXPECT_EQ(pool.countActive(), 10);
}

TEST(ObjectPool, DoubleReleaseIsLoggedAndNeverQueuedTwice) {
  LogCapture log;
  int releases = 0;
  ObjectPool<Pooled> pool({}, [&](Pooled&) { ++releases; });
  Pooled* a = pool.Get();
  Pooled* b = pool.Get();
  pool.Release(a);
  pool.Release(a);  // on top of the free stack
  EXPECT_EQ(log.Count(engine::LogLevel::Error, kAlreadyReleased), 1);
  pool.Release(b);
  pool.Release(a);  // deeper in the stack: caught too
  EXPECT_EQ(log.Count(engine::LogLevel::Error, kAlreadyReleased), 2);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(pool.countInactive(), 2);
  Pooled* first = pool.Get();
  Pooled* second = pool.Get();
  EXPECT_NE(first, second);
  EXPECT_EQ(pool.countInactive(), 0);
}

TEST(ObjectPool, ForeignObjectsAreRefused) {
  LogCapture log;
  ObjectPool<Pooled> pool;
  Pooled stranger;
  pool.Release(&stranger);
  pool.Release(nullptr);
  EXPECT_EQ(pool.countInactive(), 0);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Thousands of objects: the free flags stay with their own objects however far the pool grew.
TEST(ObjectPool, ManyObjectsKeepTheirOwnFreeFlags) {
  LogCapture log;
  ObjectPool<Pooled> pool;
  std::vector<Pooled*> lent;
  for (int i = 0; i < 5000; ++i) lent.push_back(pool.Get());
  for (std::size_t i = 0; i < lent.size(); i += 2) pool.Release(lent[i]);
  for (std::size_t i = 0; i < lent.size(); ++i) EXPECT_EQ(pool.IsFree(lent[i]), i % 2 == 0) << i;
  Pooled stranger;
  EXPECT_FALSE(pool.IsFree(&stranger));
  pool.Release(&stranger);
  pool.Release(lent[0]);  // already free
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(pool.countInactive(), 2500);
  for (int i = 0; i < 2500; ++i) EXPECT_FALSE(pool.IsFree(pool.Get()));
  EXPECT_EQ(pool.countAll(), 5000);
}

TEST(ListPool, ReleasedListsComeBackEmptyWithTheirCapacity) {
  std::vector<int>* list = ListPool<int>::Get();
  list->assign({1, 2, 3});
  const auto capacity = list->capacity();
  ListPool<int>::Release(list);
  std::vector<int>* again = ListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->capacity(), capacity);
  // Per element type: a string list is another pool.
  std::vector<std::string>* strings = ListPool<std::string>::Get();
  EXPECT_TRUE(strings->empty());
  ListPool<std::string>::Release(strings);
  ListPool<int>::Release(again);
}

// Scene-object pools hold handles; ints stand in for them here.
struct Maker {
  int next = 0;
  std::vector<int> cleared;
};

TEST(EasyObjectPool, OldestFreeFirstAndClearSeesEveryObjectOnce) {
  Maker maker;
  EasyObjectPool<int> pool([&] { return ++maker.next; }, [&](int o) { maker.cleared.push_back(o); });
  const int a = pool.Get(), b = pool.Get(), c = pool.Get();
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
  pool.PushBack(b);
  pool.PushBack(a);
  EXPECT_EQ(pool.Get(), b);  // first in, first out
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 4);  // queue empty: a new one
  pool.PushBack(c);
  pool.Clear();  // free (c) and handed out (a, b, 4) alike, in creation order
  EXPECT_EQ(maker.cleared, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(pool.all().empty());
  EXPECT_EQ(pool.FreeCount(), 0u);
  EXPECT_EQ(pool.Get(), 5);  // still usable
}

TEST(EasyObjectPool, PushBackTwiceQueuesOnce) {
  LogCapture log;
  Maker maker;
  EasyObjectPool<int> pool([&] { return ++maker.next; }, {});
  const int a = pool.Get();
  pool.PushBack(a);
  pool.PushBack(a);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, kAlreadyReleased), 1);
  EXPECT_EQ(pool.FreeCount(), 1u);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 2);
  pool.Clear();  // no clear callback: only empties
  EXPECT_TRUE(pool.all().empty());
}

TEST(EasyObjectPool, EmptyPoolWithoutCreateCallbackThrows) {
  EasyObjectPool<int> pool({}, {});
  EXPECT_THROW(pool.Get(), std::logic_error);
  pool.PushBack(3);
  EXPECT_EQ(pool.Get(), 3);
}

TEST(RuvikObjectPool, PrefillAndClear) {
  Maker maker;
  RuvikObjectPool<int> pool;
  pool.SetCreateFunc([&] { return ++maker.next; }, 3);
  EXPECT_EQ(pool.FreeCount(), 3u);
  EXPECT_TRUE(pool.all().empty());  // pre-made objects are not listed
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(pool.Get(), 3);
  EXPECT_EQ(maker.next, 3);  // the three Gets created nothing
  EXPECT_EQ(pool.Get(), 4);
  pool.SetClearFunc([&](int o) { maker.cleared.push_back(o); });
  pool.Clear();
  EXPECT_EQ(maker.cleared, (std::vector<int>{1, 2, 3, 4}));  // pre-made ones too, none left behind

  RuvikObjectPool<int> none;
  none.SetCreateFunc([&] { return ++maker.next; }, -2);
  EXPECT_EQ(none.FreeCount(), 0u);
}

struct Soldier {
  int id = 0;
  bool operator==(const Soldier&) const = default;
};
struct Figure {
  int id = 0;
  bool operator==(const Figure&) const = default;
};
struct NeverCreated {
  bool operator==(const NeverCreated&) const = default;
};

TEST(SuperObjectPool, OnePoolPerTypeAndRemoveForgetsObjects) {
  int made = 0;
  std::vector<int> cleared;
  SuperObjectPool::Create<Soldier>([&] { return Soldier{++made}; }, [&](Soldier s) { cleared.push_back(s.id); });
  EXPECT_THROW(SuperObjectPool::Create<Soldier>([] { return Soldier{}; }, {}), Vantor::Collections::DuplicateKeyError);
  SuperObjectPool::Create<Figure>([] { return Figure{100}; }, {});

  const Soldier a = SuperObjectPool::Get<Soldier>();
  const Soldier b = SuperObjectPool::Get<Soldier>();
  SuperObjectPool::Push(a);
  EXPECT_EQ(SuperObjectPool::Get<Soldier>().id, a.id);
  EXPECT_EQ(SuperObjectPool::Get<Figure>().id, 100);

  SuperObjectPool::Remove<Soldier>();
  EXPECT_EQ(cleared, (std::vector<int>{a.id, b.id}));
  EXPECT_FALSE(SuperObjectPool::HasPool<Soldier>());
  EXPECT_TRUE(SuperObjectPool::HasPool<Figure>());

  // A later use registers the type again from its own callbacks.
  const Soldier c = SuperObjectPool::Get<Soldier>();
  EXPECT_EQ(c.id, 3);
  EXPECT_TRUE(SuperObjectPool::HasPool<Soldier>());
  SuperObjectPool::Remove<Soldier>();
  SuperObjectPool::Remove<Soldier>();  // nothing left to clear
  EXPECT_EQ(cleared, (std::vector<int>{1, 2, 3}));
  SuperObjectPool::Remove<Figure>();
}

TEST(SuperObjectPool, TypesNeverCreatedFail) {
  EXPECT_THROW(SuperObjectPool::Get<NeverCreated>(), Vantor::Collections::KeyNotFoundError);
  EXPECT_THROW(SuperObjectPool::Push(NeverCreated{}), Vantor::Collections::KeyNotFoundError);
  EXPECT_THROW(SuperObjectPool::Remove<NeverCreated>(), Vantor::Collections::KeyNotFoundError);
}

TEST(ArrayPool, OneSharedArrayPerType) {
  std::vector<int>& first = ArrayPool::Get<int>(4, false);
  EXPECT_EQ(ArrayPool::length, 4);
  ASSERT_EQ(first.size(), 4u);
  first[0] = 9;
  std::vector<int>& same = ArrayPool::Get<int>(2, false);
  EXPECT_EQ(&same, &first);
  EXPECT_EQ(same.size(), 4u);  // never shrinks
  EXPECT_EQ(same[0], 9);
  EXPECT_EQ(ArrayPool::length, 2);
  std::vector<int>& grown = ArrayPool::Get<int>(8, false);
  EXPECT_EQ(grown.size(), 8u);
  EXPECT_EQ(grown[0], 9);  // old elements kept
  grown[5] = 1;
  ArrayPool::Get<int>(3, true);
  EXPECT_EQ(grown[0], 0);  // cleared up to size
  EXPECT_EQ(grown[5], 1);  // beyond size untouched
}

}  // namespace
