#pragma once
// TUIList: rows of varying length inside the engine's scroll view, vertical or horizontal. Each row
// names one of several templates (`itemPrefabs`, 0-based `prefabIndex`) and carries a script value;
// only the rows of the visible range plus one on each side get item objects, from one pool per
// template, filled by onItemRender(data, item). Rows lie end to end from the content's origin
// (`position`: x to the right, y downwards). Pulls past either end by more than 0.2 x the list length
// (dead lines) call onDragDeadLineTop / onDragDeadLineBottom once and freeze the scroll view until
// the script answers with HandleDragEndLine(), which moves the content back to the start and arms the
// dead lines again when it is there.
// The scroll offset is the content's local position (-x, or y), so the scroll view's pivot and the
// content's anchors and pivot sit at the start corner (top left).
//
// Pushes, inserts and removals re-lay rows from the changed one and clamp the end (never the start);
// they do not re-render: items are filled again when the visible range changes, after
// UpdateItemSize or after Clear. Scroll calls move the content with a 0.2 s tween.
// Indices from scripts are checked: a row or template index out of range is ignored (a bad template
// index also logs an error).
// Teardown (Destroy, the UI teardown, the component's destruction): rows dropped, every pooled copy
// releases its references and is destroyed at once, the delegates are cleared.
// Thread: main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "foundation/scripting/refer_game_objects.h"
#include "script/lua_function.h"

namespace Vantor::View {

// The component on each template of a TUIList.
class TUIListItem final : public ReferGameObjects {};

using TUIListOnItemRenderCallBackT = std::function<void(const script::LuaRef& data, TUIListItem* item)>;

// One row: the script's value, its length along the list, its item's size, its start in content
// coordinates (x right, y down) and its template.
struct TUIListItemData {
  script::LuaRef data;
  float gapSize = 0.0f;
  engine::Vector2 size;
  engine::Vector2 position;
  int prefabIndex = 0;
};

class TUIList final : public engine::Component {
 public:
  static constexpr float kTweenSeconds = 0.2f;
  static constexpr float kDeadLineShare = 0.2f;

  bool TEST = false;
  engine::Ref<engine::SceneObject> topLoading;
  engine::Ref<engine::SceneObject> bottomLoading;
  std::vector<engine::Ref<TUIListItem>> itemPrefabs;
  TUIListOnItemRenderCallBackT onItemRender;
  std::function<void()> onDragDeadLineTop;
  std::function<void()> onDragDeadLineBottom;
  int prevStartIndex = -1;
  int prevEndIndex = -1;
  engine::Ref<engine::ScrollView> parentScroller;
  bool isHandleDragEndLine = true;
  bool isInit = false;
  engine::Vector3 dir;
  engine::Ref<engine::RectTransform> content;

  void Init();
  TUIListItem* GetTempItem(int index) const;
  void PushData(const script::LuaRef& data, float size, int prefabIndex);
  void InsertData(const script::LuaRef& data, float size, int index, int prefabIndex);
  void RemoveDataAt(int index);
  void UpdateItemSize(int index, float size);
  void Clear();
  void ScrollToBottom();
  void ScrollToTop();
  void ScrollTo(int index);
  void HandleDragEndLine();
  void Destroy();

  const std::vector<TUIListItemData>& Datas() const { return datas_; }
  const std::vector<std::vector<engine::Ref<TUIListItem>>>& Pools() const { return pools_; }

 protected:
  void Awake() override { Init(); }
  void Start() override;
  void Update() override;
  void OnDestroy() override { Destroy(); }

 private:
  bool Horizontal() const { return dir.x != 0.0f; }
  engine::Vector2 ListSize() const;
  float ScrollOffset() const;
  float Along(const engine::Vector2& v) const { return Horizontal() ? v.x : v.y; }
  engine::Vector2 Dir2() const { return {dir.x, dir.y}; }
  bool CheckTemplate(int prefabIndex, const char* who) const;
  TUIListItemData NewRow(const script::LuaRef& data, float size, int prefabIndex) const;
  void ResetAllPositions(int from);
  void SetContentSize(const engine::Vector2& size);
  void JudgeEdage();
  void DeadLines();
  void Render();
  TUIListItem* TakeItem(int prefabIndex);
  // Sets the content to `target`, clamps the end, and tweens from where it was when that moved it.
  void MoveContentTo(const engine::Vector3& target);
  engine::TweenHandle TweenContent(const engine::Vector3& from, const engine::Vector3& to);
  engine::TweenHandle TweenToStart();

  std::vector<TUIListItemData> datas_;
  std::vector<std::vector<engine::Ref<TUIListItem>>> pools_;
  bool reportedNoScroller_ = false;
};

}  // namespace Vantor::View
