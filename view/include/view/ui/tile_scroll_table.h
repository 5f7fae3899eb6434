#pragma once
// TileScrollTable: an accordion. Setting `data` (a 1-based table of groups, each a 1-based table of
// entries) binds one title tile (a TileScrollItem, copied from `tilePrefab`) to each group; a click
// on a tile's title expands it, filling one detail item (a ScrollRectItem copied from `detailPrefab`)
// per entry of its group under the tile's `content`, and collapses it again. Without `canMutliOn`
// expanding one tile collapses the others. The table and each tile are laid out by a TiledGridLayOut
// (added with margins and spacing of 5, and a warning, where missing).
//
// Callbacks: titleInit(group, tile) when a tile is bound, updateItem(detail, entry) when a detail is
// filled, titleState(tile) after a title click (each tile in turn when only one may be open).
// Groups are 1-based in every script call. Kept as the component has it: reused tiles are not
// re-activated, and an entry that is not a table is skipped when building and is a script error when
// its details are refreshed.
// Teardown (Destroy, the UI teardown, the component's destruction): every tile's teardown and an
// immediate destroy of its object, then the table and the three callbacks are let go.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "script/lua_function.h"
#include "view/ui/scroll_rect_item.h"
#include "view/ui/tiled_grid_layout.h"

namespace Vantor::View {

class TileScrollTable;

// One title tile: its references for the scripts, its title bar and detail area, its detail items,
// its group (`index`, 1-based) and the number of entries it shows. Its teardown hands its references
// and its details to the UI teardown and destroys the details at once.
class TileScrollItem final : public engine::Component {
 public:
  bool isActive = false;
  std::vector<engine::Ref<engine::SceneObject>> refers;
  std::vector<engine::Ref<engine::Object>> monos;
  engine::Ref<engine::RectTransform> titleInfo;
  engine::Ref<engine::RectTransform> content;
  bool isDisableClick = false;
  std::vector<engine::Ref<VuiExtend::ScrollRectItem>> itemList;
  int index = 0;
  int dataCount = 0;
  script::LuaRef data;
  bool isDestroyed = false;

  // The owning table (held as a component: the table's class is not complete here).
  TileScrollTable* tileSt() const;
  void SetTileSt(TileScrollTable* table);

  void Init(TileScrollTable* table, int groupIndex, int count);
  void SetItemActive(bool active);
  void AddItem(VuiExtend::ScrollRectItem* item);
  void Reset();
  void RefreshAllItems();
  void OnTileClick();
  void Destroy();

 protected:
  void Start() override { Check(); }
  void OnDestroy() override { Destroy(); }

 private:
  void Check();

  engine::Ref<engine::Component> tileSt_;
};

class TileScrollTable final : public engine::Component {
 public:
  engine::Ref<TileScrollItem> tilePrefab;
  engine::Ref<VuiExtend::ScrollRectItem> detailPrefab;
  bool canMutliOn = true;
  std::vector<engine::Ref<TileScrollItem>> tsItemList;
  engine::Ref<TiledGridLayOut> tgo;
  script::LuaFunction updateItem;
  script::LuaFunction titleState;
  script::LuaFunction titleInit;

  const script::LuaTable& GetData() const { return data_; }
  void SetData(script::LuaTable table);

  // Fills detail `item` (made from detailPrefab when null) of `parent` with entry `pos` of group
  // `group` (both 1-based).
  void RefreshItem(TileScrollItem* parent, VuiExtend::ScrollRectItem* item, int group, int pos);
  void TitleClick(TileScrollItem* tile);
  void Reset();
  void RepositionNow();
  void Destroy();

 protected:
  void Start() override;
  void OnDestroy() override { Destroy(); }

 private:
  void CheckLayout(engine::SceneObject& object);

  script::LuaTable data_;
};

// The UI teardown of one tile (TGUIUtils slot 14): skipped when marked destroyed or without entries.
void Destroy_TileScrollItem(TileScrollItem& tile);

}  // namespace Vantor::View
