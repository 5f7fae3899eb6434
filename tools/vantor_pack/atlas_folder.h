#pragma once
// NAME.atlas/ folders: the PNG frames of one picture atlas (in sub-folders too; a frame's name is its
// file name without ".png", unique in the folder), with an optional atlas.json:
//
//   {"padding": 2, "pixelsPerUnit": 100, "tmpOrder": 0, "LayerName": "", "material": "EnvMat",
//    "frames": {"tree": {"pivot": [0.5, 0], "border": [0, 0, 0, 0]}}}
//
// pivots are fractions of the frame (default the centre), borders pixels (left, bottom, right, top);
// "material" names a material asset for the atlas's `Mat`. The folder packs as
//   - texture NAME: the frames laid out on one sheet (frame_sheet.h), colour with its alpha kept;
//   - texture NAME_alpha: the sheet's alpha for alpha-split shaders (alpha in the colour channels);
//   - atlas NAME: the engine's sprite atlas over texture NAME, a sprite per frame;
//   - sprite NAME/FRAME per frame, over texture NAME;
//   - template NAME: one object NAME with an `Atlas` component whose names and sprites list the frames
//     in name order, tex and alphaTex the two textures, and tmpOrder, LayerName and Mat as given.
// Every payload is decoded with the engine's reader before it is added.

#include <filesystem>

#include "engine/content/bundle_writer.h"

namespace vantor_pack {

// Throws std::runtime_error naming the file at fault.
void PackAtlasFolder(const std::filesystem::path& folder, engine::BundleWriter& writer);

}  // namespace vantor_pack
