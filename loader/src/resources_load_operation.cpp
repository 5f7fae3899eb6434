/*
 * Holds what load operations share: a reset for reuse, a pair of update and completion hooks, and
 * access to the request through a handle.
 */
#include "loader/resources_load_operation.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::Loader {

void ResourcesLoadOperation::Reset() {
  // OperationPool ignores an operation whose flag is false, so a second release can't put it in
  // the free list twice.
  pool = false;
  next.reset();
  cRequest = RequestHandle();
}

void ResourcesLoadOperation::RegisterEvent(std::function<bool()> onUpdate, std::function<bool()> isDone) {
  m_OnUpdate = std::move(onUpdate);
  m_IsDone = std::move(isDone);
}

void ResourcesLoadOperation::SetRequest(CRequest* req) { cRequest = RequestHandle(req); }

void ResourcesLoadOperation::SetRequestData(const RequestHandle& req, engine::Variant data) {
  // The handle can come up empty; the data is then dropped.
  if (CRequest* r = req.Get()) r->data = std::move(data);
}

void RegisterResourcesLoadOperation() {
  engine::ClassBuilder<ResourcesLoadOperation>("Vantor.Loader.ResourcesLoadOperation")
      .Method("IsDone", [](ResourcesLoadOperation& op) { return op.IsDone(); })
      .Method("MoveNext", [](ResourcesLoadOperation& op) { return op.MoveNext(); });
}

}  // namespace Vantor::Loader
