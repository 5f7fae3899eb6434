// Tree shapes and tree records (tree_sprite.h).

#include "view/render/tree_sprite.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/collections/easy_object_pool.h"

namespace Vantor::View {
namespace {

// One pool serves all users of tree records. The second static exists for its initialiser, which
// installs the create function exactly once, before the pool is first handed out.
Pool::RuvikObjectPool<std::shared_ptr<TreeSprite>>& TreePool() {
  static Pool::RuvikObjectPool<std::shared_ptr<TreeSprite>> pool;
  static const bool ready = (pool.SetCreateFunc([] { return std::make_shared<TreeSprite>(); }, 0), true);
  (void)ready;
  return pool;
}

}  // namespace

// An empty result means the shape is usable. The sizes are minimums: the renderers read only the
// first 4 uvs and 6 indices.
std::string TreeMeshPrefab::ShapeProblem() const {
  if (vertices.size() < 4 || uvs.size() < 4 || triangles.size() < 6) {
    return "needs 4 corners, 4 uvs and 6 indices, has " + std::to_string(vertices.size()) + ", " +
           std::to_string(uvs.size()) + " and " + std::to_string(triangles.size());
  }
  // Indices within 0 to 3 guarantee that, once shifted by a tree's base, they still point at that
  // tree's own corners.
  for (std::size_t i = 0; i < 6; ++i) {
    if (triangles[i] < 0 || triangles[i] > 3) return "index " + std::to_string(triangles[i]) + " is no corner";
  }
  return {};
}

std::shared_ptr<TreeSprite> TreeSprite::Get() { return TreePool().Get(); }

// The caller gives the record up here, since a later Get may hand it to another group. Null is
// ignored.
void TreeSprite::Push(std::shared_ptr<TreeSprite> s) {
  if (s) TreePool().PushBack(std::move(s));
}

void TreeSprite::Clear() { TreePool().Clear(); }

// Without a prefab only the matrix changes and the corners keep their old values. The prefab must
// have a corner for each of the tree's, which ShapeProblem checks beforehand.
void TreeSprite::Update() {
  matrix = engine::Matrix4x4::TRS(position, quaternion, scale);
  if (!prefab) return;
  for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = matrix.MultiplyPoint3x4(prefab->vertices[i]);
}

// Checks in turn that the tree has an index, that the index names an existing shape, and that the
// shape is usable. On failure it returns null and fills error; on success error is left untouched.
std::shared_ptr<TreeMeshPrefab> TreeShape(const std::vector<std::shared_ptr<TreeMeshPrefab>>& prefabs,
                                          const std::vector<std::uint8_t>& childrenIndex, std::size_t i,
                                          std::string& error) {
  if (i >= childrenIndex.size()) {
    error = "tree " + std::to_string(i) + " has no shape index (" + std::to_string(childrenIndex.size()) + " given)";
    return nullptr;
  }
  const std::size_t shape = childrenIndex[i];
  // With 3 shapes the valid indices are 0 to 2; an empty entry in the list is refused in the same
  // way.
  if (shape >= prefabs.size() || !prefabs[shape]) {
    error = "tree " + std::to_string(i) + ": shape " + std::to_string(shape) + " outside the " +
            std::to_string(prefabs.size()) + " shapes";
    return nullptr;
  }
  if (std::string problem = prefabs[shape]->ShapeProblem(); !problem.empty()) {
    error = "tree " + std::to_string(i) + ": shape " + std::to_string(shape) + " " + problem;
    return nullptr;
  }
  return prefabs[shape];
}

void RegisterTreeMeshPrefab() {
  // Content only: the shapes come from the content tools.
  engine::ClassBuilder<TreeMeshPrefab>("TreeMeshPrefab")
      .Constructor<>()
      .ContentField("vertices", &TreeMeshPrefab::vertices)
      .ContentField("uvs", &TreeMeshPrefab::uvs)
      .ContentField("triangles", &TreeMeshPrefab::triangles);
}

}  // namespace Vantor::View
