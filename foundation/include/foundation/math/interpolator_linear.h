#pragma once
// MathEx::Interpolator_Linear: moves a float toward a target at a constant speed (units per second),
// stopping exactly at the target.

#include <cmath>

namespace MathEx {

class Interpolator_Linear {
 public:
  // Sets both current and target.
  void Set(float v) { m_cur = m_dest = v; }
  void SetDest(float v) { m_dest = v; }
  void SetCur(float v) { m_cur = v; }
  float Get() const { return m_cur; }
  float GetDest() const { return m_dest; }
  float GetSpeed() const { return m_speed; }
  // Stores |s|.
  void SetSpeed(float s) { m_speed = std::fabs(s); }
  bool IsRunning() const { return m_cur != m_dest; }

  // One step of dt seconds toward the target; a step that reaches or passes it lands on it.
  void Update(float dt) {
    if (!IsRunning()) return;
    const float direction = m_dest > m_cur ? 1.0f : -1.0f;
    const float next = m_cur + direction * m_speed * dt;
    const bool reached = direction > 0 ? next >= m_dest : next <= m_dest;
    m_cur = reached ? m_dest : next;
  }

 private:
  float m_cur = 0.0f;
  float m_dest = 0.0f;
  float m_speed = 0.0f;
};

}  // namespace MathEx
