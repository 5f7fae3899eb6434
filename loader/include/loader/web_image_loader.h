#pragma once
// WebImageLoader: pictures by web address, with a memory cache and a disk cache.
//
// The key of an address is the Base64 text (standard, padded) of its UTF-8 bytes. A picture in the
// memory cache is handed back at once; else the disk file of the key (in the app's temporary cache
// folder) is read and decoded on the loader's HTTP worker; else the picture is downloaded (an HTTP
// request whose completion hook writes the downloaded bytes to the disk file, through a temporary
// file). A failed download calls nothing back and leaves no file. A disk file that cannot be read or
// decoded is downloaded again.
//
// Disk names: the key with '/' replaced by '_' (Base64 has no '_', so names stay distinct); a key
// longer than the file system's name limit (255 bytes) is stored as "h_" + the MD5 text of the key
// instead, which no Base64 key can equal. Existing caches of short names stay valid.
// Two LoadImage calls for one address while it loads share the load; both are called back.
//
// Thread: main thread only; callbacks run on the main thread (at once, or in the loader's pass).

#include <functional>
#include <string>

#include "engine/render/texture.h"

namespace Vantor::Loader {

class WebImageLoader {
 public:
  using Callback = std::function<void(engine::Texture2D* texture)>;

  static WebImageLoader& instance();

  void LoadImage(const std::string& url, Callback callBack);

  // The cache key and the disk file of an address.
  static std::string KeyOf(const std::string& url);
  static std::string DiskFileOf(const std::string& url);
  // Forgets the memory cache (tests: a restart of the client).
  void ClearMemory();

 private:
  WebImageLoader() = default;
  void Download(const std::string& url);
  void Deliver(const std::string& key, engine::Texture2D* texture);
  void ReadDisk(const std::string& url);
};

}  // namespace Vantor::Loader
