#pragma once
// TPAtlasManager (a global data asset): the sprite-name -> atlas-name index. The index in use sits in
// `instance2018`, installed by the start-up configuration; shared ownership, so an installed index
// outlives the bundle it came from.
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

class TPAtlasManager {
 public:
  std::vector<std::string> spriteNames;
  std::vector<std::string> atlasNames;  // parallel to spriteNames

  static std::shared_ptr<TPAtlasManager>& instance2018();

  // Empty without an installed index or for a name it lacks (exact match, first occurrence);
  // otherwise that sprite's atlas name in lower case.
  static std::string GetAtlasName(const std::string& spriteName);
};
