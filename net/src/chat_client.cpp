#include "net/chat_client.h"

#include <utility>

#include "chat_inbox.h"
#include "chat_library_thread.h"

namespace Vantor::Net {

struct ChatClient::Impl {
  std::shared_ptr<detail::ChatLibraryThread> library = detail::ChatLibraryThread::Acquire();
  std::shared_ptr<detail::ChatInbox> inbox = std::make_shared<detail::ChatInbox>(kMaxQueuedRecords);
  bool opened = false;
};

ChatClient::ChatClient() : impl_(std::make_unique<Impl>()) {}

ChatClient::~ChatClient() {
  if (impl_->opened) impl_->library->Close(impl_->inbox);
}

void ChatClient::Open(ChatLogin login) {
  impl_->opened = true;
  const std::uint64_t generation = impl_->inbox->BeginGeneration();
  impl_->library->Open(impl_->inbox, std::move(login), generation);
}

void ChatClient::Send(const ChatElement& element) { impl_->library->Send(impl_->inbox, element.Clone()); }

std::vector<ChatMsgReceive> ChatClient::TakeReceived() { return impl_->inbox->Take(); }

bool ChatClient::IsLoggedIn() const { return impl_->inbox->LoggedIn(); }

bool ChatClient::IsSecured() const { return impl_->inbox->Secured(); }

}  // namespace Vantor::Net
