#pragma once
// The effect tests' World (the render tests' 0.25 s frames) with the view's classes registered and the
// effects bundle (fixtures/effects: a hero model with skinned renderers, particles and clips with an
// end event, a spark effect) packed by vantor-pack and opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bundle_packer.h"
#include "engine/content/bundle.h"
#include "engine/content/object_template.h"
#include "test_support/temp_folder.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace effects_test {

class EffectsTest : public view_render_test::ViewRenderTest {
 protected:
  void SetUp() override {
    Vantor::View::RegisterViewExports();
    const std::filesystem::path source = std::filesystem::path(VANTOR_TEST_DATA_DIR) / "fixtures" / "effects";
    bundle_ = engine::Bundle::OpenFile(vantor_pack::PackBundle(source, packed_.Path(), {}).file);
    ASSERT_NE(bundle_, nullptr);
  }

  engine::ObjectTemplate* Template(const std::string& name) {
    auto* found = bundle_->LoadAsset<engine::ObjectTemplate>(name, engine::AssetType::ObjectTemplate);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  vantor_test::TempFolder packed_{"vantor-effects-pack-"};
  engine::Bundle* bundle_ = nullptr;
};

}  // namespace effects_test
