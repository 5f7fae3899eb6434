#pragma once
// OperationPool<T>: the pool of one pooled operation class. Operations are shared (a chain, the
// loader's lists and a waiting caller may hold one), so the pool keeps shared pointers rather than
// lending raw ones as ObjectPool does: an operation handed back while someone still holds it stays
// alive, it is only reset and lent again. Get marks it pooled; Release resets it.
//
// Thread: main thread only.

#include <memory>
#include <vector>

namespace Vantor::Loader::detail {

template <class T>
class OperationPool {
 public:
  std::shared_ptr<T> Get() {
    std::shared_ptr<T> op;
    if (free_.empty()) {
      op = std::make_shared<T>();
    } else {
      op = std::move(free_.back());
      free_.pop_back();
    }
    op->pool = true;
    return op;
  }

  // Only operations that came from a pool (pool true) are taken; a second release is ignored.
  void Release(const std::shared_ptr<T>& op) {
    if (!op || !op->pool) return;
    op->Reset();
    free_.push_back(op);
  }

  std::size_t FreeCount() const { return free_.size(); }

 private:
  std::vector<std::shared_ptr<T>> free_;
};

}  // namespace Vantor::Loader::detail
