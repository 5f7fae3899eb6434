#include "boot/first_scene.h"

#include <memory>

#include "boot/app_data_decomper.h"
#include "boot/break_point_download.h"
#include "boot/configs.h"
#include "boot/loading_first.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/scripting/refer_game_objects.h"
#include "view/ui/group_active.h"
#include "view/ui/message_box.h"

namespace {

// A UI object under parent, centred, at (x, y) from the parent's centre and of size (w, h).
engine::SceneObject* UiObject(engine::World& world, const char* name, engine::SceneObject* parent, float x = 0,
                              float y = 0, float w = 0, float h = 0) {
  auto transform = std::make_unique<engine::RectTransform>();
  engine::RectTransform* rect = transform.get();
  engine::SceneObject* object = world.CreateObject(name, std::move(transform));
  object->GetTransform()->SetParent(parent->GetTransform(), false);
  if (w > 0 && h > 0) {
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, y});
  }
  return object;
}

engine::Text* Label(engine::World& world, const char* name, engine::SceneObject* parent, float y, float w,
                    float h, int size) {
  auto* text = UiObject(world, name, parent, 0, y, w, h)->AddComponent<engine::Text>();
  text->SetFont(engine::Font::Default());
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor({0.92f, 0.94f, 1.0f, 1.0f});
  return text;
}

// The message box of start-up: an inactive panel with its caption, text and one button.
engine::SceneObject* PopupWindow(engine::World& world, engine::SceneObject* canvas) {
  engine::SceneObject* popup = UiObject(world, "PopupWindow", canvas, 0, 0, 640, 300);
  popup->SetActive(false);
  popup->AddComponent<engine::Image>()->SetColor({0.10f, 0.12f, 0.18f, 0.95f});
  auto* caption = Label(world, "Caption", popup, 110, 600, 40, 26);
  auto* text = Label(world, "Text", popup, 20, 600, 120, 22);
  engine::SceneObject* buttonObject = UiObject(world, "Button", popup, 0, -100, 200, 56);
  buttonObject->AddComponent<engine::Image>()->SetColor({0.90f, 0.45f, 0.15f, 1.0f});
  Label(world, "Label", buttonObject, 0, 200, 56, 22);
  auto* button = buttonObject->AddComponent<engine::Button>();
  auto* box = popup->AddComponent<Vantor::UI::MessageBox>();
  box->text = text;
  box->caption = caption;
  box->buttons = {button};
  return popup;
}

void BuildFirstScene(engine::World& world, const FirstSceneValues& values) {
  engine::SceneObject* start = world.CreateObject("LoadingFirst");
  auto* first = start->AddComponent<LoadingFirst>();
  first->release_url = values.releaseUrl;
  // The app data ships compressed: the unpacker waits, disabled, until start-up enables it.
  auto* unpacker = start->AddComponent<Vantor::Update::AppDataDecomper>();
  unpacker->SetEnabled(false);

  world.CreateObject("Configs")->AddComponent<Configs>()->atalsManager2018 = std::make_shared<TPAtlasManager>();

  engine::SceneObject* obb = world.CreateObject("ObbDownload");
  obb->SetActive(false);
  first->alert = obb->AddComponent<Vantor::Update::BreakPointDownload>();

  engine::SceneObject* canvas = world.CreateObject("Canvas", std::make_unique<engine::RectTransform>());
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* label = world.CreateObject("proccess", std::make_unique<engine::RectTransform>());
  label->GetTransform()->SetParent(canvas->GetTransform(), false);
  first->proccess = label->AddComponent<engine::Text>();
  unpacker->lb = first->proccess;
  label->SetActive(false);

  engine::SceneObject* popup = PopupWindow(world, canvas);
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
