#pragma once
// RichText (a global script class): a TText whose source string (`richText`) holds picture codes,
// a name between two U+2259, optionally "," and an upward offset. Each code shows as one U+3000
// placeholder; after the mesh is built a child image ("rich image": TImage + ImageExtension) is
// placed over each placeholder by the after-frame step.
//
// - Every rebuild sets the inherited text (unmarked) to DecodePic(richText): scripts set
//   `richText`, not `text`.
// - Picture names come from chat and player text: a name with a character invalid in file paths
//   (NUL, U+0001-U+001F, '"', '<', '>', '|', and the folder separators '/' and '\'), a name
//   beginning "http" (the image loader would fetch it from the web) and a code of three or more
//   comma parts all show the fallback picture "d83cdf07".
// - `images` are weak handles: a child destroyed by anyone is forgotten at the next placement.
//   Surplus images are deactivated, not destroyed.
// - Positions: the placeholder's first vertex (its top-left corner) in the text's local space; the
//   images are anchored at the rectangle's centre, so the pivot's offset is added when placing.
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "view/text/t_text.h"
#include "view/ui/image_extension.h"

namespace Vantor::View {

struct RichTextPicItem {
  int index = 0;
  std::string spriteName;
  float picSize = 0.0f;
  engine::Vector3 startPos{};
  int offsetY = 0;

  // "index:" index ",spriteName:" spriteName ",picSize:" picSize
  std::string ToString() const;
};

class RichText : public TText {
 public:
  static constexpr char16_t CHAR = u'\u2259';
  // The picture shown for a name that cannot be shown.
  static constexpr const char* kFallbackPicture = "d83cdf07";

  std::vector<RichTextPicItem> picInfos;
  std::vector<engine::Ref<ImageExtension>> images;
  bool isNeedRebuild = false;

  virtual const std::string& GetRichText() const { return _richText; }
  // A new value is stored and marks the vertices and the layout.
  virtual void SetRichText(const std::string& value);
  // The display form of s (UTF-8): codes replaced by U+3000, picInfos refilled.
  virtual std::string DecodePic(const std::string& s);

 protected:
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;
  void LateUpdate() override;

 private:
  // Drops destroyed images, makes the missing ones, activates exactly the first `count`.
  void ResetImages(std::size_t count);
  ImageExtension* MakeImage();
  void PlacePictures();

  std::string _richText;
  std::vector<engine::UIVertex> stream_;
};

}  // namespace Vantor::View
