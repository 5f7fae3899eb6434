#include "javaside/call_log.h"

namespace javaside {

void CallLog::Add(CallRecord record) {
  for (JavaValue& arg : record.args)
    if (arg.Type() == JavaType::Object || arg.Type() == JavaType::Proxy) arg = JavaValue::String(arg.Describe());
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
  if (records_.size() > kMaxRecords) {
    records_.pop_front();
    ++dropped_;
  }
}

std::vector<CallRecord> CallLog::All() const {
  std::lock_guard lock(mutex_);
  return {records_.begin(), records_.end()};
}

std::vector<CallRecord> CallLog::To(std::string_view target, std::string_view method, CallRecord::Kind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<CallRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind && r.target == target && (method.empty() || r.method == method)) out.push_back(r);
  return out;
}

std::vector<std::string> CallLog::CallNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (r.kind == CallRecord::Kind::Static || r.kind == CallRecord::Kind::Instance)
      out.push_back(r.target + "." + r.method);
  return out;
}

std::size_t CallLog::Size() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

std::size_t CallLog::DroppedCount() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void CallLog::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace javaside
