// The bundle object: entries become assets on demand. Design note:
// - loaded_[i] is the asset of entry i while it lives; a destroyed asset is made again on the next
//   load. materialising_[i] is set while entry i is being made, so a reference cycle between
//   assets ends with a null reference and a warning instead of endless recursion.
// - References resolve here (own entries) or in open dependency bundles' own entries only, so a
//   resolution never walks further than one bundle.
// - Open bundles are listed by the constructor and unlisted by the destructor, so the list never
//   holds a destroyed bundle.
#include "engine/content/bundle.h"

#include <string_view>
#include <unordered_map>

#include "asset_readers.h"
#include "bundle_jobs.h"
#include "content_worker.h"
#include "core/exported_classes.h"
#include "engine/content/asset_store.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {
namespace {

// The open bundles in the order they were opened, and by stored name (unique among open bundles; each
// view points into its bundle's own file, which lives as long as the bundle). Opening looks a name up
// every time, and walking every open bundle's name for it cost a cache miss or three per bundle.
// Never destroyed: bundles owned by the asset store may be destroyed by static destructors at exit,
// after these would otherwise be gone.
struct OpenBundleList {
  std::vector<Bundle*> inOrder;
  std::unordered_map<std::string_view, Bundle*> byName;
};

OpenBundleList& OpenBundles() {
  static auto* open = new OpenBundleList();
  return *open;
}

}  // namespace

void EnsureBundleSceneSource();  // bundle_scene_source.cpp

Bundle::Bundle(BundleFile file)
    : Object(file.Name()),
      file_(std::make_shared<const BundleFile>(std::move(file))),
      loaded_(file_->Entries().size()),
      materialising_(file_->Entries().size(), false) {
  OpenBundleList& open = OpenBundles();
  open.inOrder.push_back(this);
  open.byName.emplace(file_->Name(), this);
}

Bundle::~Bundle() {
  OpenBundleList& open = OpenBundles();
  std::erase(open.inOrder, this);
  if (auto it = open.byName.find(file_->Name()); it != open.byName.end() && it->second == this) open.byName.erase(it);
  for (auto& pending : pendingScenes_) {
    pending->done_ = true;
    pending->failed_ = true;
  }
}

Bundle* Bundle::Adopt(BundleFile file) {
  if (FindOpen(file.Name())) throw ContentError(file.Source(), "bundle '" + file.Name() + "' is already open");
  Bundle* bundle = AssetStore::Instance().Adopt(std::unique_ptr<Bundle>(new Bundle(std::move(file))));
  if (!bundle->SceneNames().empty()) EnsureBundleSceneSource();
  return bundle;
}

Bundle* Bundle::OpenFile(const std::filesystem::path& path) { return Adopt(BundleFile::FromFile(path)); }

Bundle* Bundle::OpenBytes(std::vector<std::uint8_t> bytes, std::string source) {
  return Adopt(BundleFile::FromBytes(std::move(bytes), std::move(source)));
}

namespace {
void RunOpen(content_detail::OpenJob& job) {
  try {
    job.file.emplace(job.bytes ? BundleFile::FromBytes(std::move(*job.bytes), std::move(job.source))
                               : BundleFile::FromFile(job.path));
  } catch (const std::exception& e) {
    job.error = e.what();
  }
  job.done.store(true, std::memory_order_release);
}

std::shared_ptr<BundleOpenRequest> PostOpen(int priority, std::shared_ptr<content_detail::OpenJob> job) {
  content_detail::ContentWorker::Shared().Post<&RunOpen>(priority, job);
  return std::make_shared<BundleOpenRequest>(std::move(job));
}
}  // namespace

std::shared_ptr<BundleOpenRequest> Bundle::OpenFileAsync(const std::filesystem::path& path, int priority) {
  auto job = std::make_shared<content_detail::OpenJob>();
  job->path = path;
  return PostOpen(priority, std::move(job));
}

