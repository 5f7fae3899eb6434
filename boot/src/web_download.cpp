#include "boot/web_download.h"

#include <mutex>

#include "foundation/collections/object_pool.h"

namespace Vantor::Update {

namespace {

// The pool itself is single-threaded; clients come back from download threads, so it is locked.
struct LockedPool {
  std::mutex mutex;
  Vantor::Utils::ObjectPool<WebDownload> pool;
};

LockedPool& Pool() {
  // Never destroyed: clients may be released by download threads while the process exits.
  static LockedPool* pool = new LockedPool();
  return *pool;
}

}  // namespace

WebDownload* WebDownload::Get() {
  LockedPool& p = Pool();
  WebDownload* client;
  {
    std::lock_guard lock(p.mutex);
    client = p.pool.Get();
  }
  client->error.clear();
  client->tryTimes = 0;
  return client;
}

void WebDownload::Release(WebDownload* client) {
  if (!client) return;
  client->userData.reset();
  client->ClearHandlers();
  client->Dispose();
  LockedPool& p = Pool();
  std::lock_guard lock(p.mutex);
  p.pool.Release(client);
}

int WebDownload::PoolCountAll() {
  std::lock_guard lock(Pool().mutex);
  return Pool().pool.countAll();
}

int WebDownload::PoolCountInactive() {
  std::lock_guard lock(Pool().mutex);
  return Pool().pool.countInactive();
}

WebRequestSettings WebDownload::GetWebRequest(const std::string&) const {
  WebRequestSettings settings;
  settings.timeout = std::chrono::milliseconds(timeout);
  settings.readWriteTimeout = std::chrono::milliseconds(timeout);
  return settings;
}

}  // namespace Vantor::Update
