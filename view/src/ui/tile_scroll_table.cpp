/*
 * Builds a two-level list from a script table: a TileScrollItem for each group and, while a tile
 * is expanded, one detail row per entry of the group. SetData reuses or instantiates tiles and
 * calls Init; an expanded tile then calls back into RefreshItem, which creates missing rows and
 * has the script fill them. A title click toggles its tile and reports to TitleClick, which may
 * fold the others. Script callbacks run in the middle of these passes, so objects are held through
 * engine::Ref and checked again afterwards. Groups and rows count from 1, the lists behind them
 * from 0.
 */
#include "view/ui/tile_scroll_table.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_frame.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "foundation/scripting/tgui_utils.h"
#include "script/call_reported.h"
#include "script_table_rows.h"

namespace Vantor::View {

using engine::RectTransform;
using VuiExtend::ScrollRectItem;

namespace {

// Removes the whole scene object that carries the component, not just the component.
void DestroyNow(engine::Component& component) {
  component.GetSceneObject()->GetWorld().DestroyImmediate(component.GetSceneObject());
}

}  // namespace

// ---- TileScrollItem ----

TileScrollTable* TileScrollItem::tileSt() const { return dynamic_cast<TileScrollTable*>(tileSt_.Get()); }
// Held as a plain engine::Component reference, which is why tileSt() casts it back; that cast
// gives null when no table is set.
void TileScrollItem::SetTileSt(TileScrollTable* table) { tileSt_ = engine::Ref<engine::Component>(table); }

// A collapsed tile just records its count here; its rows are built by OnTileClick once it is
// opened.
void TileScrollItem::Init(TileScrollTable* table, int groupIndex, int count) {
  SetTileSt(table);
  index = groupIndex;
  dataCount = count;
  if (isActive) RefreshAllItems();
  if (RectTransform* area = content.Get()) area->GetSceneObject()->SetActive(isActive);
}

void TileScrollItem::SetItemActive(bool active) {
  isActive = active;
  if (RectTransform* area = content.Get()) area->GetSceneObject()->SetActive(active);
}

// Null and already held items are ignored. The new item becomes the last sibling and the last list
// entry, so the order on screen follows itemList.
void TileScrollItem::AddItem(ScrollRectItem* item) {
  if (!item) return;
  const auto held = std::find_if(itemList.begin(), itemList.end(), [item](const auto& ref) { return ref.Get() == item; });
  if (held != itemList.end()) return;
  if (RectTransform* area = content.Get()) {
    item->GetTransform()->SetParent(area, false);
    item->GetTransform()->SetAsLastSibling();
  }
  itemList.emplace_back(item);
}

// Row p uses itemList[p - 1]; when there is none, the null makes RefreshItem instantiate a row and
// append it through AddItem. With 2 rows held and dataCount 5, rows 1 and 2 are reused and 3 to 5
// are created. With dataCount 1, the second row is destroyed and the list shrinks to 1.
void TileScrollItem::RefreshAllItems() {
  TileScrollTable* table = tileSt();
  if (!table) return;
  // RefreshItem runs a script callback that may destroy this tile, so the loop and the cleanup
  // after it go on only while the reference holds.
  engine::Ref<TileScrollItem> self(this);
  for (int p = 1; p <= dataCount && self; ++p) {
    ScrollRectItem* item = static_cast<std::size_t>(p - 1) < itemList.size() ? itemList[static_cast<std::size_t>(p - 1)].Get() : nullptr;
    table->RefreshItem(this, item, index, p);
  }
  if (!self) return;
  // dataCount can be written from script; a negative value would turn into a huge size without the
  // clamp.
  const std::size_t keep = static_cast<std::size_t>(std::max(dataCount, 0));
  for (std::size_t k = keep; k < itemList.size(); ++k)
    if (ScrollRectItem* item = itemList[k].Get()) item->GetSceneObject()->GetWorld().Destroy(item->GetSceneObject());
  if (itemList.size() > keep) itemList.resize(keep);
}

// A count of 0 skips the refresh loop and leaves only its cleanup, which destroys all rows. It
// needs the table to be set, because RefreshAllItems returns early without one.
void TileScrollItem::Reset() {
  dataCount = 0;
  RefreshAllItems();
}

// Toggles first, so the titleState callback already sees the new state. That callback may also
// fold or destroy this tile, so both are checked before the rows are refreshed.
void TileScrollItem::OnTileClick() {
  SetItemActive(!isActive);
  engine::Ref<TileScrollItem> self(this);
  if (TileScrollTable* table = tileSt()) table->TitleClick(this);
  if (self && isActive) RefreshAllItems();
}

// Makes the title bar toggle the tile, adding a Button if the bar has none. Clearing the listeners
// first means a second call does not leave two handlers that would toggle the tile twice per
// click.
void TileScrollItem::Check() {
  if (isDisableClick) return;
  RectTransform* title = titleInfo.Get();
  if (!title) {
    engine::Log::Warning("你需要为TileScrollItem" + GetName() + "的顶部按钮指定一个RectTransform");
    return;
  }
  engine::SceneObject* bar = title->GetSceneObject();
  engine::Button* button = bar->GetComponent<engine::Button>();
  if (!button) button = bar->AddComponent<engine::Button>();
  if (button) {
    button->GetOnClick()->RemoveAllListeners();
    engine::Ref<TileScrollItem> self(this);
    button->GetOnClick()->AddListener([self] {
      if (TileScrollItem* tile = self.Get()) tile->OnTileClick();
    });
  }
  RectTransform* area = content.Get();
  if (!area) {
    engine::Log::Warning("你需要为TileScrollItem" + GetName() + "的展开信息界面指定一个RectTransform");
    return;
  }
  area->GetSceneObject()->SetActive(isActive);
  // An expanded content area is given the width of the title bar.
  if (isActive) area->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, title->GetRect().width);
}