std::shared_ptr<BundleOpenRequest> Bundle::OpenBytesAsync(std::vector<std::uint8_t> bytes, std::string source,
                                                          int priority) {
  auto job = std::make_shared<content_detail::OpenJob>();
  job->bytes = std::move(bytes);
  job->source = std::move(source);
  return PostOpen(priority, std::move(job));
}

Bundle* Bundle::FindOpen(std::string_view name) {
  const auto& byName = OpenBundles().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<Bundle*> Bundle::AllOpen() { return OpenBundles().inOrder; }

std::vector<std::string> Bundle::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& e : file_->Entries()) names.push_back(e.name);
  return names;
}

std::vector<std::string> Bundle::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& e : file_->Entries()) {
    if (e.type == AssetType::Scene) names.push_back(e.name);
  }
  return names;
}

// ---- references and values ----

Asset* Bundle::Resolve(const ContentAssetRef& ref) {
  if (const BundleEntry* entry = file_->Find(ref.name, ref.type)) {
    std::size_t index = IndexOf(entry);
    if (materialising_[index]) {
      Log::Warning(file_->Source() + ": asset '" + ref.name + "' refers back to itself; the reference is null");
      return nullptr;
    }
    std::string saved = lastError_;
    Asset* asset = Materialise(index, nullptr);
    if (!asset) Log::Warning(file_->Source() + ": reference to '" + ref.name + "' failed: " + lastError_);
    lastError_ = saved;
    return asset;
  }
  for (const auto& dep : file_->Dependencies()) {
    Bundle* other = FindOpen(dep);
    if (other && other->Contains(ref.name, ref.type)) return other->LoadAsset(ref.name, ref.type);
  }
  Log::Warning(file_->Source() + ": reference to '" + ref.name + "' (" + std::string(AssetTypeName(ref.type)) +
               ") found in no open bundle; it is null");
  return nullptr;
}

// ---- making assets ----

// What each kind's MakeAsset sees of this bundle.
class Bundle::Links final : public content_detail::AssetLinks {
 public:
  explicit Links(Bundle& bundle) : bundle_(bundle) {}
  const std::string& Source() const override { return bundle_.file_->Source(); }
  Asset* Resolve(const ContentAssetRef& ref) override { return bundle_.Resolve(ref); }

 private:
  Bundle& bundle_;
};

Asset* Bundle::Materialise(std::size_t index, AssetData* decoded) {
  if (Asset* live = loaded_[index].Get()) return live;
  const BundleEntry& entry = file_->Entries()[index];
  materialising_[index] = true;
  struct Reset {
    std::vector<bool>& flags;
    std::size_t i;
    ~Reset() { flags[i] = false; }
  } reset{materialising_, index};

  try {
    std::optional<AssetData> local;
    if (!decoded) {
      local.emplace(DecodeAssetData(entry.type, entry.name, file_->Payload(entry), file_->Source(),
                                    entry.offset));
      decoded = &*local;
    }
    Links links(*this);
    std::unique_ptr<Asset> made = std::visit(
        [&](auto& data) { return content_detail::MakeAsset(entry.name, std::move(data), links); }, *decoded);
    made->SetBundleName(file_->Name());
    Asset* asset = AssetStore::Instance().Adopt(std::move(made));
    loaded_[index] = asset;
    taken_.emplace_back(asset);
    return asset;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return nullptr;
  }
}

Asset* Bundle::LoadAsset(std::string_view name, AssetType type) {
  lastError_.clear();
  const BundleEntry* entry = file_->Find(name, type);
  if (!entry) {
    lastError_ = file_->Source() + ": no " + std::string(type == AssetType::Any ? "asset" : AssetTypeName(type)) +
                 " named '" + std::string(name) + "'";
    return nullptr;
  }
  Asset* asset = Materialise(IndexOf(entry), nullptr);
  if (!asset) Log::Error(lastError_);
  return asset;
}

std::vector<Asset*> Bundle::LoadAllAssets(AssetType type) {
  lastError_.clear();
  std::vector<Asset*> all;
  for (std::size_t i = 0; i < file_->Entries().size(); ++i) {
    if (!AssetTypeMatches(type, file_->Entries()[i].type)) continue;
    if (Asset* a = Materialise(i, nullptr)) {
      all.push_back(a);
    } else {
      Log::Error(lastError_);
    }
  }
  return all;
}

