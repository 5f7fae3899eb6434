// The bundle index. Lookups go through the case-insensitive name index built after loading, which
// keeps each entry's place in allAbInfo so that Add replaces in place in constant time (a merge of two
// 20,000-entry indexes stays linear).
#include "loader/file_manifest.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/word_hash.h"
#include "exported_classes.h"
#include "foundation/crypto/crc32.h"
#include "loader/content_name.h"
#include "loader/manifest_manager.h"
#include "loader/uri_group.h"
#include "loader/c_request.h"

namespace Vantor::Update {
namespace {

const std::vector<std::string>& EmptyNames() {
  static const std::vector<std::string> empty;
  return empty;
}

// Asked for every entry loaded: the dependencies are read in place and the log line's text is made
// only for a refusal.
bool EntryIsSafe(const ABInfo& ab) {
  if (!Vantor::Loader::CheckContentName(ab.abName, "bundle index entry")) return false;
  if (!ab.dependencies) return true;
  for (const auto& d : *ab.dependencies) {
    if (!Vantor::Loader::IsContentNameSafe(d)) {
      return Vantor::Loader::CheckContentName(d, "bundle index dependency of " + ab.abName);
    }
  }
  return true;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// The eight bytes with 'A' to 'Z' made lower case and every other byte as it was, in a few word
// operations: a byte's top bit, in sums that cannot carry into the next byte, says whether it is at
// least 'A' and whether it is past 'Z'.
std::uint64_t LowerAscii(std::uint64_t word) {
  const std::uint64_t low7 = word & (0x7F * kEachByte);
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kEachByte;
  const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kEachByte;
  const std::uint64_t upper = atLeastA & ~pastZ & ~word & (0x80 * kEachByte);
  return word | (upper >> 2);  // 0x80 >> 2 is the case bit 0x20
}

struct FoldCase {
  std::uint64_t operator()(std::uint64_t word) const { return LowerAscii(word); }
};

}  // namespace

// Word by word: names are hashed for every index entry loaded and merged and for every bundle asked
// for, and compared on every hit.
std::size_t NameHash::operator()(std::string_view s) const {
  return static_cast<std::size_t>(engine::HashWords(s, FoldCase{}));
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return engine::WordsEqual(a, b, FoldCase{});
}

std::shared_ptr<ABInfo> ABInfo::Clone() const {
  auto copy = std::make_shared<ABInfo>(abName, crc32, size, priority);
  copy->dependencies = dependencies;
  return copy;
}

std::vector<std::string> ABInfo::GetDependencies() const { return dependencies ? *dependencies : EmptyNames(); }

void ABInfo::SetDependencies(std::vector<std::string> deps) {
  dependencies = std::make_shared<const std::vector<std::string>>(std::move(deps));
}

std::string ABInfo::ToString() const {
  std::string s = "(abName=" + abName + ",crc32=" + std::to_string(crc32) + ",size=" + std::to_string(size) +
                  ",priority=" + std::to_string(priority) + ",";
  if (!dependencies) {
    s += "dependencies:null";
  } else {
    s += "dependencies:";
    for (const auto& d : *dependencies) s += d + ",";
  }
  return s + ")";
}

VariantsInfo::VariantsInfo(std::string name) : fullName(std::move(name)) {
  std::size_t dot = fullName.rfind('.');
  if (dot == std::string::npos) {
    baseName = fullName;
  } else {
    baseName = fullName.substr(0, dot);
    variants = fullName.substr(dot + 1);
  }
}

NameIndex& FileManifest::Names() const {
  if (!abInfoDictBuilt_) {
    abInfoDict_.Reserve(allAbInfo_.size());
    // A later entry of the same name wins in the index.
    for (std::size_t i = 0; i < allAbInfo_.size(); ++i) *abInfoDict_.TryEmplace(allAbInfo_[i]->abName, i).first = i;
    abInfoDictBuilt_ = true;
  }
  return abInfoDict_;
}

void FileManifest::ForgetNames() {
  abInfoDict_.Clear();
  abInfoDictBuilt_ = false;
}

void FileManifest::SetAllAbInfo(std::vector<std::shared_ptr<ABInfo>> entries) {
  // Filtered in place: the list is taken over, not copied.
  std::erase_if(entries, [](const std::shared_ptr<ABInfo>& ab) { return !ab || !EntryIsSafe(*ab); });
  allAbInfo_ = std::move(entries);
  // Built again on the first lookup: an index that is only merged into another (the update's) never
  // needs one.
  ForgetNames();
}

void FileManifest::OnAfterDeserialize() {
  for (const auto& v : allAssetBundlesWithVariant) {
    if (Vantor::Loader::CheckContentName(v, "bundle index variant")) AddVariant(v);
  }
}

void FileManifest::AddVariant(const std::string& assetBundlesWithVariant) {
  VariantsInfo info(assetBundlesWithVariant);
  auto& list = variantDict_[info.baseName];
  for (const auto& existing : list) {
    if (existing == info) return;
  }
  list.push_back(std::move(info));
}

std::shared_ptr<ABInfo> FileManifest::GetABInfo(std::string_view abName) const {
  const std::size_t at = Names().Find(abName);
  return at == NameIndex::npos ? nullptr : allAbInfo_[at];
}

const std::vector<VariantsInfo>* FileManifest::GetVariants(std::string_view baseName) const {
  if (variantDict_.empty()) return nullptr;  // most indexes have no variants; asked for every request
  auto it = variantDict_.find(baseName);
  return it == variantDict_.end() ? nullptr : &it->second;
}

const std::vector<std::string>& FileManifest::GetDirectDependencies(std::string_view assetBundleName) const {
  auto ab = GetABInfo(assetBundleName);
  return ab && ab->dependencies ? *ab->dependencies : EmptyNames();
}

std::vector<std::string> FileManifest::GetAllDependencies(std::string_view assetBundleName) const {
  // Post-order: each bundle after the bundles it depends on, each name once. `visited` holds every
  // name entered (the start included), so a cycle is cut where it closes.
  std::vector<std::string> result;
  std::unordered_set<std::string_view, NameHash, NameEqual> visited;
  visited.insert(assetBundleName);
  struct Frame {
    const std::vector<std::string>* deps;
    std::size_t next;
  };
  std::vector<Frame> stack{{&GetDirectDependencies(assetBundleName), 0}};
  std::vector<const std::string*> names{nullptr};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.deps->size()) {
      const std::string& d = (*top.deps)[top.next++];
      if (visited.insert(d).second) {
        stack.push_back({&GetDirectDependencies(d), 0});
        names.push_back(&d);
      }
      continue;
    }
    if (names.back()) result.push_back(*names.back());
    stack.pop_back();
    names.pop_back();
  }
  return result;
}

