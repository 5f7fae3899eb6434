#pragma once
// ShaderNameIDCache: the engine's property ids (Shader::PropertyToID) of the fixed shader property
// names that the sprite, batch, effect and UI code set by id. Each id is looked up once, when the
// program's statics are made, and never changes (ids are process-wide). Not seen by scripts.
// The fields keep the property names they stand for. ORDER ShaderNameIDCache: declaration order is
// the contract's table order.

#include "engine/render/shader.h"

class ShaderNameIDCache {
 public:
  ShaderNameIDCache() = delete;

  static inline const int _Alpha = engine::Shader::PropertyToID("_Alpha");
  static inline const int _AlphaTex = engine::Shader::PropertyToID("_AlphaTex");
  static inline const int _Lut = engine::Shader::PropertyToID("_Lut");
  static inline const int _MainTex = engine::Shader::PropertyToID("_MainTex");
  static inline const int _Tex1 = engine::Shader::PropertyToID("_Tex1");
  static inline const int _AlphaTex1 = engine::Shader::PropertyToID("_AlphaTex1");
  static inline const int _TintColor = engine::Shader::PropertyToID("_TintColor");
  static inline const int _AddColor = engine::Shader::PropertyToID("_AddColor");
  static inline const int _Color = engine::Shader::PropertyToID("_Color");
  static inline const int flarePower = engine::Shader::PropertyToID("flarePower");
  static inline const int lightPower = engine::Shader::PropertyToID("lightPower");
  static inline const int delta = engine::Shader::PropertyToID("delta");
  static inline const int _Speed = engine::Shader::PropertyToID("_Speed");
  static inline const int _Gap = engine::Shader::PropertyToID("_Gap");
  static inline const int _Power = engine::Shader::PropertyToID("_Power");
  static inline const int _Bloom = engine::Shader::PropertyToID("_Bloom");
  static inline const int _x = engine::Shader::PropertyToID("_x");
  static inline const int _y = engine::Shader::PropertyToID("_y");
  static inline const int _z = engine::Shader::PropertyToID("_z");
  static inline const int _groundHeight = engine::Shader::PropertyToID("_groundHeight");
  static inline const int _LightMap = engine::Shader::PropertyToID("_LightMap");
  static inline const int _LightMapColor = engine::Shader::PropertyToID("_LightMapColor");
  static inline const int _Parameter = engine::Shader::PropertyToID("_Parameter");
  static inline const int _MaskRect = engine::Shader::PropertyToID("_MaskRect");
  static inline const int _ClipingRect = engine::Shader::PropertyToID("_ClipingRect");
  static inline const int _ClipTex = engine::Shader::PropertyToID("_ClipTex");
  static inline const int _Fade = engine::Shader::PropertyToID("_Fade");
  static inline const int _FadePower = engine::Shader::PropertyToID("_FadePower");
};