namespace {
// Text and bytes decode to a copy of their payload. Their buffers are reserved here, on the main
// thread, which is also where they are freed: a buffer made on the worker would come from the worker's
// allocator arena, and freeing it from the main thread keeps trimming that arena, so that later decodes
// fault its pages in again (microseconds a load).
void ReserveRawOutput(const BundleEntry& e, content_detail::LoadJob::Item& item) {
  const auto size = static_cast<std::size_t>(e.size);
  if (e.type == AssetType::Text) {
    TextData text;
    text.text.reserve(size);
    item.data.emplace(std::move(text));
  } else if (e.type == AssetType::Bytes) {
    BytesData bytes;
    bytes.bytes.reserve(size);
    item.data.emplace(std::move(bytes));
  }
}

// Copies a raw payload into the buffer reserved for it; false for kinds that decode otherwise.
bool FillRawOutput(AssetData& data, std::span<const std::uint8_t> payload) {
  if (auto* text = std::get_if<TextData>(&data)) {
    text->text.assign(reinterpret_cast<const char*>(payload.data()), payload.size());
    return true;
  }
  if (auto* bytes = std::get_if<BytesData>(&data)) {
    bytes->bytes.assign(payload.begin(), payload.end());
    return true;
  }
  return false;
}

void DecodeItems(content_detail::LoadJob& job) {
  const BundleFile& file = *job.file;
  for (content_detail::LoadJob::Item& item : job.Items()) {
    const BundleEntry& e = file.Entries()[item.entry];
    try {
      const std::span<const std::uint8_t> payload = file.Payload(e);
      if (!item.data || !FillRawOutput(*item.data, payload)) {
        item.data.emplace(DecodeAssetData(e.type, e.name, payload, file.Source(), e.offset));
      }
    } catch (const std::exception& ex) {
      item.data.reset();
      item.error = ex.what();
    }
  }
  job.done.store(true, std::memory_order_release);
}
}  // namespace

// A load whose items are all text or bytes of at most this many bytes in all is copied at once: the
// round trip to the worker and back costs more than the copy.
constexpr std::uint64_t kInlineRawBytes = 16 * 1024;

bool SmallRawLoad(const BundleFile& file, content_detail::LoadJob& job) {
  std::uint64_t total = 0;
  for (const content_detail::LoadJob::Item& item : job.Items()) {
    const BundleEntry& e = file.Entries()[item.entry];
    if (e.type != AssetType::Text && e.type != AssetType::Bytes) return false;
    total += e.size;
  }
  return total <= kInlineRawBytes;
}

std::shared_ptr<AssetLoadRequest> Bundle::PostLoad(std::shared_ptr<content_detail::AssetLoad> load, int priority) {
  content_detail::LoadJob& job = load->job;
  job.file = file_;
  for (content_detail::LoadJob::Item& item : job.Items()) ReserveRawOutput(file_->Entries()[item.entry], item);
  const bool inline_ = SmallRawLoad(*file_, job);
  if (inline_) {
    DecodeItems(job);
  } else {
    std::shared_ptr<content_detail::LoadJob> shared(load, &job);
    content_detail::ContentWorker::Shared().Post<&DecodeItems>(priority, std::move(shared));
  }
  load->request.bundle_ = Ref<Bundle>(this);
  load->request.doneAtNextCheck_ = inline_;
  return std::shared_ptr<AssetLoadRequest>(load, &load->request);
}

std::shared_ptr<AssetLoadRequest> Bundle::LoadAssetAsync(std::string_view name, AssetType type, int priority) {
  auto load = std::make_shared<content_detail::AssetLoad>();
  if (const BundleEntry* entry = file_->Find(name, type)) {
    load->job.one.entry = IndexOf(entry);
  } else {
    const std::string kind(type == AssetType::Any ? std::string_view("asset") : AssetTypeName(type));
    load->job.missing = file_->Source() + ": no " + kind + " named '" + std::string(name) + "'";
  }
  return PostLoad(std::move(load), priority);
}

