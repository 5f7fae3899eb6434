#pragma once
// Vantor::VuiExtend::ScrollRectTable: the rows of a script array shown in a scroll view's content with
// at most `pageSize` copies of one template item. Rows that leave the visible window hand their items
// to rows that enter it; scripts fill an item in onItemRender. One horizontal line of cells
// (columns 0) or a grid of `columns` cells growing down or up; columns below 0 keep the window still.
//
// Rows are 0-based inside and 1-based in every script call and table access. Renders are queued when
// items get rows and carried out after the frame's other work (LateUpdate), `renderPerFrames` a frame.
// Inserts and removals run the script snippets DataInsertStr / DataRemoveStr (compiled once in the
// main script state) and never re-render: the caller refreshes.
//
// Callbacks: onPreRender(item, row, entry or nil) when an item gets a row (without one the item is
// moved out of sight), onItemRender(item, row, entry), onItemDispose(item, position),
// onDataInsert(value, index, table), onDataRemove(data, index, table).
// Teardown (Destroy, or the component's destruction) disposes the items and releases the table and
// the callbacks.
// Thread: main thread only.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"
#include "script/lua_function.h"
#include "view/ui/scroll_rect_item.h"

namespace Vantor::VuiExtend {

class ScrollRectTable final : public engine::Component {
 public:
  enum class Direction { Down = 0, Up = 1 };

  static constexpr float kMoveSeconds = 0.4f;
  static constexpr float kOutOfSightX = -10000.0f;

  static std::string DataInsertStr;
  static std::string DataRemoveStr;

  Direction direction = Direction::Down;
  engine::Ref<engine::RectTransform> moveContainer;
  engine::Ref<ScrollRectItem> tileItem;
  engine::Ref<engine::SceneObject> emptyItem;
  script::LuaFunction onItemRender;
  script::LuaFunction onItemDispose;
  script::LuaFunction onPreRender;
  script::LuaFunction onDataRemove;
  script::LuaFunction onDataInsert;
  int pageSize = 5;
  float renderPerFrames = 1.0f;
  int columns = 0;
  engine::Vector2 padding{0.0f, 0.0f};
  engine::Vector3 tileSize{0.0f, 0.0f, 1.0f};

  const script::LuaTable& GetData() const { return data_; }
  void SetData(script::LuaTable table);
  int recordCount() const { return recordCount_; }
  int headIndex() const { return headIndex_; }
  int currFirstIndex() const { return currFirstIndex_; }
  engine::Rect itemRect() const { return itemRect_; }

  void Refresh(int begin, int end);
  void Refresh(ScrollRectItem* item);
  void MarkRefresh(int begin, int end);
  void ScrollTo(int index);
  void MoveTo(int index);
  int InsertData(const script::LuaRef& value, int index);
  int RemoveDataAt(int index);
  int RemoveChild(ScrollRectItem* item);
  int GetIndex(const ScrollRectItem* item) const;
  script::LuaTable GetDataFromIndex(int index) const;
  void Clear();
  void ItemsDispose();
  void Destroy();

  // The item objects in creation order and the row each shows (-1: free); for tests and tools.
  const std::vector<engine::Ref<ScrollRectItem>>& Items() const { return items_; }
  const std::vector<int>& ItemRows() const { return itemRows_; }
  std::size_t PendingRenders() const { return renderQueue_.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override { isNeedRefreshRect_ = true; }
  void Update() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override;
  void OnDestroy() override { Destroy(); }

 private:
  struct PendingRender {
    engine::Ref<ScrollRectItem> item;
    int row = -1;
  };

  void TakeDefaults();
  void ComputeCellSize();
  void CountRows();
  void SetRangeSymbol(int itemCount);
  void SetPosition(engine::RectTransform& rect, int row);
  void FollowScrollPosition();
  void MoveWindow(int head, bool force);
  void VisitRow(int row, int newHead, int oldHead, bool force);
  void PreRender(ScrollRectItem& item, int row);
  bool RenderOne();
  void RenderStep();
  engine::Vector2 ScrollTarget(int index) const;
  void EnsureSnippet(script::LuaFunction& slot, const std::string& code, const char* chunkName);
  void CallRemove(int row);
  script::LuaRef EntryOrNil(int row) const;
  engine::RectTransform* Content() const { return moveContainer.Get(); }

  script::LuaTable data_;
  int recordCount_ = 0;
  int headIndex_ = 0;
  int lastHeadIndex_ = 0;
  int currFirstIndex_ = 0;
  engine::Rect itemRect_;
  std::vector<engine::Ref<ScrollRectItem>> items_;
  std::vector<int> itemRows_;
  std::deque<PendingRender> renderQueue_;
  engine::Vector3 beginPosition_;
  engine::Vector3 currPosition_;
  engine::Vector3 dtmove_;
  bool started_ = false;
  bool isMarkRefresh_ = false;
  int markRefreshBegin_ = 0;
  int markRefreshEnd_ = -1;
  float renderframs_ = 0.0f;
  bool isNeedRefreshRect_ = false;
};

}  // namespace Vantor::VuiExtend