void Destroy_TileScrollItem(TileScrollItem& tile) {
  if (tile.isDestroyed || tile.monos.empty()) return;
  // Taken out first: an entry whose teardown reaches back here finds nothing left to walk.
  std::vector<engine::Ref<engine::Object>> monos = std::move(tile.monos);
  tile.monos.clear();
  tile.refers.clear();
  tile.data.Release();
  for (const auto& entry : monos) TGUIUtils::Destroy_Object(entry.Get());
}

// Tears down the tile's own references first, then each row. The rows are moved to a local list,
// so teardown code that touches itemList cannot disturb the loop.
void TileScrollItem::Destroy() {
  Destroy_TileScrollItem(*this);
  std::vector<engine::Ref<ScrollRectItem>> details = std::move(itemList);
  itemList.clear();
  for (const auto& ref : details) {
    if (ScrollRectItem* item = ref.Get()) {
      // The row's own cleanup has to run while its scene object still exists.
      VuiExtend::Destroy_ScrollRectItem(*item);
      DestroyNow(*item);
    }
  }
  tileSt_ = {};
}

// ---- TileScrollTable ----

void TileScrollTable::SetData(script::LuaTable table) {
  data_ = std::move(table);
  const int groups = ScriptTableLength(data_);
  engine::Ref<TileScrollTable> self(this);
  // With 3 tiles held and 5 groups that are all tables, tiles 1 to 3 are reused and two more are
  // instantiated from tilePrefab. Without a prefab, groups beyond the held tiles are left out.
  for (int i = 1; i <= groups && self; ++i) {
    script::LuaTable group;
    try {
      group = ScriptTableEntryAsTable(data_, i, "TileScrollTable.data");
    } catch (const engine::BindingError&) {
      continue;  // not a table: skipped when building
    }
    if (!group) continue;
    TileScrollItem* tile = nullptr;
    if (static_cast<std::size_t>(i - 1) < tsItemList.size()) {
      tile = tsItemList[static_cast<std::size_t>(i - 1)].Get();
    } else if (TileScrollItem* prefab = tilePrefab.Get()) {
      engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(prefab->GetSceneObject(), GetTransform(), false);
      if (copy) {
        copy->SetActive(true);
        copy->GetTransform()->SetAsLastSibling();
        tile = copy->GetComponent<TileScrollItem>();
        tsItemList.emplace_back(tile);
      }
    }
    if (!tile) continue;
    // Runs before Init, so a change the callback makes to isActive decides whether Init builds the
    // rows.
    if (titleInit) script::CallReported(titleInit, i, tile);
    // The callback may have destroyed the table or this tile.
    if (self && tile->IsAlive()) tile->Init(this, i, ScriptTableLength(group));
  }
  if (!self) return;
  // Surplus tiles are hidden and stay in the list: with 2 groups and 3 tiles, the third is
  // deactivated.
  for (std::size_t k = static_cast<std::size_t>(std::max(groups, 0)); k < tsItemList.size(); ++k)
    if (TileScrollItem* tile = tsItemList[k].Get()) tile->GetSceneObject()->SetActive(false);
}

// A null item means that the row does not exist yet. It is then instantiated under the parent's
// content, or under the tile itself when no content is assigned, and registered with AddItem so
// that the next refresh finds it.
void TileScrollTable::RefreshItem(TileScrollItem* parent, ScrollRectItem* item, int group, int pos) {
  if (!parent) return;
  if (!item) {
    ScrollRectItem* prefab = detailPrefab.Get();
    if (!prefab) {
      engine::Log::Warning("没有设置展开后详细信息的预制体，数据不刷新");
      return;
    }
    RectTransform* area = parent->content.Get();
    engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(
        prefab->GetSceneObject(), area ? static_cast<engine::Transform*>(area) : parent->GetTransform(), false);
    if (!copy) return;
    copy->SetActive(true);
    item = copy->GetComponent<ScrollRectItem>();
    parent->AddItem(item);
  }
  // A group that is not a table is the script's error, reported with the group's number.
  const script::LuaTable entries = ScriptTableEntryAsTable(data_, group, "TileScrollTable.RefreshItem");
  if (updateItem) script::CallReported(updateItem, item, ScriptTableEntry(entries, pos));
}

