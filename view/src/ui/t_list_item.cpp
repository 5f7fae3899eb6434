/*
 * Items of a scrolling list that pass their clicks back to the list holding them. Init stores the
 * list as a scroller reference and List casts it back, so both click handlers need Init to have
 * run and do nothing without a list. One handler calls the list's script callback, the other the
 * list's ChildSelect.
 */
#include "view/ui/t_list_item.h"

#include "engine/core/type_builder.h"
#include "script/call_reported.h"
#include "view/ui/t_list.h"

namespace Vantor::View {

void TListItem::Init(TList* list) { parent = engine::Ref<TScroller>(list); }

// Null when parent is empty or refers to a scroller that is not a TList.
TList* TListItem::List() const { return dynamic_cast<TList*>(parent.Get()); }

void TListItemClickable::ClickHandler() {
  TList* list = List();
  if (list && list->onClickFunc) script::CallReported(list->onClickFunc, this, id);
}

void TListItemSelectable::ClickHandler() {
  if (TList* list = List()) list->ChildSelect(id);
}

void RegisterTListItem() {
  engine::ClassBuilder<TListItem>("TListItem")
      .Base<ReferGameObjects>()
      .Field("id", &TListItem::id)
      .Method("Init", &TListItem::Init);
}

void RegisterTListItemClickable() {
  engine::ClassBuilder<TListItemClickable>("TListItemClickable")
      .Base<TListItem>()
      .Method("OnPointerClick", &TListItemClickable::OnPointerClick)
      .Method("ClickHandler", &TListItemClickable::ClickHandler);
}

void RegisterTListItemSelectable() {
  engine::ClassBuilder<TListItemSelectable>("TListItemSelectable")
      .Base<TListItemClickable>()
      .Field("isSelected", &TListItemSelectable::isSelected);
}

}  // namespace Vantor::View
