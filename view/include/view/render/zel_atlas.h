#pragma once
// The Zel atlas: a data asset made by vantor-pack from a `NAME.zelatlas/` folder, holding the frames of
// a sprite sheet (corners and texture coordinates per frame) and the named animations over them.
//
// - ZelAtlas: `tex` and `alphaTex` (colour, and alpha kept apart), `anims` (named animations), `datas`
//   (frames, addressed by their index) and `name` (the asset's name, written by the packer for log
//   lines). `Init` builds the animation tree once; the tree is shared by every sprite of the atlas.
// - ZelAnimInfo is the run-time record of one animation; its `startIndex` and `length` are shared by
//   every sprite playing it, so a sprite copies them right after `SetDir`.
// Indices from content are checked where they are used: `GetData` answers null outside the list, an
// empty or unknown action path finds nothing.
// Thread: main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/texture.h"

namespace Vantor::View {

// One frame: four corners (top-left, top-right, bottom-right, bottom-left) in sprite units, and the
// texture coordinates of the same corners. Content may give other counts; a sprite showing such a
// frame reports it (zel_sprite.h).
struct ZelAtlasSpriteData {
  std::string name;
  std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(4);
  std::vector<engine::Vector2> uvs = std::vector<engine::Vector2>(4);

  bool HasQuad() const { return vertices.size() == 4 && uvs.size() == 4; }
};

// One stored animation: frames [start, start + length) in `dirs.size()` blocks of equal length (one
// block for every direction when `dirs` is empty).
struct SerializableZelAnimInfo {
  std::string name;  // path, segments separated by "/"
  int start = 0;
  int length = 0;
  std::vector<int> dirs;
};

class ZelAnimInfo {
 public:
  explicit ZelAnimInfo(std::shared_ptr<const SerializableZelAnimInfo> source);

  // Chooses the block for direction `dir` (0-7): the block of that direction, else the nearest one
  // around the circle (the first listed on a tie).
  void SetDir(int dir);

  std::shared_ptr<const SerializableZelAnimInfo> info;
  int itemLength = 0;
  int startIndex = 0;
  int length = 0;
  bool isHaveDIr = false;
};

class ZelAnimationFolder {
 public:
  ZelAnimationFolder() = default;
  explicit ZelAnimationFolder(std::string segment) : name(std::move(segment)) {}

  // Adds every entry under its path; a later entry with the same path replaces the earlier one.
  void Decode(const std::vector<std::shared_ptr<SerializableZelAnimInfo>>& anims);
  // The animation at keys[depth..] below this node; null for an unknown or empty path.
  std::shared_ptr<ZelAnimInfo> GetAnimationInfo(const std::vector<std::string>& keys, int depth) const;

  std::map<std::string, std::unique_ptr<ZelAnimationFolder>, std::less<>> children;
  std::shared_ptr<ZelAnimInfo> info;
  std::string name;
};

class ZelAtlas {
 public:
  // Builds the animation tree; later calls do nothing (changes to `anims` after it have no effect).
  void Init();
  // Null before Init and for a path the atlas does not hold.
  std::shared_ptr<ZelAnimInfo> GetAnimInfo(const std::vector<std::string>& ids) const;
  // The frame at `index`, or null outside `datas`. Inline: every animated sprite asks once a frame.
  const ZelAtlasSpriteData* GetData(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < datas.size() ? datas[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // Orders `datas` by name, runs of digits compared as numbers: fixes frame indices when packing.
  void Sort();

  engine::Ref<engine::Texture2D> tex;
  engine::Ref<engine::Texture2D> alphaTex;
  std::vector<std::shared_ptr<SerializableZelAnimInfo>> anims;
  std::vector<std::shared_ptr<ZelAtlasSpriteData>> datas;
  std::unique_ptr<ZelAnimationFolder> folder;
  std::string name;
};

}  // namespace Vantor::View
