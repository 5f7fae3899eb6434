#pragma once
// The web view's insets: where the native view sits on the screen, in whole pixels, so that it covers a
// UI panel.
//
//   top    = |H / refHeight * (root.yMax - own.yMax)|    bottom = |H / refHeight * (root.yMin - own.yMin)|
//   left   = |W / refWidth  * (root.xMin - own.xMin)|    right  = |W / refWidth  * (root.xMax - own.xMax)|
//
// root is the UI root's rectangle, own the panel's (its y moved by its anchored position's y), W and H
// the screen size in pixels, refWidth and refHeight the UI size the screen stands for. Each value is
// truncated toward zero. A reference size of 0 (or one that is not finite) has no scale: that axis's
// insets are 0 and `scaled` says which axes had one.

#include "engine/math/rect.h"

namespace Vantor::Platform {

struct WebViewInsets {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  bool horizontalScaled = true;
  bool verticalScaled = true;
  bool operator==(const WebViewInsets& o) const {
    return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
  }
};

WebViewInsets ComputeWebViewInsets(const engine::Rect& root, const engine::Rect& own, float refWidth, float refHeight,
                                   int screenWidth, int screenHeight);

}  // namespace Vantor::Platform
