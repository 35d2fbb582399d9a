/*
 * Turns the spline beside it into a polyline. onStart looks up both components once and styles the
 * line; onUpdate then samples the spline from m_startT in steps of m_step and writes the samples
 * as vertices. The line renderer's enabled flag is the switch, since no sampling is done while it
 * is off. Range and step are read afresh at each sampling, so changes to them show at the next
 * one.
 */
#include "splines/tr_in_game_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace TrelvoPro {

namespace {
// More vertices than any drawn spline needs; a step this small is a data fault.
constexpr float kMaxVertices = 100000;
}  // namespace

void TRInGameRenderer::describe(eng::TypeBuilder& t) {
  using R = TRInGameRenderer;
  t.field("m_shaderName", &R::m_shaderName)
      .field("m_startColor", &R::m_startColor)
      .field("m_endColor", &R::m_endColor)
      .field("m_startWidth", &R::m_startWidth)
      .field("m_endWidth", &R::m_endWidth)
      .field("m_startT", &R::m_startT)
      .field("m_endT", &R::m_endT)
      .field("m_step", &R::m_step);
}

eng::LineRenderer* TRInGameRenderer::InGameLineRenderer() const {
  return m_lineRenderer.get();
}
void TRInGameRenderer::SetInGameLineRenderer(eng::LineRenderer* r) {
  m_lineRenderer = r;
}

void TRInGameRenderer::SetShaderName(std::string name) {
  m_shaderName = std::move(name);
  if (m_lineRenderer) ApplyMaterial();
}

void TRInGameRenderer::ApplyMaterial() {
  eng::LineRenderer* lr = m_lineRenderer.get();
  if (!lr) return;
  // An unknown shader is logged by the material lookup; the line then keeps its material.
  if (eng::MaterialPtr m = eng::Material::create(m_shaderName)) lr->setMaterial(std::move(m));
}

void TRInGameRenderer::onStart() {
  m_spline = object().getComponent<TRSpline>();
  m_lineRenderer = object().getComponent<eng::LineRenderer>();
  eng::LineRenderer* lr = m_lineRenderer.get();
  if (!lr) {
    eng::Log::error("TRInGameRenderer " + object().path() +
                    ": needs a LineRenderer on the same object; nothing is drawn");
    return;
  }
  // There is no return here: the line is still styled, and onUpdate stops at its own spline check.
  if (!m_spline)
    eng::Log::error("TRInGameRenderer " + object().path() +
                    ": needs a TRSpline on the same object; nothing is drawn");
  ApplyMaterial();
  lr->startColor = m_startColor;
  lr->endColor = m_endColor;
  lr->startWidth = m_startWidth;
  lr->endWidth = m_endWidth;
}

void TRInGameRenderer::onUpdate() {
  eng::LineRenderer* lr = m_lineRenderer.get();
  const TRSpline* spline = m_spline.get();
  if (!lr || !lr->enabled() || !spline) return;
  // Dividing before m_step is checked is harmless in floating point: a zero step gives infinity or
  // NaN, and the negated comparisons below turn NaN away as well.
  const float span = (m_endT - m_startT) / m_step;
  // A step of zero or less, or a reversed range, draws nothing rather than a runaway count.
  if (!(m_step > 0) || !(span >= 0)) {
    lr->setPositionCount(0);
    return;
  }
  if (span > kMaxVertices)
    eng::Log::error("TRInGameRenderer " + object().path() + ": step " + std::to_string(m_step) +
                    " asks for too many vertices; drawing the first " +
                    std::to_string(static_cast<int>(kMaxVertices)));
  // The clamp comes before the cast because converting a float too large for int is undefined. A
  // range of 0 to 1 with step 0.25 gives 4 vertices, at 0, 0.25, 0.5 and 0.75.
  const int count = static_cast<int>(std::min(span, kMaxVertices));
  lr->setPositionCount(count);
  float t = m_startT;
  for (int i = 0; i < count; ++i) {
    eng::Vec3 p;
    if (spline->Evaluate(t, p)) lr->setPosition(i, p);
    t += m_step;
  }
}

}  // namespace TrelvoPro
