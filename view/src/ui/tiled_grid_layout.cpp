/*
 * Arranges the active RectTransform children in lines of lineCount items and can resize its own
 * rect to fit them. The two CalculateLayoutInput methods each test direction, so Reposition can
 * call both and still get at most one pass. LayOutLines places the children and derives newWidth
 * and newHeight, which FitOwnSize then applies. A pass is written in terms of "across" and
 * "within" axes, so the same code serves rows and columns.
 */
#include "view/ui/tiled_grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

namespace {

using engine::RectTransform;
using Axis = RectTransform::Axis;
using Edge = RectTransform::Edge;

float SizeAlong(const RectTransform& rect, Axis axis) {
  const engine::Rect r = rect.GetRect();
  return axis == Axis::Horizontal ? r.width : r.height;
}

float LocalAlong(const RectTransform& rect, Axis axis) {
  const engine::Vector3& p = rect.GetLocalPosition();
  return axis == Axis::Horizontal ? p.x : p.y;
}

void SetLocalAlong(RectTransform& rect, Axis axis, float value) {
  engine::Vector3 p = rect.GetLocalPosition();
  (axis == Axis::Horizontal ? p.x : p.y) = value;
  rect.SetLocalPosition(p);
}

// The two axes of one pass: lines follow each other along `across`; a line's items follow each other
// along `within`.
struct PassAxes {
  Axis across;
  Axis within;
  Edge acrossEdge;
  Edge withinEdge;
  float acrossStart, acrossEnd, withinStart, withinEnd;  // paddings
  float acrossGap, withinGap;                            // offsets
};

// For columns, lines advance from the left and items run down from the top; for rows it is the
// reverse. Either way offset.x is the horizontal gap and offset.y the vertical one.
PassAxes AxesFor(bool columns, const TiledPadding& pad, const engine::Vector2& offset) {
  const auto f = [](int v) { return static_cast<float>(v); };
  if (columns) {
    // The values fill PassAxes by position, so their order must follow the field order; two
    // swapped floats would still compile.
    return {Axis::Horizontal, Axis::Vertical, Edge::Left, Edge::Top, f(pad.left), f(pad.right), f(pad.top), f(pad.bottom),
            offset.x, offset.y};
  }
  return {Axis::Vertical, Axis::Horizontal, Edge::Top, Edge::Left, f(pad.top), f(pad.bottom), f(pad.left), f(pad.right),
          offset.y, offset.x};
}

}  // namespace

void TiledGridLayOut::Awake() {
  if (lineCount <= 0) lineCount = 1;
}

void TiledGridLayOut::Reposition() {
  CalculateLayoutInputHorizontal();
  CalculateLayoutInputVertical();
}

// Horizontal names the way the lines advance, so the lines themselves are columns.
void TiledGridLayOut::CalculateLayoutInputHorizontal() {
  if (direction == TileDirection::Horizontal) LayOutLines(true);
}

void TiledGridLayOut::CalculateLayoutInputVertical() {
  if (direction == TileDirection::Vertical) LayOutLines(false);
}

