#pragma once
// CUtils: where the client's files live and how content files are named.
//
// Every bundle, script chunk and index file is stored under a name whose base part is replaced by the
// lower-case MD5 text of that part, inside a folder named by the MD5 text of the platform name. The
// loader, the bundle index, the script host, start-up, the unpacker and the downloaders derive their
// paths here. CUtils also converts local times to Unix seconds and writes start-up timing marks.
//
// Text is UTF-8; an empty text stands for a missing one.
// Threads: the name rules (AnalysePathName to InsertAssetBundleName, PathCombine, CheckWWWUrl, ...)
// keep no shared state and run on any thread. The folder properties are cached behind a lock, so any
// thread may read them; but the first read (and the first after a setter cleared a cache) reads the
// engine's application facts and must happen on the main thread. GetFileFullPath and DebugCastTime
// read the engine too: main thread only.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace Vantor::Utils {

// Where the name part and the last extension of a path lie (see AnalysePathName).
struct PathNameParts {
  std::size_t fileIndex = 0;  // first character after the last '/' or '\'
  std::size_t fileLen = 0;    // length of the name up to its first '.' or the query
  std::size_t dotIndex = 0;   // the last '.' of the name; the path's length when there is none
  std::size_t suffixLen = 0;  // length of the last extension with its dot; 0 when there is none
};

class CUtils {
 public:
  CUtils() = delete;

  static constexpr bool isRelease = true;
  static constexpr bool printLog = true;
  static constexpr std::string_view platform = "android";

  // Whether the last GetFileFullPath found its file in the persistent folder. Scripts read and set it.
  static bool currPersistentExist() noexcept;
  static void SetCurrPersistentExist(bool value) noexcept;

  // ---- Folders (cached on first read; see the thread note above) ----

  // The lower-case MD5 text of "android": c31b32364ce19ca8fcd150a417ecce58.
  static const std::string& platformFloder();
  // PathCombine(persistent folder, platform folder): the root of every downloaded and saved content file.
  static std::string realPersistentDataPath();
  // PathCombine(app-content folder, platform folder).
  static std::string realStreamingAssetsPath();
  // Whether path starts with realPersistentDataPath or realStreamingAssetsPath (an empty folder never
  // matches). Asked for every request, so it reads both under one lock without copying them.
  static bool StartsWithRealContentFolder(std::string_view path);
  // PathCombine(app data path + "!assets", platform folder): the in-package folder as a direct path.
  static std::string androidFileStreamingAssetsPath();
  // PathCombine(persistent folder, "local"): where the first-launch unpacker puts the app data.
  static std::string uncompressStreamingAssetsPath();
  // PathCombine(uncompressStreamingAssetsPath, platform folder).
  static std::string realUncompressStreamingAssetsPath();
  // The value is ignored: the cache is cleared, so that the next read computes the folder again.
  static void SetRealPersistentDataPath(std::string_view ignored);
  static void SetRealStreamingAssetsPath(std::string_view ignored);
  static std::string GetRealPersistentDataPath() { return realPersistentDataPath(); }
  static std::string GetRealStreamingAssetsPath() { return realStreamingAssetsPath(); }

  // The app's package identifier as the engine reports it (main thread).
  static std::string bundleIdentifier();
  // "android": the plain platform name, not hashed.
  static std::string GetPlatformFolderForAssetBundles() { return std::string(platform); }

  // ---- Name rules (any thread) ----

  // Joins with one '/' unless path1 already ends with '/', ':' or '\'; one leading '/', ':' or '\' of
  // path2 is dropped. An empty side gives the other.
  static std::string PathCombine(std::string_view path1, std::string_view path2);
  // PathCombine written into out (its buffer reused); out must not overlap either side.
  static void PathCombineInto(std::string& out, std::string_view path1, std::string_view path2);
  // One backward scan: the name part runs from after the last separator to the first '.' or the
  // leftmost '?' after the separator; dots inside the query do not count.
  // 'ui/a.u3d?v=1' gives {3, 1, 4, 4}; 'x/a.u3d.hd' gives {2, 1, 7, 3}; 'abc' gives {0, 3, 3, 0}.
  static PathNameParts AnalysePathName(std::string_view pathName) noexcept;
  // The path with its name part replaced by the MD5 text of that part (case kept): folders, every
  // extension after the first dot and the query stay. 'main.u3d' gives md5("main") + ".u3d".
  static std::string GetRightFileName(std::string_view fileName);
  // The name part; empty when there is none.
  static std::string GetAssetName(std::string_view url);
  // The last extension without its dot, before any query; empty when there is none.
  static std::string GetSuffix(std::string_view url);
  // Drops a variant extension: 'x/a.u3d.hd' and 'x/a.u3d' give 'x/a.u3d'; 'x/a.hd' gives 'x/a'.
  static std::string GetBaseName(std::string_view assetbundleVariants);
  // The bundle key of a URL: the text after the platform folder and its separator, up to the first
  // '?'. Empty when the platform folder appears only inside the query.
  static std::string GetAssetBundleName(std::string_view url);
  // The same key as a view into url.
  static std::string_view AssetBundleNameIn(std::string_view url);
  // Inserts insert right after the name part ('ui/a.u3d' with '_x' gives 'ui/a_x.u3d'), or at the end
  // when there is no name part.
  static std::string InsertAssetBundleName(std::string_view assetbundleName, std::string_view insert);
  // The platform folder for an empty name, else PathCombine(platform folder, name).
  static std::string GetAssetPath(std::string_view name);
  // url unchanged when it contains "://", else "file:///" + url.
  static std::string CheckWWWUrl(std::string_view url);
  // Removes every "jar:file://" and turns every "!/assets" into "!assets".
  static std::string GetAndroidABLoadPath(std::string_view path);
  // Base64 of url's UTF-8 bytes: the loader's cache key of an HTTP request.
  static std::string GetUDKey(std::string_view url);

  // ---- Files (main thread) ----

  // persistent folder + "/" + absolutePath when that file exists (currPersistentExist = true), else
  // app-content folder + "/" + absolutePath; "file://" is put in front when the result holds no "://".
  static std::string GetFileFullPath(std::string_view absolutePath);
  static std::string GetAssetFullPath(std::string_view assetPath);
  static std::string GetAssetOriginalFullPath(std::string_view assetPath);

  // ---- Time ----

  // The Unix time of a local date-time (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec; the other
  // fields are ignored) under the process's time zone, with that moment's own offset (summer time
  // included). A local time that occurs twice at a clock change takes the earlier; one skipped by a
  // change is taken as the offset before it. The seconds are wrapped to 32 bits, as stored by peers.
  static std::int32_t ConvertDateTimeInt(const std::tm& localTime);
  // The same moment, not wrapped.
  static std::int64_t LocalToUnixTime(const std::tm& localTime);
  // The current local date-time of the process's time zone.
  static std::tm LocalNow();
  // A timing mark (main thread): logs tips + " Cast({0}s) runtime({1}ms),frame={2}" with the seconds
  // since the previous mark, the milliseconds since the process started and the frame count, under
  // the type "Cast Time"; an empty tips logs nothing. Every call restarts the interval. Returns the
  // milliseconds since the process started.
  static double DebugCastTime(std::string_view tips);
};

}  // namespace Vantor::Utils