std::shared_ptr<AssetLoadRequest> Bundle::LoadAllAssetsAsync(AssetType type, int priority) {
  auto load = std::make_shared<content_detail::AssetLoad>();
  load->job.all = true;
  for (std::size_t i = 0; i < file_->Entries().size(); ++i) {
    if (AssetTypeMatches(type, file_->Entries()[i].type)) load->job.items.emplace_back().entry = i;
  }
  return PostLoad(std::move(load), priority);
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    std::vector<Ref<Asset>> taken = std::move(taken_);
    for (auto& a : taken) AssetStore::Instance().Destroy(a.Get());
  }
  AssetStore::Instance().Destroy(this);  // `this` is gone after this line
}

// ---- requests ----

bool BundleOpenRequest::IsDone() const { return job_->done.load(std::memory_order_acquire); }

void BundleOpenRequest::Finish() {
  if (finished_ || !IsDone()) return;
  finished_ = true;
  if (!job_->file) {
    error_ = job_->error;
  } else {
    try {
      bundle_ = Bundle::Adopt(std::move(*job_->file));
    } catch (const std::exception& e) {
      error_ = e.what();
    }
  }
  if (!error_.empty()) Log::Error(error_);
  // The job stays, so that IsDone() keeps answering (from any thread); only its data goes.
  job_->file.reset();
  job_->bytes.reset();
}

Bundle* BundleOpenRequest::GetBundle() {
  Finish();
  return bundle_.Get();
}

const std::string& BundleOpenRequest::Error() {
  Finish();
  return error_;
}

bool AssetLoadRequest::IsDone() const {
  // A load copied at once still reads as running when first asked, as one on the worker does: the
  // caller sees it done at its next check, in the order it would see a background load.
  if (doneAtNextCheck_) {
    doneAtNextCheck_ = false;
    return false;
  }
  return job_->done.load(std::memory_order_acquire);
}

void AssetLoadRequest::Finish() {
  if (finished_ || !job_->done.load(std::memory_order_acquire)) return;
  finished_ = true;
  all_ = job_->all;
  Bundle* bundle = bundle_.Get();
  if (!job_->missing.empty()) {
    error_ = job_->missing;
  } else if (!bundle) {
    error_ = "the bundle was unloaded before its asset load finished";
  } else {
    for (content_detail::LoadJob::Item& item : job_->Items()) {
      Asset* a = nullptr;
      if (item.data) {
        a = bundle->Materialise(item.entry, &*item.data);
        if (!a) item.error = bundle->lastError_;
      }
      if (!a) {
        if (all_) Log::Error(item.error);  // a single load logs its error once, below
        if (error_.empty()) error_ = item.error;
      } else if (all_) {
        assets_.emplace_back(a);
      } else {
        asset_ = a;
      }
    }
    if (all_) error_.clear();  // load-all leaves failed entries out
  }
  if (!all_ && !error_.empty() && !asset_) Log::Error(error_);
  // The job lives on beside this request; what it held goes now (the bundle's file above all).
  job_->file.reset();
  if (all_) job_->items = {};
  job_->one.data.reset();
}

Asset* AssetLoadRequest::GetAsset() {
  Finish();
  if (!all_) return asset_.Get();
  return assets_.empty() ? nullptr : assets_.front().Get();
}

const std::vector<Ref<Asset>>& AssetLoadRequest::AllAssets() {
  Finish();
  if (!all_ && asset_ && assets_.empty()) assets_.push_back(asset_);
  return assets_;
}

const std::string& AssetLoadRequest::Error() {
  Finish();
  return error_;
}

// An open content bundle, as scripts are handed one (a bundle request's result, the loader's
// bundle-complete event) and hand it back to the helpers that read it.
void RegisterBundle() { ClassBuilder<Bundle>("Bundle").Base<Object>(); }

}  // namespace engine
