#pragma once
// engine::KeyCode: the keys the input area knows, numbered as scripts see them. Values outside
// [0, kKeyCodeCount) are refused by the input calls.

namespace engine {

inline constexpr int kKeyCodeCount = 512;

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  Menu = 319,
};

}  // namespace engine
