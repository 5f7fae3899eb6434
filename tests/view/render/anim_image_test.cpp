// The flip-book: each sprite in turn at its native size and its own pivot, the count taken again
// after ReloadFrame, and clear errors for a missing image or frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "anim_test_support.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "view/render/anim_image.h"

namespace anim_test {
namespace {

using Vantor::View::ImageAnimation;

class ImageAnimationTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    engine::TextureData data{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
    texture_ = Keep(std::make_unique<engine::Texture2D>("sheet", std::move(data)));
    object_ = engine::RectTransform::CreateObject(World(), "flip");
    image_ = object_->AddComponent<engine::Image>();
    flip_ = object_->AddComponent<ImageAnimation>();
    flip_->image = engine::Ref<engine::Image>(image_);
    for (int i = 0; i < 4; ++i) flip_->sprites.emplace_back(MakeSprite(i));
  }
  // Sprite i: 8 + 4i pixels wide, 8 high, its pivot moving right with i.
  engine::Sprite* MakeSprite(int i) {
    engine::SpriteFrame frame;
    frame.name = "frame" + std::to_string(i);
    frame.rect = engine::Rect(0, 0, 8.0f + 4.0f * i, 8);
    frame.pivot = engine::Vector2(0.25f * i, 0.5f);
    frame.pixelsPerUnit = 100;
    return Keep(std::make_unique<engine::Sprite>(frame.name, engine::Ref<engine::Texture2D>(texture_), frame));
  }

  engine::Texture2D* texture_ = nullptr;
  engine::SceneObject* object_ = nullptr;
  engine::Image* image_ = nullptr;
  ImageAnimation* flip_ = nullptr;
};

TEST_F(ImageAnimationTest, FourSpritesAtEightFramesASecondShowAnEighthOfASecondEach) {
  flip_->fps = 8;
  flip_->isLoop = true;
  flip_->Play();
  engine::RectTransform* rect = engine::RectTransform::Of(object_);
  // A step shows its frame, then moves on: the sprite of a frame stays up until the next step.
  for (int step = 0; step < 10; ++step) {
    const int expected = step == 0 ? 0 : (step - 1) % 4;
    EXPECT_EQ(image_->GetSprite(), flip_->sprites[expected].Get()) << step;
    EXPECT_EQ(rect->GetSizeDelta(), engine::Vector2(8.0f + 4.0f * expected, 8)) << step;
    EXPECT_EQ(rect->GetPivot(), engine::Vector2(0.25f * expected, 0.5f)) << step;
    World().RunFrame(1.0 / 8);
  }
  EXPECT_TRUE(flip_->isPlaying());
}

TEST_F(ImageAnimationTest, ChangedSpritesCountAfterReloadFrame) {
  EXPECT_FLOAT_EQ(flip_->length(), 4.0f);
  flip_->sprites.pop_back();
  EXPECT_FLOAT_EQ(flip_->length(), 4.0f);
  flip_->ReloadFrame();
  EXPECT_FLOAT_EQ(flip_->length(), 3.0f);
}

TEST_F(ImageAnimationTest, AMissingImageOrFrameFailsTheStepClearly) {
  flip_->fps = 4;
  flip_->Play();
  flip_->sprites.clear();  // without ReloadFrame the length stays 4
  Frame();
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ImageAnimation on 'flip': frame 0 is outside its 0 sprites"), 1);
  flip_->image = engine::Ref<engine::Image>();
  Frame();
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ImageAnimation on 'flip' has no image"), 1);
}

}  // namespace
}  // namespace anim_test
