// The layout passes over one root's subtree: calculations children first, control parents first.

#include "ui/layout_passes.h"

#include <exception>
#include <string>

#include "core/hook_call.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine::detail {

namespace {

using Axis = RectTransform::Axis;

template <class Call>
void Guarded(const Component& component, const char* what, Call&& call) {
  try {
    call();
  } catch (...) {
    Log::Error(std::string("Exception in ") + what + " of " + DescribeComponent(&component) + ": " +
               DescribeException(std::current_exception()));
  }
}

// By index, re-reading the count: a layout call may add or remove children.
template <class Visit>
void ForEachChildRect(const RectTransform& rect, Visit&& visit) {
  for (std::size_t i = 0; i < rect.ChildCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i)); child && child->IsAlive()) visit(*child);
}

void Calculate(ILayoutElement& element, Axis axis) {
  if (axis == Axis::Horizontal)
    element.CalculateLayoutInputHorizontal();
  else
    element.CalculateLayoutInputVertical();
}

void Control(ILayoutController& controller, Axis axis) {
  if (axis == Axis::Horizontal)
    controller.SetLayoutHorizontal();
  else
    controller.SetLayoutVertical();
}

void CalculatePass(RectTransform& rect, Axis axis, LayoutScratch& scratch) {
  const SceneObject& object = *rect.GetSceneObject();
  auto& elements = scratch.elements;
  const std::size_t first = elements.size();
  CollectActive(object, elements);
  if (elements.size() == first && !HasActive<ILayoutGroup>(object)) return;
  // Children first: a group's answers are made from its children's.
  ForEachChildRect(rect, [&](RectTransform& child) { CalculatePass(child, axis, scratch); });
  const char* what = axis == Axis::Horizontal ? "CalculateLayoutInputHorizontal" : "CalculateLayoutInputVertical";
  for (std::size_t i = first; i < elements.size(); ++i) {
    const LayoutPart<ILayoutElement> found = elements[i];
    if (StillActive(*found.component)) Guarded(*found.component, what, [&] { Calculate(*found.part, axis); });
  }
  elements.resize(first);
}

void ControlPass(RectTransform& rect, Axis axis, LayoutScratch& scratch) {
  auto& controllers = scratch.controllers;
  const std::size_t first = controllers.size();
  CollectActive(*rect.GetSceneObject(), controllers);
  if (controllers.size() == first) return;
  const char* what = axis == Axis::Horizontal ? "SetLayoutHorizontal" : "SetLayoutVertical";
  // Self controllers first: they size this rectangle, which the groups then share out to the children.
  for (const bool selfControllers : {true, false}) {
    for (std::size_t i = first; i < controllers.size(); ++i) {
      const LayoutPart<ILayoutController> found = controllers[i];
      if ((dynamic_cast<ILayoutSelfController*>(found.part) != nullptr) != selfControllers) continue;
      if (StillActive(*found.component)) Guarded(*found.component, what, [&] { Control(*found.part, axis); });
    }
  }
  controllers.resize(first);
  // Parents first: a child's size is made from its parent's.
  ForEachChildRect(rect, [&](RectTransform& child) { ControlPass(child, axis, scratch); });
}

}  // namespace

void RunLayoutPasses(RectTransform& root, LayoutScratch& scratch) {
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    if (!root.IsAlive()) return;
    CalculatePass(root, axis, scratch);
    if (!root.IsAlive()) return;
    ControlPass(root, axis, scratch);
  }
}

}  // namespace engine::detail