bool FileManifest::CheckABCrc(const ABInfo& abInfo) const {
  auto mine = GetABInfo(abInfo.abName);
  return mine && mine->crc32 == abInfo.crc32;
}

bool FileManifest::CheckABIsDone(std::string_view abName) const {
  auto ab = GetABInfo(abName);
  if (!ab) return false;
  if (ab->state == ABInfoState::Success) return true;
  if (ab->state == ABInfoState::Fail) return false;
  if (ab->priority < FileManifestOptions::FirstLoadPriority) return true;
  return Vantor::Loader::ManifestManager::CheckPersistentCrc(*ab);
}

void FileManifest::Add(std::shared_ptr<ABInfo> ab) {
  if (!ab) return;
  auto [at, added] = Names().TryEmplace(ab->abName, allAbInfo_.size());
  if (added) {
    allAbInfo_.push_back(std::move(ab));
  } else {
    allAbInfo_[*at] = std::move(ab);
  }
}

void FileManifest::AppendFileManifest(const FileManifest& update) {
  // Every entry of this index is its own already; and walking our own list while Add grows it
  // would read freed memory.
  if (&update == this || update.appNumVersion < appNumVersion) return;
  for (const auto& v : update.allAssetBundlesWithVariant) {
    if (Vantor::Loader::IsContentNameSafe(v)) AddVariant(v);
  }
  // One rehash at most, before the walk, instead of one in its middle that moves every node (grown
  // by at least half, so that many small merges stay linear).
  NameIndex& names = Names();
  const std::size_t need = allAbInfo_.size() + update.allAbInfo_.size();
  if (need > allAbInfo_.capacity()) {
    const std::size_t grown = std::max(need, allAbInfo_.capacity() + allAbInfo_.capacity() / 2);
    allAbInfo_.reserve(grown);
    names.Reserve(grown);
  }
  for (const auto& ab : update.allAbInfo_) Add(ab);
}

std::vector<std::shared_ptr<ABInfo>> FileManifest::CompareFileManifest(const FileManifest* compare) const {
  std::vector<std::shared_ptr<ABInfo>> out;
  if (!compare || compare->appNumVersion < appNumVersion) return out;
  for (const auto& ab : compare->allAbInfo_) {
    if (!CheckABCrc(*ab)) out.push_back(ab);
  }
  return out;
}

void FileManifest::Clear() {
  ForgetNames();
  allAbInfo_.clear();
}

std::string FileManifest::ToString() const {
  std::string s = "FileManifest AppNumber=" + std::to_string(appNumVersion) + ",count=" + std::to_string(Count()) +
                  ",crc32=" + std::to_string(crc32) + ",hasFirstLoad=" + (hasFirstLoad ? "True" : "False") + "\n";
  s += " ABInfos:\n";
  for (const auto& ab : allAbInfo_) s += ab->ToString() + "\n";
  s += "AssetBundlesWithVariant:\n";
  for (const auto& v : allAssetBundlesWithVariant) s += v + "\n";
  return s;
}

