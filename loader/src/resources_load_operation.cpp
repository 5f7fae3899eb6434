#include "loader/resources_load_operation.h"

namespace Vantor::Loader {

void ResourcesLoadOperation::Reset() {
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
  if (CRequest* r = req.Get()) r->data = std::move(data);
}

}  // namespace Vantor::Loader