void TiledGridLayOut::LayOutLines(bool columns) {
  const PassAxes a = AxesFor(columns, padding, offset);
  // Content loading may set the count after Awake; a line always holds at least one item.
  const std::size_t perLine = static_cast<std::size_t>(std::max(lineCount, 1));
  float acrossPos = a.acrossStart;
  float longestLine = 0.0f;

  std::vector<RectTransform*> line;
  // The item of the current line that is largest across it; on a tie the earlier one stays. Its
  // size sets the thickness of the line.
  RectTransform* reference = nullptr;
  const auto closeLine = [&] {
    if (line.empty()) return;
    const float referenceSize = SizeAlong(*reference, a.across);
    // Placed before the loop because bKeepLine copies the local position that results from this
    // call.
    reference->SetInsetAndSizeFromParentEdge(a.acrossEdge, acrossPos, referenceSize);
    const float referenceLocal = LocalAlong(*reference, a.across);
    float withinPos = a.withinStart;
    for (RectTransform* item : line) {
      const float itemSize = SizeAlong(*item, a.within);
      item->SetInsetAndSizeFromParentEdge(a.withinEdge, withinPos, itemSize);
      // With bKeepLine all items share the reference's local coordinate across the line; otherwise
      // each has its near edge at acrossPos.
      if (bKeepLine) {
        SetLocalAlong(*item, a.across, referenceLocal);
      } else {
        item->SetInsetAndSizeFromParentEdge(a.acrossEdge, acrossPos, SizeAlong(*item, a.across));
      }
      withinPos += itemSize + a.withinGap;
    }
    // withinPos still includes a gap after the last item, which is taken off here. With paddings
    // of 5, a gap of 10 and three items of 100 it ends at 335, and the line measures 335 + 5 - 10
    // = 330.
    longestLine = std::max(longestLine, withinPos + a.withinEnd - a.withinGap);
    acrossPos += referenceSize + a.acrossGap;
    line.clear();
    reference = nullptr;
  };

  for (engine::Transform* child : GetTransform()->Children()) {
    RectTransform* rect = RectTransform::As(child);
    // Inactive children and those without a RectTransform take up no place in a line.
    if (!rect || !rect->GetSceneObject()->ActiveSelf()) continue;
    line.push_back(rect);
    if (!reference || SizeAlong(*rect, a.across) > SizeAlong(*reference, a.across)) reference = rect;
    if (line.size() == perLine) closeLine();
  }
  // Places a last line that is not full: 7 children with lineCount 3 give lines of 3, 3 and 1.
  // When the last line was full, closeLine finds nothing and returns.
  closeLine();

  // Drops the gap added after the last line, as closeLine does for the last item.
  const float acrossTotal = acrossPos + a.acrossEnd - a.acrossGap;
  newWidth = columns ? acrossTotal : longestLine;
  newHeight = columns ? longestLine : acrossTotal;
  FitOwnSize();
}

// The own size and the preferred size change just on the axes whose bSetWithChild flag is on;
// newWidth and newHeight are updated by the pass regardless.
void TiledGridLayOut::FitOwnSize() {
  RectTransform* own = RectTransform::Of(this);
  if (!own) return;
  const auto fitWidth = [&] {
    if (!bSetWithChildWidth) return;
    own->SetSizeWithCurrentAnchors(Axis::Horizontal, newWidth);
    preferredWidth = newWidth;
  };
  const auto fitHeight = [&] {
    if (!bSetWithChildHeight) return;
    own->SetSizeWithCurrentAnchors(Axis::Vertical, newHeight);
    preferredHeight = newHeight;
  };
  // The pass's own axis first, as the layout expects.
  if (direction == TileDirection::Horizontal) {
    fitWidth();
    fitHeight();
  } else {
    fitHeight();
    fitWidth();
  }
}

void RegisterTiledGridLayOut() {
  using T = TiledGridLayOut;
  engine::ClassBuilder<T>("TiledGridLayOut")
      .Base<engine::Component>()
      .ContentField("direction", &T::direction)
      .ContentField("lineCount", &T::lineCount)
      .ContentField("offset", &T::offset)
      .ContentField("bKeepLine", &T::bKeepLine)
      .ContentField("bSetWithChildWidth", &T::bSetWithChildWidth)
      .ContentField("bSetWithChildHeight", &T::bSetWithChildHeight)
      .ContentField("minWidth", &T::minWidth)
      .ContentField("minHeight", &T::minHeight)
      .ContentField("preferredWidth", &T::preferredWidth)
      .ContentField("preferredHeight", &T::preferredHeight)
      .ContentField("flexibleWidth", &T::flexibleWidth)
      .ContentField("flexibleHeight", &T::flexibleHeight)
      .ContentField("layoutPriority", &T::layoutPriority);
}

}  // namespace Vantor::View
