#pragma once
// VectorUtils and TMathf: conversions between the 3D world and its ground plane, 2D rotations, a chance
// roll and the natural-order text compare (global namespace, static). Main thread (GetChance draws
// from the main thread's random source); the rest on any thread.

#include <string_view>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class VectorUtils {
 public:
  VectorUtils() = delete;

  // (v.x, v.z).
  static engine::Vector2 Vector3To2D(const engine::Vector3& v) { return {v.x, v.z}; }
  // (v.x, 0, v.y).
  static engine::Vector3 Vector2To3D(const engine::Vector2& v) { return {v.x, 0.0f, v.y}; }
  // Counter-clockwise by rad radians.
  static engine::Vector2 RotateVector2ByRad(const engine::Vector2& v, float rad);
  // Counter-clockwise by deg degrees (deg × 0.017453292).
  static engine::Vector2 RotateVector2ByDeg(const engine::Vector2& v, float deg);
};

class TMathf {
 public:
  TMathf() = delete;

  // True when c >= a uniform random float in [0, 1]: always for c >= 1, never for c < 0.
  static bool GetChance(float c);
  // Same, drawing the float from random01 (a value in [0, 1]).
  static bool GetChance(float c, float random01) { return c >= random01; }
  // (v3.x, v3.z) and (v2.x, 0, v2.y).
  static engine::Vector2 V3t2(const engine::Vector3& v3) { return {v3.x, v3.z}; }
  static engine::Vector3 V2t3(const engine::Vector2& v2) { return {v2.x, 0.0f, v2.y}; }

  // Natural order, -1, 0 or 1: texts compare as ASCII (each UTF-16 unit outside ASCII as '?'), byte
  // by byte, except that digit runs compare by their numeric value (any length; leading zeros do not
  // count), so 'a2' < 'a10'. After a run of equal value each text moves past its own run. When one
  // text runs out first it is the smaller; when both run out together the longer text is the greater.
  static int StringComper(std::string_view str1, std::string_view str2);
};
