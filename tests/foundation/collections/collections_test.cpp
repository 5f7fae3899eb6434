// BetterList, SafeDictionary, SmallMap, FlatMap, FifoQueue and PriorityQueue.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <unordered_map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/collections/better_list.h"
#include "foundation/collections/fifo_queue.h"
#include "foundation/collections/flat_map.h"
#include "foundation/collections/priority_queue.h"
#include "foundation/collections/safe_dictionary.h"
#include "foundation/collections/small_map.h"

namespace {

using Vantor::Collections::DuplicateKeyError;
using Vantor::Collections::FifoQueue;
using Vantor::Collections::FlatMap;
using Vantor::Collections::InvalidOperationError;
using Vantor::Collections::KeyNotFoundError;
using Vantor::Collections::PriorityQueue;
using Vantor::Collections::SafeDictionary;
using Vantor::Collections::SmallMap;

std::vector<int> Items(BetterList<int>& list) {
  std::vector<int> items;
  for (int v : list) items.push_back(v);
  return items;
}

TEST(BetterList, GrowthRule) {
  BetterList<int> list;
  EXPECT_TRUE(list.buffer.empty());
  list.Add(1);
  EXPECT_EQ(list.buffer.size(), 32u);
  for (int i = 2; i <= 32; ++i) list.Add(i);
  EXPECT_EQ(list.buffer.size(), 32u);
  list.Add(33);
  EXPECT_EQ(list.buffer.size(), 64u);
  EXPECT_EQ(list.size, 33);
  EXPECT_EQ(list[32], 33);
  EXPECT_EQ(list[40], 0);  // spare slot inside the buffer
  EXPECT_THROW(list[64], std::out_of_range);
}

TEST(BetterList, InsertRemoveAndPop) {
  BetterList<int> list;
  EXPECT_EQ(list.Pop(), 0);  // empty: default, nothing changes
  EXPECT_TRUE(list.buffer.empty());
  list.Insert(0, 5);  // index == size appends
  list.Insert(-1, 6);
  list.Insert(7, 7);
  list.Insert(0, 4);
  list.Insert(2, 9);
  EXPECT_EQ(Items(list), (std::vector<int>{4, 5, 9, 6, 7}));
  EXPECT_TRUE(list.Contains(9));
  EXPECT_EQ(list.IndexOf(6), 3);
  EXPECT_EQ(list.IndexOf(42), -1);
  EXPECT_TRUE(list.Remove(9));
  EXPECT_FALSE(list.Remove(9));
  EXPECT_EQ(list[4], 0);  // the freed slot is reset
  list.RemoveAt(10);
  list.RemoveAt(-1);
  list.RemoveAt(0);
  EXPECT_EQ(Items(list), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(list.Pop(), 7);
  EXPECT_EQ(list[2], 0);
  list.Clear();
  EXPECT_EQ(list.size, 0);
  EXPECT_EQ(list.buffer.size(), 32u);  // Clear keeps the buffer
  list.Release();
  EXPECT_TRUE(list.buffer.empty());
}

TEST(BetterList, TrimAndToArray) {
  BetterList<int> list;
  EXPECT_TRUE(list.ToArray().empty());
  list.Add(1);
  list.Add(2);
  list.Add(3);
  std::span<int> array = list.ToArray();
  EXPECT_EQ(array.size(), 3u);
  EXPECT_EQ(array.data(), list.buffer.data());  // the list's own array
  list.Add(4);
  EXPECT_EQ(list.buffer.size(), 32u);  // a full buffer grows to 32 again
  list.Clear();
  list.Trim();
  EXPECT_TRUE(list.buffer.empty());
}

TEST(BetterList, SortIsStableBubbleSort) {
  struct Item {
    int key;
    char tag;
    bool operator==(const Item&) const = default;
  };
  BetterList<Item> list;
  for (Item item : {Item{3, 'a'}, Item{1, 'b'}, Item{2, 'c'}, Item{1, 'd'}, Item{3, 'e'}, Item{0, 'f'}}) list.Add(item);
  list.Sort([](const Item& l, const Item& r) { return l.key - r.key; });
  std::string order;
  for (int i = 0; i < list.size; ++i) order.push_back(list[i].tag);
  EXPECT_EQ(order, "fbdcae");

  BetterList<int> small;
  for (int v : {3, 1, 2}) small.Add(v);
  small.Sort([](int l, int r) { return l - r; });
  EXPECT_EQ(Items(small), (std::vector<int>{1, 2, 3}));
}

TEST(BetterList, EnumerationReadsSizeAfresh) {
  BetterList<int> list;
  list.Add(1);
  list.Add(2);
  std::vector<int> seen;
  for (int& v : list) {
    seen.push_back(v);
    if (v == 1) list.Add(3);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(SafeDictionary, OperationsAndErrors) {
  using Dictionary = SafeDictionary<std::string, int>;
  using Pair = Dictionary::Pair;
  Dictionary d;
  d.Add("a", 1);
  d.Add(Pair{"b", 2});
  EXPECT_THROW(d.Add("a", 9), DuplicateKeyError);
  EXPECT_EQ(d.At("a"), 1);
  EXPECT_THROW(d.At("z"), KeyNotFoundError);
  d.Set("a", 5);
  d.Set("c", 3);
  int value = 0;
  EXPECT_TRUE(d.TryGetValue("a", value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(d.TryGetValue("z", value));
  EXPECT_TRUE(d.Contains(Pair{"c", 3}));
  EXPECT_FALSE(d.Contains(Pair{"c", 4}));
  EXPECT_FALSE(d.Remove(Pair{"c", 4}));
  EXPECT_TRUE(d.Remove(Pair{"c", 3}));
  EXPECT_FALSE(d.Remove("c"));
  EXPECT_EQ(d.Count(), 2);
  EXPECT_FALSE(d.IsReadOnly());

  // Keys and Values are copies: later changes do not reach them, and new calls see the changes.
  std::vector<std::string> keys = d.Keys();
  d.Add("d", 4);
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(d.Keys().size(), 3u);
  EXPECT_EQ(d.Values().size(), 3u);

  std::vector<std::pair<std::string, int>> array(4);
  EXPECT_THROW(d.CopyTo(array, 2), std::out_of_range);
  d.CopyTo(array, 1);
  EXPECT_EQ(array[0].first, "");
  int sum = 0;
  for (std::size_t i = 1; i < 4; ++i) sum += array[i].second;
  EXPECT_EQ(sum, 5 + 2 + 4);
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_TRUE(d.Snapshot().empty());
}

TEST(SafeDictionary, ReadersAndWritersOnManyThreads) {
  // Every operation is locked, so readers never see a map in the middle of a rehash (run under the
  // thread or address sanitizer to catch a missing lock).
  SafeDictionary<int, int> d;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 5000; ++i) {
      d.Set(i, i * 2);
      if (i % 3 == 0) d.Remove(i / 2);
    }
    done = true;
  });
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (!done) {
        for (const auto& [key, value] : d.Snapshot()) {
          if (value != key * 2) ++wrong;
        }
        int value = 0;
        if (d.TryGetValue(10, value) && value != 20) ++wrong;
        (void)d.ContainsKey(7);
        (void)d.Count();
        (void)d.Keys();
      }
    });
  }
  writer.join();
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Every key but a few share their hash, so a lookup must compare keys and not only hashes.
struct FewHashes {
  std::size_t operator()(const std::string& key) const { return key.size() % 3; }
};

// SmallMap against std::unordered_map over a random run of every operation, with the table growing
// past its linear limit and shrinking back (where its index is made and dropped) many times.
template <class Hash>
void RunAgainstModel(unsigned seed) {
  SmallMap<std::string, int, Hash> map;
  std::unordered_map<std::string, int> model;
  std::mt19937 random(seed);
  const auto keyOf = [](unsigned k) { return std::string(k % 7 + 1, 'k') + std::to_string(k); };
  constexpr unsigned kKeys = 3 * SmallMap<std::string, int>::kLinearLimit;
  for (int step = 0; step < 20000; ++step) {
    // Phases that mostly insert, then mostly erase, so the size sweeps across the limit.
    const bool growing = (step / 400) % 2 == 0;
    const std::string key = keyOf(random() % kKeys);
    const int value = static_cast<int>(random() % 1000);
    switch (random() % 10) {
      case 0: case 1: case 2:
        if (growing) {
          map.Put(key, value);
          model[key] = value;
        } else {
          ASSERT_EQ(map.Erase(key), model.erase(key) == 1);
        }
        break;
      case 3:
        ASSERT_EQ(map.TryPut(key, value), model.try_emplace(key, value).second);
        break;
      case 4: {
        auto [slot, inserted] = map.TryEmplace(key);
        ASSERT_EQ(inserted, model.count(key) == 0);
        ASSERT_EQ(*slot, model[key]);
        break;
      }
      case 5: {
        int taken = -1;
        const auto found = model.find(key);
        ASSERT_EQ(map.Take(key, taken), found != model.end());
        if (found != model.end()) {
          ASSERT_EQ(taken, found->second);
          model.erase(found);
        }
        break;
      }
      case 6:
        if (random() % 50 == 0) {
          map.Clear();
          model.clear();
        }
        break;
      default:
        ASSERT_EQ(map.Erase(key), model.erase(key) == 1);
        break;
    }
    ASSERT_EQ(map.size(), model.size());
    for (unsigned k = 0; k < kKeys; ++k) {
      const std::string probe = keyOf(k);
      const int* found = map.Find(probe);
      const auto expected = model.find(probe);
      ASSERT_EQ(found != nullptr, expected != model.end()) << probe << " at step " << step;
      if (found) {
        ASSERT_EQ(*found, expected->second) << probe << " at step " << step;
      }
    }
    std::size_t listed = 0;
    for (const auto& entry : map.Entries()) {
      ASSERT_EQ(model.at(entry.key), entry.value);
      ++listed;
    }
    ASSERT_EQ(listed, model.size());
  }
}

TEST(SmallMap, AgreesWithAHashMapAcrossItsLinearLimit) {
  RunAgainstModel<std::hash<std::string>>(1);
  RunAgainstModel<FewHashes>(2);
}

TEST(SmallMap, ErasedValuesAreLetGoAndTheirSlotsServeLaterKeys) {
  for (const std::size_t entries : {std::size_t{2}, 2 * SmallMap<std::string, int>::kLinearLimit}) {
    SCOPED_TRACE(entries);
    SmallMap<std::string, std::shared_ptr<int>> map;
    for (std::size_t i = 0; i < entries; ++i) map.Put(std::string(40, 'a') + std::to_string(i), nullptr);
    const std::string longKey(40, 'k');  // past the short-string buffer: the key has a buffer of its own
    auto value = std::make_shared<int>(1);
    map.Put(longKey, value);
    const char* keyBuffer = map.Entries().back().key.data();
    EXPECT_TRUE(map.Erase(longKey));
    EXPECT_FALSE(map.Erase(longKey));
    EXPECT_EQ(value.use_count(), 1) << "an erased entry let go of its value";

    // The next key takes the freed slot and its key buffer.
    const std::string otherKey(40, 'o');
    map.Put(otherKey, std::make_shared<int>(2));
    EXPECT_EQ(map.Entries().back().key.data(), keyBuffer);
    EXPECT_EQ(**map.Find(otherKey), 2);
    EXPECT_EQ(map.size(), entries + 1);

    // Clear lets go of every value.
    map.Put(longKey, value);
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.Find(longKey), nullptr);
    EXPECT_EQ(value.use_count(), 1);
  }
}

