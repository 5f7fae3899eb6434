// TText: lifecycle, material, language and the post-processing chain; the two tail cuts are in
// t_text_tail_cut.cpp.

#include "view/text/t_text.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

namespace {

constexpr float kStartMin = 2147483648.0f;
constexpr float kStartMax = -2147483648.0f;
constexpr int kGlyphVertices = 6;

bool IsTransparentBlack(const engine::Color& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

engine::Color WithAlphaTimes(engine::Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace

TText::TText() = default;

script::LuaFunction& TText::getValueFunc() {
  static script::LuaFunction fn;
  return fn;
}

void TText::Start() {
  InHouseGraphic<engine::Text>::Start();
  SetLocalLanguage();
}

void TText::SetLocalLanguage() {
  const script::LuaFunction& fn = getValueFunc();
  if (!isUseMultiLanguage || languageKey.empty() || !fn) return;
  std::string value;
  bool castFailed = false;
  auto push = [this](engine::CallFrame& f) { f.PushString(languageKey); };
  auto read = [&](engine::CallFrame& f) {
    const engine::ArgKind kind = f.KindOf(0);
    if (kind == engine::ArgKind::String)
      value = std::string(f.ToString(0));
    else if (kind != engine::ArgKind::None && kind != engine::ArgKind::Nil)
      castFailed = true;
  };
  fn.CallWith(push, read);
  if (castFailed)
    throw std::runtime_error("TText.SetLocalLanguage: getValueFunc(\"" + languageKey + "\") did not return a string");
  SetText(value);
}

void TText::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  TextOnPopulateMesh(vh);
  OnAdvPopulateMesh(vh);
}

void TText::TextOnPopulateMesh(engine::UIMeshBuilder& vh) { engine::Text::OnPopulateMesh(vh); }

void TText::OnAdvPopulateMesh(engine::UIMeshBuilder& vh) {
  if (isTailCut)
    OnTailCutPopulateMesh(vh);
  else if (isWrapTailCut)
    OnWrapTailCutPopulateMesh(vh);
  if (isUnderLine) ApplyLine(vh, 1.0f, GetColor(), 0.5f);
  engine::SceneObject* object = GetSceneObject();
  if (colorType == TTextColorType::Gradient && !IsTransparentBlack(GetColor())) {
    const float alpha = GetColor().a;
    TEffectUtils::ApplyGradientColor(object, vh, WithAlphaTimes(gradientTopColor, alpha),
                                     WithAlphaTimes(gradientBottomColor, alpha));
  }
  if (isStrickLine) ApplyLine(vh, 0.4f, strickLineColor, 0.5f);
  if (isOutLine) TEffectUtils::ApplyOutLine(object, vh, outLineColor, outLineDistance.x, outLineDistance.y);
  if (isShadow) TEffectUtils::ApplyShadow(object, vh, shadowColor, shadowDistance.x, shadowDistance.y);
}

// The lines come from the cached generator, which a tail cut may have refilled with "...": its line
// records can then describe fewer or other characters than the stream holds, so every read is bounded
// by the stream (a line running past it is measured over what exists, one wholly past gets no bar).
void TText::ApplyLine(engine::UIMeshBuilder& vh, float hdelta, const engine::Color& color, float sizeDelta) {
  const engine::SceneObject* object = GetSceneObject();
  if (!object || !object->ActiveSelf()) return;
  engine::TextGenerator& generator = CachedTextGenerator();
  const auto& lines = generator.Lines();
  const int visible = generator.CharacterCountVisible();
  vh.GetUIVertexStream(stream_);
  if (stream_.empty()) return;
  const std::size_t glyphEnd = stream_.size();
  stream_.reserve(glyphEnd + lines.size() * kGlyphVertices);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int next = i + 1 < lines.size() ? lines[i + 1].startCharIdx : visible;
    const int chars = next - lines[i].startCharIdx;
    if (chars <= 0) continue;
    const std::size_t begin = offset;
    offset += static_cast<std::size_t>(chars) * kGlyphVertices;
    if (begin >= glyphEnd) continue;
    const std::size_t end = std::min(offset, glyphEnd);
    float minX = kStartMin, maxX = kStartMax, minY = kStartMin, maxY = kStartMax;
    for (std::size_t v = begin; v < end; ++v) {
      const engine::Vector3& p = stream_[v].position;
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    AddLineToStream(stream_, maxY - (maxY - minY) * hdelta, minX, maxX, color, sizeDelta);
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
}

void TText::AddLineToStream(std::vector<engine::UIVertex>& stream, float startPosY, float minX, float maxX,
                            const engine::Color& color, float heightDelta) {
  float h = 0.0f;
  // The bar samples the middle of the "_" glyph, which is solid ink: the atlas's corner (0, 0) is
  // whatever glyph or gap lies there, which would leave the bar invisible.
  engine::Vector2 uv{0.0f, 0.0f};
  if (engine::Font* font = GetFont()) {
    font->RequestCharactersInTexture("_", GetFontSize(), GetFontStyle());
    if (auto info = font->GetCharacterInfo(U'_', GetFontSize(), GetFontStyle())) {
      h = static_cast<float>(info->glyphHeight());
      uv = {(info->uvBottomLeft.x + info->uvTopRight.x) / 2.0f, (info->uvBottomLeft.y + info->uvTopRight.y) / 2.0f};
    }
  }
  const float height = h * heightDelta;
  const engine::Rect bar(minX, startPosY - height, maxX - minX, height);
  const engine::Color32 c = color;
  auto corner = [&](float x, float y) {
    engine::UIVertex v{};
    v.position = {x, y, 0.0f};
    v.color = c;
    v.uv0 = uv;
    stream.push_back(v);
  };
  corner(bar.xMin(), bar.yMin());
  corner(bar.xMin(), bar.yMax());
  corner(bar.xMax(), bar.yMin());
  corner(bar.xMax(), bar.yMin());
  corner(bar.xMin(), bar.yMax());
  corner(bar.xMax(), bar.yMax());
}

std::string TText::Describe() const { return "T" + engine::Text::Describe(); }

void RegisterTText() {
  engine::EnumBuilder<TTextColorType>("TTextColorType")
      .Value("Single", TTextColorType::Single)
      .Value("Gradient", TTextColorType::Gradient);
  engine::ClassBuilder<TText>("TText")
      .Base<engine::Text>()
      .StaticProperty("getValueFunc", [] { return TText::getValueFunc(); },
                      [](script::LuaFunction fn) { TText::getValueFunc() = std::move(fn); })
      .Field("colorType", &TText::colorType)
      .Field("isUnderLine", &TText::isUnderLine)
      .Field("isStrickLine", &TText::isStrickLine)
      .Field("isTailCut", &TText::isTailCut)
      .Field("isWrapTailCut", &TText::isWrapTailCut)
      .Field("strickLineColor", &TText::strickLineColor)
      .Field("isShadow", &TText::isShadow)
      .Field("shadowDistance", &TText::shadowDistance)
      .Field("shadowColor", &TText::shadowColor)
      .Field("isOutLine", &TText::isOutLine)
      .Field("outLineDistance", &TText::outLineDistance)
      .Field("outLineColor", &TText::outLineColor)
      .Field("gradientTopColor", &TText::gradientTopColor)
      .Field("gradientBottomColor", &TText::gradientBottomColor)
      .Field("isUseMultiLanguage", &TText::isUseMultiLanguage)
      .Field("languageKey", &TText::languageKey)
      .Field("colorStyleID", &TText::colorStyleID)
      .Field("fontStyleID", &TText::fontStyleID)
      .Property("material", [](const TText& t) { return t.GetMaterial(); },
                [](TText& t, engine::Material* m) { t.SetMaterial(m); })
      .Method("SetLocalLanguage", &TText::SetLocalLanguage)
      .Method("ApplyLine", &TText::ApplyLine);
}

}  // namespace Vantor::View
