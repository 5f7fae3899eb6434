#include "boot/first_scene.h"

#include <memory>

#include "boot/break_point_download.h"
#include "boot/configs.h"
#include "boot/loading_first.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/scripting/refer_game_objects.h"
#include "view/ui/group_active.h"

namespace {

void BuildFirstScene(engine::World& world, const FirstSceneValues& values) {
  engine::SceneObject* start = world.CreateObject("LoadingFirst");
  auto* first = start->AddComponent<LoadingFirst>();
  first->release_url = values.releaseUrl;

  world.CreateObject("Configs")->AddComponent<Configs>()->atalsManager2018 = std::make_shared<TPAtlasManager>();

  engine::SceneObject* obb = world.CreateObject("ObbDownload");
  obb->SetActive(false);
  first->alert = obb->AddComponent<Vantor::Update::BreakPointDownload>();

  engine::SceneObject* canvas = world.CreateObject("Canvas", std::make_unique<engine::RectTransform>());
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* label = world.CreateObject("proccess", std::make_unique<engine::RectTransform>());
  label->GetTransform()->SetParent(canvas->GetTransform(), false);
  first->proccess = label->AddComponent<engine::Text>();
  label->SetActive(false);

  engine::SceneObject* popup = world.CreateObject("PopupWindow");
  popup->SetActive(false);
  engine::SceneObject* logo = world.CreateObject("Logo");
  auto* camera = logo->AddComponent<engine::Camera>();
  camera->SetEnabled(false);

  engine::SceneObject* groups = world.CreateObject("Groups");
  auto* group = groups->AddComponent<GroupActive>();
  group->groups.push_back(std::make_shared<GroupActive::Group>(GroupActive::Group{{logo}}));
  group->groups.push_back(std::make_shared<GroupActive::Group>(GroupActive::Group{{obb}}));

  auto* refer = world.CreateObject("LogoRefer")->AddComponent<Vantor::ReferGameObjects>();
  refer->names = {"PopupWindow", "group", "Logo"};
  refer->monos = {engine::Ref<engine::Object>(popup), engine::Ref<engine::Object>(group),
                  engine::Ref<engine::Object>(camera)};
  first->logoRefer = refer;
}

}  // namespace

void RegisterFirstScene(engine::World& world, FirstSceneValues values) {
  world.RegisterScene(kFirstSceneName, [values = std::move(values)](engine::World& target) {
    BuildFirstScene(target, values);
  });
}
