#pragma once
// A sorted list on the view UI fixture: a 300 x 200 list rectangle (with a backdrop image, so drags
// over it reach it) at the canvas centre, and an inactive 200 x 50 template item hung from the
// list's top. Scripts reach the list as the global `list`; `log` collects callback lines.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "view/ui/t_list.h"
#include "view_ui_fixture.h"

namespace view_ui_test {

using Vantor::View::TCircleList;
using Vantor::View::TList;
using Vantor::View::TListItem;
using Vantor::View::TListItemSelectable;

class TListTest : public ViewUiTest {
 protected:
  static constexpr float kMask = 200.0f;

  // T: the list class; Item: the template's item class.
  template <class T = TList, class Item = TListItem>
  T* MakeList() {
    // A table case builds a list per row: the previous one goes first.
    if (list_) World().DestroyImmediate(list_->GetSceneObject());
    RectTransform* rect = MakeRect(canvas_, "List", {300, kMask});
    rect->GetSceneObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.12f, 0.14f, 0.2f, 1));
    RectTransform* tile = MakeRect(rect, "Row", {200, 50});
    tile->SetAnchorMin({0.5f, 1});
    tile->SetAnchorMax({0.5f, 1});
    tile->SetPivot({0.5f, 1});
    auto* face = tile->GetSceneObject()->AddComponent<engine::Image>();
    face->SetColor(engine::Color(0.3f, 0.5f, 0.9f, 1));
    auto* item = tile->GetSceneObject()->AddComponent<Item>();
    item->names = {"face"};
    item->monos = {engine::Ref<engine::Object>(face)};
    tile->GetSceneObject()->SetActive(false);
    T* list = rect->GetSceneObject()->AddComponent<T>();
    list->itemPrefab = engine::Ref<TListItem>(tile->GetSceneObject()->GetComponent<TListItem>());
    list_ = list;
    SetGlobal<TList*>("list", list);
    Run("log = {} function note(s) log[#log + 1] = s end");
    return list;
  }

  // Init, the rows (id, score, size) in the given order, InitDone: from Lua, as screens do.
  void Fill(const std::vector<std::vector<int>>& rows) {
    std::string code = "list:Init() ";
    for (const auto& r : rows)
      code += "list:AddData(" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " + std::to_string(r[2]) + ") ";
    Run(code + "list:InitDone()");
  }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& row : list_->Datas()) ids.push_back(row->id);
    return ids;
  }

  // The callback lines since the last call, joined by spaces.
  std::string TakeLog() {
    const std::string joined = Eval("table.concat(log, ' ')");
    Run("log = {}");
    return joined;
  }

  std::shared_ptr<engine::PointerEventData> Move(float dy) {
    auto data = std::make_shared<engine::PointerEventData>(events_);
    data->delta = {0.0f, dy};
    return data;
  }

  // Frames of `seconds` each.
  void Step(double seconds, int count = 1) {
    for (int i = 0; i < count; ++i) World().RunFrame(seconds);
  }

  TList* list_ = nullptr;
};

}  // namespace view_ui_test
