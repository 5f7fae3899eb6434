// The atlas's animation tree and direction blocks (zel_atlas.h).

#include "view/render/zel_atlas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "engine/content/data_asset.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/math/vector_utils.h"

namespace Vantor::View {

// The source must not be null, as it is read at once. Its frames are split evenly among the
// directions: 40 frames and 4 directions give 10 each. Until SetDir is called, length still spans
// all blocks.
ZelAnimInfo::ZelAnimInfo(std::shared_ptr<const SerializableZelAnimInfo> source) : info(std::move(source)) {
  isHaveDIr = !info->dirs.empty();
  itemLength = isHaveDIr ? info->length / static_cast<int>(info->dirs.size()) : info->length;
  startIndex = info->start;
  length = info->length;
}

// Selects the block of frames for a direction, or for the nearest one the animation has. Without
// direction blocks the whole range is used whatever the direction.
void ZelAnimInfo::SetDir(int dir) {
  if (!isHaveDIr) {
    startIndex = info->start;
    length = info->length;
    return;
  }
  length = itemLength;
  const auto& dirs = info->dirs;
  auto exact = std::find(dirs.begin(), dirs.end(), dir);
  // When dir is not listed this is one past the last block, and the search below replaces it; dirs
  // is not empty here, so a nearest one is always found.
  std::size_t block = static_cast<std::size_t>(exact - dirs.begin());
  if (exact == dirs.end()) {
    // Around the circle: 7 and 0 are neighbours, opposite directions are 4 apart.
    int best = INT_MAX;
    for (std::size_t k = 0; k < dirs.size(); ++k) {
      int distance = std::abs(dirs[k] - dir);
      // Takes the shorter way round: for dir 7 and an entry of 0 the difference 7 becomes 1, and a
      // difference of 5 becomes 3.
      if (distance >= 5) distance = 8 - distance;
      // Strictly smaller, so of two equally near directions the one listed first wins: with 0, 2,
      // 4, 6 and dir 1 it is 0.
      if (distance < best) {
        best = distance;
        block = k;
      }
    }
  }
  // With start 100 and 10 frames per block, block 2 begins at 120.
  startIndex = info->start + static_cast<int>(block) * itemLength;
}

// Builds a tree from names split at slashes, creating folders as needed: "run/fast" puts its info
// on the node fast under run. A node can hold an animation and have children too, and a repeated
// name replaces the earlier info.
void ZelAnimationFolder::Decode(const std::vector<std::shared_ptr<SerializableZelAnimInfo>>& anims) {
  for (const auto& entry : anims) {
    if (!entry) continue;
    ZelAnimationFolder* node = this;
    std::string_view path = entry->name;
    while (true) {
      // Without a slash this is npos, so the segment takes the rest of the path and the loop ends
      // after it.
      const std::size_t slash = path.find('/');
      const std::string_view segment = path.substr(0, slash);
      auto it = node->children.find(segment);
      if (it == node->children.end()) {
        it = node->children.emplace(std::string(segment), std::make_unique<ZelAnimationFolder>(std::string(segment))).first;
      }
      node = it->second.get();
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
    node->info = std::make_shared<ZelAnimInfo>(entry);
  }
}

// Follows the keys from depth onwards and returns the info of the node the last key reaches. It is
// null when a key is missing, and also when the path stops at a folder that has no animation of
// its own.
std::shared_ptr<ZelAnimInfo> ZelAnimationFolder::GetAnimationInfo(const std::vector<std::string>& keys, int depth) const {
  const ZelAnimationFolder* node = this;
  // A negative depth counts as 0.
  for (std::size_t i = static_cast<std::size_t>(std::max(depth, 0)); i < keys.size(); ++i) {
    auto it = node->children.find(keys[i]);
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
    if (i + 1 == keys.size()) return node->info;
  }
  return nullptr;  // an empty path (or a depth past its end) names no animation
}

// Builds the tree once, so renderers sharing an atlas can each call it. Later changes to anims are
// not picked up, and before the first call GetAnimInfo finds nothing.
void ZelAtlas::Init() {
  if (folder) return;
  folder = std::make_unique<ZelAnimationFolder>();
  folder->Decode(anims);
}

std::shared_ptr<ZelAnimInfo> ZelAtlas::GetAnimInfo(const std::vector<std::string>& ids) const {
  return folder ? folder->GetAnimationInfo(ids, 0) : nullptr;
}

// Empty entries compare as an empty name, and entries with equal names keep their order.
void ZelAtlas::Sort() {
  std::stable_sort(datas.begin(), datas.end(), [](const auto& a, const auto& b) {
    return TMathf::StringComper(a ? a->name : std::string(), b ? b->name : std::string()) < 0;
  });
}

// The atlas types are content, not script surface: their fields are stored data only.
void RegisterZelAtlasSpriteData() {
  engine::ClassBuilder<ZelAtlasSpriteData>("ZelAtlasSpriteData")
      .Constructor<>()
      .ContentField("name", &ZelAtlasSpriteData::name)
      .ContentField("vertices", &ZelAtlasSpriteData::vertices)
      .ContentField("uvs", &ZelAtlasSpriteData::uvs);
}

void RegisterSerializableZelAnimInfo() {
  engine::ClassBuilder<SerializableZelAnimInfo>("SerializableZelAnimInfo")
      .Constructor<>()
      .ContentField("name", &SerializableZelAnimInfo::name)
      .ContentField("start", &SerializableZelAnimInfo::start)
      .ContentField("length", &SerializableZelAnimInfo::length)
      .ContentField("dirs", &SerializableZelAnimInfo::dirs);
}

// The animation tree is not among the stored fields; Init derives it from anims.
void RegisterZelAtlas() {
  engine::ClassBuilder<ZelAtlas>("ZelAtlas")
      .Constructor<>()
      .ContentField("name", &ZelAtlas::name)
      .ContentField("tex", &ZelAtlas::tex)
      .ContentField("alphaTex", &ZelAtlas::alphaTex)
      .ContentField("anims", &ZelAtlas::anims)
      .ContentField("datas", &ZelAtlas::datas);
}

}  // namespace Vantor::View
