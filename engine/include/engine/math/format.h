#pragma once
// Text forms of the math values for log lines and test failure messages: "(x, y, z)" with every
// component in shortest round-trip precision ("%.9g"); Color32 as "RGBA(r, g, b, a)".

#include <iosfwd>
#include <string>

namespace engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Color32;
struct Rect;
struct Ray;
struct Plane;
struct Bounds;

std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
std::string ToString(const Quaternion& q);
// Four rows, each "(a, b, c, d)", separated by "\n".
std::string ToString(const Matrix4x4& m);
std::string ToString(const Color& c);
std::string ToString(const Color32& c);
// "(x:.., y:.., width:.., height:..)".
std::string ToString(const Rect& r);
// "Origin: (...), Dir: (...)".
std::string ToString(const Ray& r);
// "(normal:(...), distance:..)".
std::string ToString(const Plane& p);
// "Center: (...), Extents: (...)".
std::string ToString(const Bounds& b);

std::ostream& operator<<(std::ostream& out, const Vector2& v);
std::ostream& operator<<(std::ostream& out, const Vector3& v);
std::ostream& operator<<(std::ostream& out, const Vector4& v);
std::ostream& operator<<(std::ostream& out, const Quaternion& q);
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);
std::ostream& operator<<(std::ostream& out, const Color& c);
std::ostream& operator<<(std::ostream& out, const Color32& c);
std::ostream& operator<<(std::ostream& out, const Rect& r);
std::ostream& operator<<(std::ostream& out, const Ray& r);
std::ostream& operator<<(std::ostream& out, const Plane& p);
std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace engine
