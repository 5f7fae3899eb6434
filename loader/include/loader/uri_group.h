#pragma once
// UriGroup: the ordered base addresses under which a request's content may be found, with per-base
// hooks: a CRC check (may the base serve the request?), a completion hook that receives downloaded
// bytes, and a URL override. The loader tries a request's current base (its `index`) and, when it
// fails, steps it to the next (CheckAndSetNextUriGroup); a request only ever moves forward.
//
// The default group (uriList), made on first read: 0 the real persistent folder, guarded by the
// bundle index CRC check (CrcCheck::CheckUriCrc); 1 the real unpacked app-content folder. Scripts may
// replace it.
//
// "A request's group" below: its own; else, when it needs one, the default group (then stored on the
// request); else none.
//
// Thread: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bytes.h"

namespace Vantor::Loader {

class CRequest;

class UriGroup {
 public:
  using CrcCheck = std::function<bool(CRequest* req)>;
  using WWWComplete = std::function<void(CRequest* req, Vantor::ByteView bytes)>;
  using OverrideUrl = std::function<std::string(CRequest* req)>;

  UriGroup() = default;

  int Add(std::string uri);
  int Add(std::string uri, bool needCheckCrc);
  int Add(std::string uri, bool needCheckCrc, bool onWWWComp, bool onOverrideUrl);
  int Add(std::string uri, WWWComplete onComplete, CrcCheck crcCheck);
  int Add(std::string uri, WWWComplete onComplete, CrcCheck crcCheck, OverrideUrl overrideUrl);
  void AddonWWWCompletes(int index, WWWComplete hook);
  void AddonCrcChecks(int index, CrcCheck check);
  void AddonOverrideUrls(int index, OverrideUrl fn);

  int count() const { return static_cast<int>(uris_.size()); }
  // The base, or "" out of range; valid until the group changes.
  const std::string& GetUri(int index) const;
  std::string operator[](int index) const { return GetUri(index); }

  // The check at req->index; true when none is registered.
  bool CheckUriCrc(CRequest* req) const;
  void OnWWWComplete(CRequest* req, Vantor::ByteView bytes) const;
  // The override at req->index, else req->url().
  std::string OnOverrideUrl(CRequest* req) const;
  void Clear();

  // The default group (made on first read) and its replacement by scripts.
  static std::shared_ptr<UriGroup> uriList();
  static void SetUriList(std::shared_ptr<UriGroup> group);

  // ---- operations on a request ----
  static bool CheckRequestCurrentIndexCrc(CRequest* req);
  static bool CheckAndSetNextUriGroup(CRequest* req);
  static bool CheckResolveHost(CRequest* req);
  static void CheckWWWComplete(CRequest* req, Vantor::ByteView downloaded);
  static void SaveWWWFileToPersistent(CRequest* req, Vantor::ByteView bytes);
  static std::string OverrideRequestUrlByCrc(CRequest* req);
  // The group that applies to the request (storing the default group when it needs one), or null.
  static UriGroup* GroupOf(CRequest* req);

 private:
  std::vector<std::string> uris_;
  std::unique_ptr<std::map<int, CrcCheck>> onCrcChecks_;
  std::unique_ptr<std::map<int, WWWComplete>> onWWWCompletes_;
  std::unique_ptr<std::map<int, OverrideUrl>> onOverrideUrls_;
};

}  // namespace Vantor::Loader
