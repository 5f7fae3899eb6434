/*
 * Turns the gap between a panel's rectangle and the UI root's into whole screen-pixel margins,
 * scaling each axis by screen size over reference size.
 */
#include "platform/web_view_layout.h"

#include <cmath>
#include <limits>

namespace Vantor::Platform {

namespace {

// Truncates toward zero and takes the magnitude; values beyond int (or not numbers) are held in range.
int Inset(double value) {
  // NaN fails both comparisons and gives 0; either infinity gives the largest int.
  if (!std::isfinite(value)) return value > 0 || value < 0 ? std::numeric_limits<int>::max() : 0;
  const double magnitude = std::fabs(std::trunc(value));
  // Converting a double beyond int's range is undefined, so it is capped before the cast.
  if (magnitude >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(magnitude);
}

bool UsableReference(float size) { return std::isfinite(size) && size != 0.0f; }

}  // namespace

WebViewInsets ComputeWebViewInsets(const engine::Rect& root, const engine::Rect& own, float refWidth, float refHeight,
                                   int screenWidth, int screenHeight) {
  WebViewInsets insets;
  insets.verticalScaled = UsableReference(refHeight);
  insets.horizontalScaled = UsableReference(refWidth);
  if (insets.verticalScaled) {
    const double scale = static_cast<double>(screenHeight) / refHeight;
    // With a 1920 screen and a 960 reference the scale is 2: root top 480 and panel top 430 give
    // 100. At the bottom, -480 and -400 give -160, which Inset turns into 160.
    insets.top = Inset(scale * (root.yMax() - own.yMax()));
    insets.bottom = Inset(scale * (root.yMin() - own.yMin()));
  }
  if (insets.horizontalScaled) {
    const double scale = static_cast<double>(screenWidth) / refWidth;
    insets.left = Inset(scale * (root.xMin() - own.xMin()));
    insets.right = Inset(scale * (root.xMax() - own.xMax()));
  }
  return insets;
}

}  // namespace Vantor::Platform
