// RichText: decoding picture codes (on UTF-16 units, so indexes count as the glyph stream does), the
// placeholder positions read from the fresh glyph mesh, and the after-frame placement of the images.

#include "view/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "exported_classes.h"
#include "utf16.h"
#include "view/ui/image_extension.h"
#include "view/ui/t_image.h"

namespace Vantor::View {

namespace {

constexpr char16_t kPlaceholder = 0x3000;
constexpr std::size_t kGlyphVertices = 6;

// The runtime's invalid path characters, and the folder separators: a name never names a folder.
bool IsUnsafeNameUnit(char16_t u) {
  return u < 0x20 || u == u'"' || u == u'<' || u == u'>' || u == u'|' || u == u'/' || u == u'\\';
}

// The sprite name of a code's name part: lower case, spaces removed, the fallback for what could
// reach the file system or the web.
std::string PictureName(std::u16string_view raw) {
  std::u16string name;
  for (char16_t u : raw) {
    if (u == u' ') continue;
    name.push_back(u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u);
  }
  if (name.starts_with(u"http") || std::any_of(name.begin(), name.end(), IsUnsafeNameUnit))
    return RichText::kFallbackPicture;
  return text_detail::ToUtf8(name);
}

bool IsBlank(char16_t u) { return u == u' ' || (u >= u'\t' && u <= u'\r'); }

// A decimal integer with an optional sign and white space around it; 0 for anything else.
int ParseOffset(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string ascii;
  for (char16_t u : text) {
    if (u > 0x7F) return 0;
    ascii.push_back(static_cast<char>(u));
  }
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  int value = 0;
  const char* end = ascii.data() + ascii.size();
  const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
  return ec == std::errc() && ptr == end && !ascii.empty() ? value : 0;
}

void ParseCode(std::u16string_view code, RichTextPicItem& item) {
  const std::size_t comma = code.find(u',');
  if (comma == std::u16string_view::npos) {
    item.spriteName = PictureName(code);
    return;
  }
  const std::u16string_view rest = code.substr(comma + 1);
  // Three or more parts name nothing that could be shown.
  if (rest.find(u',') != std::u16string_view::npos) {
    item.spriteName = RichText::kFallbackPicture;
    return;
  }
  item.spriteName = PictureName(code.substr(0, comma));
  item.offsetY = ParseOffset(rest);
}

}  // namespace

std::string RichTextPicItem::ToString() const {
  char size[32];
  const auto result = std::to_chars(size, size + sizeof size, picSize);
  return "index:" + std::to_string(index) + ",spriteName:" + spriteName + ",picSize:" + std::string(size, result.ptr);
}

void RichText::SetRichText(const std::string& value) {
  if (value == _richText) return;
  _richText = value;
  SetVerticesDirty();
  engine::LayoutRebuilder::MarkLayoutDirty(*this);
}

std::string RichText::DecodePic(const std::string& s) {
  picInfos.clear();
  if (s.empty()) return s;
  const std::u16string u = text_detail::ToUtf16(s);
  const std::size_t length = u.size();
  std::u16string out;
  out.reserve(length);
  std::size_t start = 0;
  for (;;) {
    std::size_t p = u.find(CHAR, start);
    if (p == std::u16string::npos) p = length;
    if (p + 1 >= length) {  // no delimiter left, or a final lone one (dropped)
      out.append(u, start, p - start);
      break;
    }
    if (u[p + 1] == CHAR) {  // a doubled delimiter is one literal
      out.append(u, start, p + 1 - start);
      start = p + 2;
      continue;
    }
    out.append(u, start, p - start);
    const std::size_t q = u.find(CHAR, p + 1);
    if (q == std::u16string::npos) break;  // unterminated: the rest is not shown
    RichTextPicItem item;
    ParseCode(std::u16string_view(u).substr(p + 1, q - p - 1), item);
    item.index = static_cast<int>(out.size());
    item.picSize = static_cast<float>(GetFontSize());
    out.push_back(kPlaceholder);
    picInfos.push_back(std::move(item));
    start = q + 1;
  }
  return text_detail::ToUtf8(out);
}

void RichText::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  SetTextWithoutNotify(DecodePic(GetRichText()));
  vh.Clear();
  TextOnPopulateMesh(vh);
  vh.GetUIVertexStream(stream_);
  for (RichTextPicItem& item : picInfos) {
    const std::size_t first = static_cast<std::size_t>(item.index) * kGlyphVertices;
    if (first < stream_.size())
      item.startPos = stream_[first].position;
    else
      item.picSize = 0.0f;
  }
  isNeedRebuild = true;
  OnAdvPopulateMesh(vh);
}

void RichText::LateUpdate() {
  TText::LateUpdate();
  if (isNeedRebuild) PlacePictures();
}

ImageExtension* RichText::MakeImage() {
  engine::SceneObject* child = engine::RectTransform::CreateObject(GetSceneObject()->GetWorld(), "rich image", GetTransform());
  auto* image = child->AddComponent<TImage>();
  image->SetColor(engine::Color::white);
  auto* extension = child->AddComponent<ImageExtension>();
  extension->relativeImage = engine::Ref<TImage>(image);
  return extension;
}

void RichText::ResetImages(std::size_t count) {
  for (std::size_t i = images.size(); i-- > 0;)
    if (!images[i]) images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
  while (images.size() < count) images.emplace_back(MakeImage());
  for (std::size_t i = 0; i < images.size(); ++i) images[i]->GetSceneObject()->SetActive(i < count);
}

void RichText::PlacePictures() {
  ResetImages(picInfos.size());
  const engine::RectTransform* rect = GetRectTransform();
  const engine::Vector2 pivot = rect ? rect->GetPivot() : engine::Vector2{0.5f, 0.5f};
  const engine::Vector2 box = rect ? rect->GetRect().size() : engine::Vector2{};
  const engine::Vector2 shift{(pivot.x - 0.5f) * box.x, (pivot.y - 0.5f) * box.y};
  for (std::size_t i = 0; i < picInfos.size(); ++i) {
    const RichTextPicItem& item = picInfos[i];
    ImageExtension* image = images[i].Get();
    image->SetSpriteName(item.spriteName);
    image->SetRatioSize(item.picSize, item.picSize);
    const engine::Vector2 position{item.startPos.x + item.picSize * 0.5f + shift.x,
                                   item.startPos.y + item.picSize * 0.5f + static_cast<float>(item.offsetY) + shift.y};
    if (auto* imageRect = engine::RectTransform::Of(image->GetSceneObject())) imageRect->SetAnchoredPosition(position);
    if (position.x > box.x * 0.5f) image->GetSceneObject()->SetActive(false);
  }
  isNeedRebuild = false;
}

void RegisterRichText() {
  engine::ClassBuilder<RichText>("RichText")
      .Base<TText>()
      .Property("richText", [](const RichText& t) { return t.GetRichText(); },
                [](RichText& t, const std::string& value) { t.SetRichText(value); })
      .Property("images", [](const RichText& t) { return t.images; },
                [](RichText& t, std::vector<engine::Ref<ImageExtension>> value) { t.images = std::move(value); });
}

}  // namespace Vantor::View