bool CrcCheck::CheckUriCrc(Vantor::Loader::CRequest* req) {
  if (Vantor::Loader::ManifestManager::CheckReqCrc(*req)) return true;
  return Vantor::Loader::UriGroup::CheckAndSetNextUriGroup(req);
}

std::uint32_t CrcCheck::GetLocalFileCrc(const std::string& path, std::uint32_t& length) {
  length = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || size > 0xFFFFFFFFll) return 0;
  length = static_cast<std::uint32_t>(size);
  in.seekg(0, std::ios::beg);
  Vantor::Bytes buffer(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    in.read(reinterpret_cast<char*>(buffer.data() + filled), static_cast<std::streamsize>(buffer.size() - filled));
    std::streamsize got = in.gcount();
    if (got <= 0) return 0;
    filled += static_cast<std::size_t>(got);
  }
  return Vantor::Update::Crc32::Compute(buffer);
}

void RegisterABInfo() {
  engine::ClassBuilder<ABInfo>("Vantor.Update.ABInfo")
      .Constructor<>()
      .Constructor<std::string, std::uint32_t, std::uint32_t, std::int32_t>()
      .Field("crc32", &ABInfo::crc32)
      .Field("size", &ABInfo::size)
      .Field("priority", &ABInfo::priority)
      .Field("abName", &ABInfo::abName)
      .Property("dependencies", &ABInfo::GetDependencies, &ABInfo::SetDependencies)
      .Method("Clone", &ABInfo::Clone)
      .Method("ToString", &ABInfo::ToString);
}

// A data asset: content loads its stored fields, then OnAfterDeserialize builds the lookups.
void RegisterFileManifest() {
  engine::ClassBuilder<FileManifest>("Vantor.Update.FileManifest")
      .Constructor<>()
      // Stored data that scripts must not see: a script's list would not be the one indexed.
      .ContentProperty("allAbInfo", &FileManifest::allAbInfo,
                       [](FileManifest& m, std::vector<std::shared_ptr<ABInfo>> list) { m.SetAllAbInfo(std::move(list)); })
      .ContentField("allAssetBundlesWithVariant", &FileManifest::allAssetBundlesWithVariant)
      .Field("appNumVersion", &FileManifest::appNumVersion)
      .Field("crc32", &FileManifest::crc32)
      .Field("hasFirstLoad", &FileManifest::hasFirstLoad)
      .Property("Count", &FileManifest::Count)
      .Method("CheckABIsDone", [](const FileManifest& m, const std::string& name) { return m.CheckABIsDone(name); })
      .Method("AppendFileManifest", [](FileManifest& m, const std::shared_ptr<FileManifest>& other) {
        if (other) m.AppendFileManifest(*other);
      })
      .Method("GetVariants", [](const FileManifest& m, const std::string& base) {
        std::vector<std::string> names;
        if (const auto* list = m.GetVariants(base)) {
          for (const auto& v : *list) names.push_back(v.fullName);
        }
        return names;
      })
      .Method("GetAllDependencies", [](const FileManifest& m, const std::string& n) { return m.GetAllDependencies(n); })
      .Method("GetDirectDependencies", [](const FileManifest& m, const std::string& n) { return m.GetDirectDependencies(n); })
      .Method("Clear", &FileManifest::Clear);
  engine::SetDataAssetAfterLoad(engine::ClassOf<FileManifest>(),
                                [](void* p) { static_cast<FileManifest*>(p)->OnAfterDeserialize(); });
}

void RegisterFileManifestOptions() {
  engine::ClassBuilder<FileManifestOptions>("Vantor.Update.FileManifestOptions")
      .Constant("StreamingAssetsPriority", FileManifestOptions::StreamingAssetsPriority)
      .Constant("FirstLoadPriority", FileManifestOptions::FirstLoadPriority)
      .Constant("AutoHotPriority", FileManifestOptions::AutoHotPriority)
      .Constant("UserPriority", FileManifestOptions::UserPriority)
      .Constant("ManualPriority", FileManifestOptions::ManualPriority);
}

void RegisterCrcCheck() {
  engine::ClassBuilder<CrcCheck>("Vantor.Update.CrcCheck")
      .Static("CheckUriCrc", [](Loader::CRequest* req) { return req && CrcCheck::CheckUriCrc(req); })
      .Static("GetLocalFileCrc", [](const std::string& path) {
        std::uint32_t length = 0;
        std::uint32_t crc = CrcCheck::GetLocalFileCrc(path, length);
        return std::make_pair(crc, length);
      });
}

}  // namespace Vantor::Update