// Random inserts, lookups and erases against std::unordered_map, over keys few enough to collide
// often (negative keys and 0 among them), then every entry erased one by one: erasing must keep every
// entry behind the hole findable.
TEST(FlatMap, AgreesWithAHashMapThroughInsertsAndErases) {
  FlatMap<std::int32_t, int> map;
  std::unordered_map<std::int32_t, int> expected;
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> keys(-300, 300);
  for (int step = 0; step < 20000; ++step) {
    const std::int32_t key = keys(random);
    switch (random() % 3) {
      case 0:
        EXPECT_EQ(map.TryPut(key, step), expected.try_emplace(key, step).second) << step;
        break;
      case 1:
        EXPECT_EQ(map.Erase(key), expected.erase(key) == 1) << step;
        break;
      default:
        if (const int* found = map.Find(key)) {
          ASSERT_EQ(expected.count(key), 1u) << step;
          EXPECT_EQ(*found, expected.at(key)) << step;
        } else {
          EXPECT_EQ(expected.count(key), 0u) << step;
        }
    }
    ASSERT_EQ(map.size(), expected.size()) << step;
  }
  std::size_t seen = 0;
  map.ForEach([&](std::int32_t key, int value) {
    ++seen;
    EXPECT_EQ(expected.at(key), value);
  });
  EXPECT_EQ(seen, expected.size());

  std::vector<std::int32_t> left;
  for (const auto& [key, value] : expected) left.push_back(key);
  ASSERT_GT(left.size(), 100u);
  while (!left.empty()) {
    ASSERT_TRUE(map.Erase(left.back())) << left.back();
    left.pop_back();
    for (std::int32_t key : left) ASSERT_NE(map.Find(key), nullptr) << key;
  }
  EXPECT_TRUE(map.empty());

  // Clear empties a table that holds entries, and the table serves again.
  for (std::int32_t key = -20; key < 20; ++key) map.TryPut(key, key);
  map.Clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.Find(5), nullptr);
  EXPECT_TRUE(map.TryPut(0, 1));
  EXPECT_FALSE(map.TryPut(0, 2));
  EXPECT_EQ(*map.Find(0), 1);
}

