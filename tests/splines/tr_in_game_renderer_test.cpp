// The in-game spline line: vertex count and positions, styling, and what it does without its
// parts.
#include "splines/tr_in_game_renderer.h"
#include "platform/media/line_renderer.h"
#include "spline_fixture.h"

namespace splinetest {
namespace {

using TrelvoPro::TRInGameRenderer;

class InGameRenderer : public SplineFixture {
 protected:
  // The straight spline x = 100 t with a line renderer and the in-game renderer beside it.
  TRInGameRenderer* drawn(TRSpline* s = nullptr) {
    if (!s) s = makeStraight();
    // The line renderer goes on the same object and before the in-game renderer, so it is already
    // there when the first frame looks for it.
    line = s->object().addComponent<eng::LineRenderer>();
    return s->object().addComponent<TRInGameRenderer>();
  }
  eng::LineRenderer* line = nullptr;
};

TEST_F(InGameRenderer, DefaultsDrawOneHundredVerticesUpToButExcludingTheEnd) {
  drawn();
  // The first frame both styles the line and fills in its vertices.
  e.step(0.02f);
  ASSERT_EQ(line->positionCount(), 100);
  // The range 0 to 1 in steps of 0.01 gives 100 vertices at t = 0, 0.01 and so on to 0.99. The
  // last one therefore sits at x = 99, not 100.
  float t = 0;
  for (int i = 0; i < 100; ++i) {
    expectVecNear(line->getPosition(i), {100 * t, 0, 0}, 1e-3f, std::to_string(i));
    t += 0.01f;
  }
  EXPECT_NEAR(line->getPosition(99).x, 99, 1e-3f);
  // Styled once at start.
  ASSERT_NE(line->material(), nullptr);
  EXPECT_EQ(line->material()->shader(), "Particles/Additive");
  EXPECT_EQ(line->startColor, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(line->endColor, (eng::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.1f);
}

TEST_F(InGameRenderer, RangeAndStepSetTheVertexCount) {
  struct Case {
    float startT, endT, step;
    int count;
  };
  // The count is the range divided by the step, with the fraction dropped: 0.5 / 0.05 = 10, and 1
  // / 0.3 = 3.33 gives 3. An empty or reversed range and a zero or negative step give no vertices.
  const Case cases[] = {{0.25f, 0.75f, 0.05f, 10}, {0.5f, 0.5f, 0.01f, 0}, {0, 1, 0.3f, 3},
                        {0.8f, 0.2f, 0.1f, 0},     {0, 1, 0, 0},           {0, 1, -0.1f, 0}};
  TRInGameRenderer* r = drawn();
  e.step(0.02f);
  for (const Case& c : cases) {
    r->SetStartT(c.startT);
    r->SetEndT(c.endT);
    r->SetStep(c.step);
    e.step(0.02f);
    EXPECT_EQ(line->positionCount(), c.count) << c.startT << " " << c.endT << " " << c.step;
    // An empty line has no vertex 0 to read.
    if (c.count > 0) {
      EXPECT_NEAR(line->getPosition(0).x, 100 * c.startT, 1e-3f);
    }
  }
}

TEST_F(InGameRenderer, LaterStylingIsStoredNotApplied) {
  TRInGameRenderer* r = drawn();
  e.step(0.02f);
  // The styling was copied to the line on the first frame, so this changes the renderer's own
  // value and leaves the line green.
  r->SetStartColor({0, 0, 1, 1});
  r->SetEndWidth(3);
  e.step(0.02f);
  EXPECT_EQ(line->startColor, (eng::Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(line->endWidth, 0.1f);
  EXPECT_EQ(r->StartColor(), (eng::Color{0, 0, 1, 1}));
  // The shader is applied whenever it is set once the line is known.
  r->SetShaderName("Unlit/Color");
  EXPECT_EQ(line->material()->shader(), "Unlit/Color");
  // An unknown shader name is logged as an error and the material keeps the shader it had.
  r->SetShaderName("No/Such Shader");
  EXPECT_EQ(line->material()->shader(), "Unlit/Color");
  EXPECT_TRUE(eng::Log::contains("No/Such Shader", eng::LogLevel::Error));
}

TEST_F(InGameRenderer, DisabledLineIsLeftAlone) {
  drawn();
  // Five differs from the default count of 100, so a redraw of the disabled line would show.
  line->setPositionCount(5);
  line->setEnabled(false);
  e.step(0.02f);
  EXPECT_EQ(line->positionCount(), 5);
}

TEST_F(InGameRenderer, TooFewControlPointsLeaveEveryVertexWhereItWas) {
  // Three points are too few to evaluate the curve. The vertex count is still set from range and
  // step, but no position is written and the vertices stay at the origin.
  TRSpline* s = makeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false,
                           SplineParameterization::Centripetal, "Short");
  drawn(s);
  e.step(0.02f);
  ASSERT_EQ(line->positionCount(), 100);
  for (int i = 0; i < 100; ++i) expectVecNear(line->getPosition(i), {0, 0, 0}, 0);
}

TEST_F(InGameRenderer, MissingLineRendererIsReportedAndNothingBreaks) {
  TRSpline* s = makeStraight();
  s->object().addComponent<TRInGameRenderer>();
  // Several frames are run so that the updates after the failed start are covered too.
  e.advance(3, 0.02f);
  EXPECT_TRUE(eng::Log::contains("needs a LineRenderer", eng::LogLevel::Error));
}

}  // namespace
}  // namespace splinetest
