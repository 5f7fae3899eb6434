/*
 * Builds a flat ribbon mesh along a quadratic Bezier curve and then animates it through a shader
 * value. Awake reads the three points, creates the mesh and gives it to the mesh filter. OnEnable
 * resets the shader's delta to 0 and starts ArrowAnimation, which raises it to 1 after a delay. A
 * missing point, filter, renderer or material throws an error naming the object.
 */
#include "view/render/chapter_arrow.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "exported_classes.h"
#include "view/render/shader_name_id_cache.h"
#include "view/render/shader_refresh.h"

namespace Vantor::View {

namespace {

// Must not return: its callers dereference the checked pointer straight after the call.
[[noreturn]] void Missing(const engine::Component& arrow, const char* what) {
  throw std::runtime_error("ChapterArrow on '" + arrow.GetSceneObject()->GetName() + "' has no " + what);
}

const engine::Vector3& LocalOf(const ChapterArrow& arrow, const engine::Ref<engine::Transform>& t, const char* what) {
  if (!t) Missing(arrow, what);
  return t->GetLocalPosition();
}

}  // namespace

// The three weights add up to 1 for any t. At t = 0.5 they are 0.25, 0.5 and 0.25, so p2 pulls the
// curve without lying on it in general.
engine::Vector3 ChapterArrow::GetBezierPoint(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
                                             float t) {
  const float u = 1.0f - t;
  return p1 * (u * u) + p2 * (2.0f * t * u) + p3 * (t * t);
}

// Fills bps with count + 1 points and returns the summed straight distances between them. A count
// of 4 samples t at 0, 0.25, 0.5, 0.75 and 1. The count is a divisor and must be at least 1.
float ChapterArrow::GetBeziers(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3, int count,
                               std::vector<engine::Vector3>& bps) {
  bps.clear();
  float length = 0.0f;
  for (int i = 0; i <= count; ++i) {
    bps.push_back(GetBezierPoint(p1, p2, p3, static_cast<float>(i) / static_cast<float>(count)));
    if (i > 0) length += engine::Vector3::Distance(bps[i - 1], bps[i]);
  }
  return length;
}

// Steps sideways in the XY plane. For a direction of (1, 0, 0) the cross product is (0, -1, 0), so
// a positive offset moves towards negative y; swapping cur and prev in the direction flips the
// side.
engine::Vector3 ChapterArrow::GetOffSetPoint(const engine::Vector3& cur, const engine::Vector3& prev, float offset) {
  return cur + engine::Vector3::Cross((cur - prev).normalized(), engine::Vector3(0, 0, 1)) * offset;
}

engine::Mesh* ChapterArrow::CreateMesh(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& crossPoint,
                                       engine::Vector2 uv9, float pointWidth, float hws, int count) {
  std::vector<engine::Vector3> points;
  const float length = GetBeziers(start, crossPoint, end, count, points);
  // Lengths at which the caps end and begin, so that both keep their texture scale and only the
  // middle stretches. With uv9 (0.25, 0.75), width 2, hws 0.5 and length 10, tail is 1 and head is
  // 9. Then run 0.5 gives u 0.125, run 5 gives 0.5 and run 9.5 gives 0.875.
  const float tail = uv9.x * pointWidth / hws;
  const float head = length - (1.0f - uv9.y) * pointWidth / hws;
  const float half = pointWidth / 2.0f;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> indices;
  float run = 0.0f;
  for (int i = 0; i <= count; ++i) {
    // The first point measures its direction backwards, so its signs swap to keep each pair's first
    // vertex on the same side.
    if (i == 0) {
      vertices.push_back(GetOffSetPoint(points[0], points[1], -half));
      vertices.push_back(GetOffSetPoint(points[0], points[1], half));
    } else {
      vertices.push_back(GetOffSetPoint(points[i], points[i - 1], half));
      vertices.push_back(GetOffSetPoint(points[i], points[i - 1], -half));
    }
    float u;
    // On a curve too short for both caps head is not above tail, so the middle branch is never
    // entered and its divisor stays positive.
    if (run < tail)
      u = run * hws / pointWidth;
    else if (run < head)
      u = std::clamp(engine::Mathf::Lerp(uv9.x, uv9.y, (run - tail) / (head - tail)), 0.0f, 1.0f);
    else
      u = 1.0f - (length - run) * hws / pointWidth;
    // Advanced after u is chosen, so each point uses the distance up to itself. The test keeps
    // points[i + 1] in range.
    if (i < count) run += engine::Vector3::Distance(points[i], points[i + 1]);
    uvs.emplace_back(u, 0.0f);
    uvs.emplace_back(u, 1.0f);
    if (i > 0) {
      const int n = static_cast<int>(vertices.size());
      // Joins the previous vertex pair to the new one with two triangles. At i = 1, n is 4 and the
      // indices are 2, 0, 3 and 0, 1, 3.
      indices.insert(indices.end(), {n - 2, n - 4, n - 1, n - 4, n - 3, n - 1});
    }
  }
  engine::Mesh* mesh = engine::Mesh::Create("ChapterArrow");
  mesh->SetVertices(vertices);
  mesh->SetTriangles(indices);
  mesh->SetUV(uvs);
  return mesh;
}

void ChapterArrow::Awake() {
  auto* filter = GetSceneObject()->GetComponent<engine::MeshFilter>();
  if (!filter) Missing(*this, "mesh filter");
  engine::Mesh* mesh = CreateMesh(LocalOf(*this, start, "start"), LocalOf(*this, end, "end"), LocalOf(*this, middle, "middle"),
                                  kUv9, kPointWidth, kHws, kCount);
  // Kept so that OnDestroy can destroy the mesh created here.
  mesh_ = engine::Ref<engine::Mesh>(mesh);
  filter->SetMesh(mesh);
}

void ChapterArrow::OnEnable() {
  auto* renderer = GetSceneObject()->GetComponent<engine::MeshRenderer>();
  if (!renderer) Missing(*this, "mesh renderer");
  engine::Material* mat = renderer->GetMaterial();
  if (!mat) Missing(*this, "material on its mesh renderer");
  // Set before the routine starts, so the arrow stays at delta 0 throughout the initial wait.
  mat->SetFloat(ShaderNameIDCache::delta, 0.0f);
  StartRoutine(ArrowAnimation(engine::Ref<engine::Material>(mat)));
}

void ChapterArrow::OnDestroy() {
  if (engine::Mesh* mesh = mesh_.Get()) engine::AssetStore::Instance().Destroy(mesh);
}

// The reference is taken by value because the routine outlives the call that starts it; its own
// copy lasts across every wait.
engine::Routine ChapterArrow::ArrowAnimation(engine::Ref<engine::Material> mat) {
  co_await engine::WaitForSeconds{detilTime};
  ShaderRefresh::RefeshMat(mat.Get());
  float delta = 0.0f;
  float speed = 4.0f;
  const float acceleration = 2.0f;
  const engine::FrameTime& time = GetSceneObject()->GetWorld().GetTime();
  for (;;) {
    // The instance material goes with its renderer; a sweep left without one just ends.
    if (!mat) co_return;
    const auto step = static_cast<float>(time.DeltaTime());
    // Speed grows before it is used. With steps of 0.1 second delta goes 0.42, 0.86, then 1.32,
    // which is written as exactly 1 and ends the sweep.
    speed += acceleration * step;
    delta += step * speed;
    if (delta >= 1.0f) {
      mat->SetFloat(ShaderNameIDCache::delta, 1.0f);
      co_return;
    }
    mat->SetFloat(ShaderNameIDCache::delta, delta);
    co_await engine::WaitForEndOfFrame{};
  }
}

void RegisterChapterArrow() {
  using C = ChapterArrow;
  engine::ClassBuilder<C>("ChapterArrow")
      .Base<engine::Component>()
      .Field("start", &C::start)
      .Field("end", &C::end)
      .Field("middle", &C::middle)
      .Field("detilTime", &C::detilTime);
}

}  // namespace Vantor::View
