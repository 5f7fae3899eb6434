// A dynamic Zel renderer's atlas: loading it by name, holding its bundle's count, and the release
// (zel_renderer.h, dynamic_zel_renderer.h).
//
// Counts stay balanced: each completed load raises the bundle's count once, each release lowers it
// once. A load that completes after its renderer died raises and lowers at once, so the bundle is
// scheduled for its delayed unload rather than kept at a count nobody holds. A failed load logs one
// error naming the atlas; the renderer then never draws and is destroyed once its last sprite leaves.

#include <climits>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "loader/c_request.h"
#include "loader/count_manager.h"
#include "loader/load_type.h"
#include "loader/resources_loader.h"
#include "view/render/zel_renderer.h"
#include "view/render/zel_sprite.h"

namespace Vantor::View {
namespace {

std::shared_ptr<ZelAtlas> AtlasOf(const engine::Variant& data) {
  if (data.GetKind() == engine::Variant::Kind::Object) {
    if (const auto* asset = dynamic_cast<const engine::DataAsset*>(data.AsObject().Get())) return asset->As<ZelAtlas>();
  }
  return nullptr;
}

}  // namespace

void ZelRenderer::CreateWithDynamic(DynamicZelRenderer* owner, engine::Camera* c, int order, const std::string& n,
                                    const engine::Vector3& b) {
  parent = owner;
  renderCamera = c;
  sortOrder = order;
  dynamicAtlasName = n;
  isDynamic = true;
  bounds = b;
  isCreateShadowRenderer = false;
  children.clear();
  PrepareDrawing("Zel/ZelAtlas1");

  Loader::CRequest* req = Loader::CRequest::Get();
  req->priority = INT_MAX;  // ahead of every other request
  const engine::Ref<ZelRenderer> self(this);
  req->OnComplete = [self, n](Loader::CRequest* done) { OnAtlasLoaded(self, n, done); };
  req->OnEnd = [self, n](Loader::CRequest* failed) { OnAtlasFailed(self, n, failed->error()); };
  req->SetAssetType(&Loader::LoadType::ForAsset(engine::AssetType::DataAsset));
  req->SetRelativeUrl(Utils::CUtils::GetRightFileName(n + ".u3d"));
  req->SetAssetName(n);
  Loader::ResourcesLoader::LoadAsset(req, false);
}

void ZelRenderer::OnAtlasLoaded(const engine::Ref<ZelRenderer>& self, const std::string& atlasName, Loader::CRequest* request) {
  const int hash = request->keyHashCode();
  Loader::CountMananger::Add(hash);
  ZelRenderer* renderer = self.Get();
  std::shared_ptr<ZelAtlas> loaded = AtlasOf(request->data);
  if (!renderer || !loaded) {
    Loader::CountMananger::Subtract(hash);
    if (renderer) OnAtlasFailed(self, atlasName, "the asset is not a ZelAtlas");
    return;
  }
  renderer->atlasKeyCode = hash;
  renderer->atlas = {loaded};
  loaded->Init();
  renderer->BindAtlasTextures();
  for (std::size_t i = 0; i < renderer->children.size(); ++i) {
    const std::shared_ptr<ZelSprite> sprite = renderer->children[i];
    sprite->atlas = loaded;
    sprite->Refresh();
  }
  renderer->isInit = true;
  if (renderer->isMarkDestory) renderer->ClearDynamicRenderer();
}

void ZelRenderer::OnAtlasFailed(const engine::Ref<ZelRenderer>& self, const std::string& atlasName, const std::string& error) {
  engine::Log::Error("ZelRenderer: atlas '" + atlasName + "' failed to load" + (error.empty() ? "" : ": " + error));
  ZelRenderer* renderer = self.Get();
  if (!renderer) return;
  renderer->loadFailed_ = true;
  if (renderer->isMarkDestory) renderer->ClearDynamicRenderer();
}

void ZelRenderer::ClearDynamicRenderer() {
  if (released_) return;
  if (!isInit && !loadFailed_) {
    isMarkDestory = true;  // still loading: the load's end finishes the release
    return;
  }
  released_ = true;
  if (isInit) Loader::CountMananger::Subtract(atlasKeyCode);
  ReleaseDrawing();
  if (IsAlive()) GetSceneObject()->GetWorld().Destroy(GetSceneObject());
}

void ZelRenderer::OnDestroy() {
  if (isDynamic && !released_) {
    if (!children.empty()) {
      engine::Log::Warning("Disposing ZelRenderer Children count is " + std::to_string(children.size()) + " name is " +
                           (parent ? parent->GetSceneObject()->GetName() : std::string("null")));
    }
    if (isInit) {
      released_ = true;
      Loader::CountMananger::Subtract(atlasKeyCode);
    }
  }
  ReleaseDrawing();
}

}  // namespace Vantor::View