TEST(FifoQueue, OrderSurvivesCompactionOfAQueueNeverDrained) {
  FifoQueue<int> queue;
  EXPECT_TRUE(queue.empty());
  // Two in, one out, many times: the taken front is dropped along the way, the order stays.
  int next = 0;
  int expected = 0;
  for (int round = 0; round < 200; ++round) {
    queue.push_back(next++);
    queue.push_back(next++);
    ASSERT_EQ(queue.front(), expected);
    queue.pop_front();
    ++expected;
  }
  EXPECT_EQ(queue.size(), 200u);
  while (!queue.empty()) {
    ASSERT_EQ(queue.front(), expected++);
    queue.pop_front();
  }
  EXPECT_EQ(expected, next);
  queue.push_back(7);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.size(), 0u);
}

TEST(PriorityQueue, HeapOrder) {
  PriorityQueue<int> queue;
  EXPECT_TRUE(queue.Empty());
  for (int v : {5, 1, 3}) queue.Push(v);
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.Pop(), 1);
  EXPECT_EQ(queue.Pop(), 3);
  EXPECT_EQ(queue.Pop(), 5);
  EXPECT_THROW(queue.Peek(), InvalidOperationError);
  EXPECT_THROW(queue.Pop(), InvalidOperationError);
  EXPECT_EQ(queue.Count(), 0);

  // Many values come out sorted, whatever order they went in.
  std::vector<int> values;
  for (int i = 0; i < 200; ++i) values.push_back((i * 7919) % 211);
  for (int v : values) queue.Push(v);
  std::vector<int> popped;
  while (!queue.Empty()) popped.push_back(queue.Pop());
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(popped, sorted);
}

