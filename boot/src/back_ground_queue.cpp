/*
 * Tracks the entry names a queue still waits for and the byte totals its progress event reports,
 * from Enqueue to the completion callback.
 */
#include "boot/back_ground_queue.h"

namespace Vantor::Update {

BackGroundQueue::BackGroundQueue(int priority_) : GroupQueue(priority_) {
  m_OnComplete = [this](const std::shared_ptr<ABInfo>& info, bool isError) { OnEntryComplete(info, isError); };
}

void BackGroundQueue::Enqueue(std::shared_ptr<ABInfo> info) {
  // The insert doubles as the duplicate test, so a name already held adds nothing to totalSize.
  if (!info || !held_.insert(info->abName).second) return;
  info->state = ABInfoState::None;
  totalSize += info->size;
  GroupQueue::Enqueue(std::move(info));
}

bool BackGroundQueue::Holds(const std::string& abName) const { return held_.count(abName) != 0; }

void BackGroundQueue::OnEntryComplete(const std::shared_ptr<ABInfo>& info, bool isError) {
  held_.erase(info->abName);
  if (isError) {
    errRes.push_back(info->abName);
  } else {
    loadedSize += info->size;
  }
  loadingEventArg.SetTotal(totalSize);
  loadingEventArg.SetCurrent(loadedSize);
}

}  // namespace Vantor::Update