// With canMutliOn several tiles may stay open and just the clicked one is reported. Otherwise the
// other tiles are folded and every tile is reported.
void TileScrollTable::TitleClick(TileScrollItem* tile) {
  if (!titleState) return;
  if (canMutliOn) {
    script::CallReported(titleState, tile);
    return;
  }
  // A snapshot: a callback may change the list.
  const std::vector<engine::Ref<TileScrollItem>> tiles = tsItemList;
  for (const auto& other : tiles)
    if (TileScrollItem* each = other.Get(); each && each != tile) each->SetItemActive(false);
  // A separate loop, so that the folding is finished before the first callback looks at any tile.
  for (const auto& other : tiles)
    if (TileScrollItem* each = other.Get()) script::CallReported(titleState, each);
}

void TileScrollTable::Reset() {
  for (const auto& ref : tsItemList)
    if (TileScrollItem* tile = ref.Get()) tile->Reset();
  tsItemList.clear();
}

void TileScrollTable::RepositionNow() {
  if (TiledGridLayOut* layout = tgo.Get()) layout->Reposition();
}

void TileScrollTable::Start() {
  CheckLayout(*GetSceneObject());
  for (const auto& ref : tsItemList)
    if (TileScrollItem* tile = ref.Get()) CheckLayout(*tile->GetSceneObject());
}

// Points tgo at the object's TiledGridLayOut, so it refers to the layout from the latest call. A
// layout that already exists keeps its settings; only an added one gets the 5 unit gaps and
// padding.
void TileScrollTable::CheckLayout(engine::SceneObject& object) {
  if (auto* layout = object.GetComponent<TiledGridLayOut>()) {
    tgo = engine::Ref<TiledGridLayOut>(layout);
    return;
  }
  engine::Log::Warning(object.GetName() + "没有设置自动排列和高度自动计算的组件,已自动添加TiledGridLayOut");
  engine::Log::Warning("，并将边距和间距设置为5，如果要自己控制距离，则自己添加TiledGridLayOut组件！");
  auto* layout = object.AddComponent<TiledGridLayOut>();
  if (!layout) return;
  layout->offset = {5.0f, 5.0f};
  layout->padding = TiledPadding{5, 5, 5, 5};
  tgo = engine::Ref<TiledGridLayOut>(layout);
}

// Each tile destroys its rows before its own object goes. The script references are released after
// the last tile.
void TileScrollTable::Destroy() {
  std::vector<engine::Ref<TileScrollItem>> tiles = std::move(tsItemList);
  tsItemList.clear();
  for (const auto& ref : tiles) {
    if (TileScrollItem* tile = ref.Get()) {
      tile->Destroy();
      DestroyNow(*tile);
    }
  }
  data_.Release();
  updateItem.Release();
  titleState.Release();
  titleInit.Release();
}

namespace {
// Gives the member function the free-function form that SlotFor takes as its template argument.
void DestroyTileTable(TileScrollTable& table) { table.Destroy(); }
}  // namespace

void RegisterTileScrollItem() {
  using T = TileScrollItem;
  // Fields are written directly: setting isActive from script does not show or hide the content,
  // whereas SetItemActive does both.
  engine::ClassBuilder<T>("TileScrollItem")
      .Base<engine::Component>()
      .Method("SetItemActive", &T::SetItemActive)
      .Method("AddItem", &T::AddItem)
      .Method("Init", &T::Init)
      .Method("Reset", &T::Reset)
      .Method("Destroy", &T::Destroy)
      .Field("isActive", &T::isActive)
      .Field("refers", &T::refers)
      .Field("monos", &T::monos)
      .Field("titleInfo", &T::titleInfo)
      .Field("content", &T::content)
      .Field("isDisableClick", &T::isDisableClick)
      .Property("tileSt", &T::tileSt, &T::SetTileSt)
      .Field("dataCount", &T::dataCount)
      .Field("data", &T::data)
      .Field("isDestroyed", &T::isDestroyed);
  TGUIUtils::SetSlot(14, &TGUIUtils::SlotFor<T, &Destroy_TileScrollItem>);
}

void RegisterTileScrollTable() {
  using T = TileScrollTable;
  // Assigning data runs SetData and builds the tiles at once, so tilePrefab, detailPrefab and the
  // callbacks have to be set before it.
  engine::ClassBuilder<T>("TileScrollTable")
      .Base<engine::Component>()
      .Method("RefreshItem", &T::RefreshItem)
      .Method("TitleClick", &T::TitleClick)
      .Method("Reset", &T::Reset)
      .Method("RepositionNow", &T::RepositionNow)
      .Method("Destroy", &T::Destroy)
      .Field("tilePrefab", &T::tilePrefab)
      .Field("detailPrefab", &T::detailPrefab)
      .Field("canMutliOn", &T::canMutliOn)
      .Field("updateItem", &T::updateItem)
      .Field("titleState", &T::titleState)
      .Field("titleInit", &T::titleInit)
      .Property("data", &T::GetData, &T::SetData);
  TGUIUtils::SetSlot(8, &TGUIUtils::SlotFor<T, &DestroyTileTable>);
}

}  // namespace Vantor::View