TEST(PriorityQueue, ComparerCollectionAndHeapLayout) {
  // A max-heap by comparer; the collection form sorts (a sorted list is a heap).
  const std::vector<int> input = {4, 9, 2, 7};
  PriorityQueue<int> max(std::span<const int>(input), [](const int& a, const int& b) { return b - a; });
  EXPECT_EQ(max.ToArray(), (std::vector<int>{9, 7, 4, 2}));
  max.Push(8);  // sifts up past 7 (index 1), stops below 9
  EXPECT_EQ(max.ToArray(), (std::vector<int>{9, 8, 4, 2, 7}));
  EXPECT_EQ(max[1], 8);
  std::vector<int> copy(7, -1);
  max.CopyTo(copy, 1);
  EXPECT_EQ(copy, (std::vector<int>{-1, 9, 8, 4, 2, 7, -1}));
  EXPECT_THROW(max.CopyTo(copy, 3), std::out_of_range);

  // Remove keeps the heap valid.
  EXPECT_TRUE(max.Remove(9));
  EXPECT_FALSE(max.Remove(9));
  max.RemoveAt(2);
  std::vector<int> popped;
  while (!max.Empty()) popped.push_back(max.Pop());
  EXPECT_EQ(popped.size(), 3u);
  EXPECT_TRUE(std::is_sorted(popped.rbegin(), popped.rend()));
}

TEST(PriorityQueue, EqualPrioritiesStayBelowTheirParent) {
  struct Job {
    int priority;
    int id;
  };
  PriorityQueue<Job> queue([](const Job& a, const Job& b) { return a.priority - b.priority; });
  queue.Push({1, 1});
  queue.Push({1, 2});
  queue.Push({1, 3});
  EXPECT_EQ(queue[0].id, 1);  // equal to its parent: no swap
  EXPECT_EQ(queue.Pop().id, 1);
  // The last item moved to the top stays there on ties: not arrival order.
  EXPECT_EQ(queue.Pop().id, 3);
  EXPECT_EQ(queue.Pop().id, 2);
}

}  // namespace
