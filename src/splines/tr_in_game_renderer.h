#pragma once
// Draws the spline on its own object during play as a line through points sampled along it, with
// a colour and width gradient from start to end. Needs a LineRenderer on the same object.
//
// Hooks: onStart takes the spline and the line renderer and styles the line; onUpdate resamples
// the line while the line renderer is enabled.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/line_renderer.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

class TRInGameRenderer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::LineRenderer* InGameLineRenderer() const;
  void SetInGameLineRenderer(eng::LineRenderer* r);
  const std::string& ShaderName() const { return m_shaderName; }
  // Once the line renderer is known, it also gets a new material with this shader.
  void SetShaderName(std::string name);
  // Colours and widths set after the first update are stored, not applied.
  const eng::Color& StartColor() const { return m_startColor; }
  void SetStartColor(const eng::Color& c) { m_startColor = c; }
  const eng::Color& EndColor() const { return m_endColor; }
  void SetEndColor(const eng::Color& c) { m_endColor = c; }
  float StartWidth() const { return m_startWidth; }
  void SetStartWidth(float w) { m_startWidth = w; }
  float EndWidth() const { return m_endWidth; }
  void SetEndWidth(float w) { m_endWidth = w; }
  float StartT() const { return m_startT; }
  void SetStartT(float t) { m_startT = t; }
  float EndT() const { return m_endT; }
  void SetEndT(float t) { m_endT = t; }
  float Step() const { return m_step; }
  void SetStep(float s) { m_step = s; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void ApplyMaterial();

  eng::Ref<TRSpline> m_spline;
  eng::Ref<eng::LineRenderer> m_lineRenderer;
  std::string m_shaderName = "Particles/Additive";
  eng::Color m_startColor{0, 1, 0, 1};
  eng::Color m_endColor{1, 0, 0, 1};
  float m_startWidth = 0.05f;
  float m_endWidth = 0.1f;
  float m_startT = 0;
  float m_endT = 1;
  float m_step = 0.01f;
};

}  // namespace TrelvoPro
