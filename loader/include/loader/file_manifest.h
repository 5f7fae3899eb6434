#pragma once
// The bundle index (namespace Vantor::Update): FileManifest, its entries ABInfo, the variant records
// VariantsInfo, the band constants and the CRC helpers.
//
// FileManifest is an ordinary data asset: the packer stores its fields (allAbInfo,
// allAssetBundlesWithVariant, appNumVersion, crc32, hasFirstLoad) and the engine fills them through
// the type registry; then OnAfterDeserialize builds the variant map. The entry list and the
// variant names are content data that scripts do not see. The list is written only through
// SetAllAbInfo, Add and Clear, which keep the case-insensitive name index in step with it (built on
// the first lookup after the list is replaced); entries that are null or whose name or dependencies
// could leave the content folders are dropped there with an error line. ABInfo objects are shared (shared_ptr) between the built-in index, the merged
// index and the download queues.
//
// Dependency walks visit each bundle once, so a cyclic downloaded index cannot make them run
// without end.
//
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "loader/name_index.h"

namespace Vantor::Loader {
class CRequest;
}

namespace Vantor::Update {

enum class ABInfoState : std::int32_t { None = 0, Success = 1, Fail = 2 };

class ABInfo {
 public:
  ABInfo() = default;
  ABInfo(std::string abName_, std::uint32_t crc32_, std::uint32_t size_, std::int32_t priority_)
      : crc32(crc32_), size(size_), priority(priority_), abName(std::move(abName_)) {}

  // Same four values, the same dependency array (shared), state None.
  std::shared_ptr<ABInfo> Clone() const;
  std::string ToString() const;

  std::uint32_t crc32 = 0;
  std::uint32_t size = 0;
  std::int32_t priority = 0;
  std::string abName;
  // Null when unset (ToString says "dependencies:null").
  std::shared_ptr<const std::vector<std::string>> dependencies;
  ABInfoState state = ABInfoState::None;

  // The stored form of `dependencies` for content loading and scripts (a copy).
  std::vector<std::string> GetDependencies() const;
  void SetDependencies(std::vector<std::string> deps);
};

struct FileManifestOptions {
  static constexpr std::int32_t StreamingAssetsPriority = 0;
  static constexpr std::int32_t FirstLoadPriority = 256;
  static constexpr std::int32_t AutoHotPriority = 0x40000;
  static constexpr std::int32_t UserPriority = 0x80000;
  static constexpr std::int32_t ManualPriority = 0x100000;
};

class VariantsInfo {
 public:
  // Splits at the last '.'; a name without one has an empty variant.
  explicit VariantsInfo(std::string fullName);
  std::string baseName;
  std::string variants;
  std::string fullName;
  bool operator==(const VariantsInfo& o) const { return fullName == o.fullName; }
  bool operator==(std::string_view text) const { return fullName == text; }
};

// Case-insensitive (ASCII, ordinal) hashing and equality for the name maps. The hash is deliberately
// not noexcept: libstdc++ then keeps each node's hash, so a lookup compares hashes before names and a
// bucket walk does not hash every name it passes again.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const;
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

class FileManifest {
 public:
  FileManifest() = default;

  // The engine's after-deserialisation step (also usable after filling the fields by hand).
  void OnAfterDeserialize();

  void AddVariant(const std::string& assetBundlesWithVariant);
  std::shared_ptr<ABInfo> GetABInfo(std::string_view abName) const;
  const std::vector<VariantsInfo>* GetVariants(std::string_view baseName) const;
  const std::vector<std::string>& GetDirectDependencies(std::string_view assetBundleName) const;
  std::vector<std::string> GetAllDependencies(std::string_view assetBundleName) const;
  bool CheckABCrc(const ABInfo& abInfo) const;
  bool CheckABIsDone(std::string_view abName) const;
  void Add(std::shared_ptr<ABInfo> ab);
  // Merging an index into itself changes nothing.
  void AppendFileManifest(const FileManifest& newFileManifest);
  std::vector<std::shared_ptr<ABInfo>> CompareFileManifest(const FileManifest* compare) const;
  void Clear();
  std::string ToString() const;
  int Count() const { return static_cast<int>(allAbInfo_.size()); }

  // Stored fields. The entries, in the stored order (no null ones).
  const std::vector<std::shared_ptr<ABInfo>>& allAbInfo() const { return allAbInfo_; }
  // Replaces every entry and indexes them (a later entry of a name wins in the index).
  void SetAllAbInfo(std::vector<std::shared_ptr<ABInfo>> entries);
  std::vector<std::string> allAssetBundlesWithVariant;
  std::int32_t appNumVersion = 0;
  std::uint32_t crc32 = 0;
  bool hasFirstLoad = false;

 private:
  // The name index (each name's place in allAbInfo, so that Add replaces in place in constant time),
  // built from allAbInfo_ when first needed after the list was replaced.
  NameIndex& Names() const;
  // Drops the name index (and its memory) after the list was replaced.
  void ForgetNames();
  std::vector<std::shared_ptr<ABInfo>> allAbInfo_;
  mutable NameIndex abInfoDict_;
  mutable bool abInfoDictBuilt_ = false;
  std::unordered_map<std::string, std::vector<VariantsInfo>, NameHash, NameEqual> variantDict_;
};

class CrcCheck {
 public:
  static bool CheckUriCrc(Vantor::Loader::CRequest* req);
  // CRC-32 of the whole file and its length; 0 (length 0) for a missing file, 0 on a read failure.
  static std::uint32_t GetLocalFileCrc(const std::string& path, std::uint32_t& length);
};

}  // namespace Vantor::Update
