#pragma once
// Packs a `NAME.zelatlas/` folder of a bundle's sources into three assets: the colour texture NAME,
// the alpha texture NAME_alpha and the ZelAtlas data asset NAME (docs/content.md, "Zel atlases").
//
//   NAME.zelatlas/zelatlas.json         optional: {"pivot": [0.5, 0], "pixelsPerUnit": 100}
//   NAME.zelatlas/ACTION/.../DIR/*.png  the frames of animation "ACTION/..." for direction DIR (0-7),
//                                       or for every direction when DIR is "all"
//
// Frames are ordered by their names ("ACTION/.../DIR/stem") in the natural order that ZelAtlas.Sort
// uses, so an animation's direction blocks lie back to back, directions ascending; each block must
// hold the same number of frames. Frames are laid out in that order on shelves of a power-of-two
// sheet (frame_sheet.h, 1 pixel apart); a frame's corners are its size in units (pixels / pixelsPerUnit) around the
// pivot. The output depends only on the files, so packing twice gives the same bytes.

#include <filesystem>

#include "engine/content/bundle_writer.h"

namespace vantor_pack {

// Adds the folder's three assets to the writer. Throws std::runtime_error naming the file at fault.
void PackZelAtlas(const std::filesystem::path& folder, engine::BundleWriter& writer);

}  // namespace vantor_pack
