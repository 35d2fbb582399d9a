/*
 * Covers the whole screen with an opaque card for a video that is playing or paused, with its
 * name, clock and progress bar on top. Each frame's call reads the players afresh and keeps
 * nothing between calls. Shapes are painted in call order, so the backdrop has to come before the
 * text and the bar's track before its fill.
 */
#include "frontend/video_card.h"

#include <cmath>
#include <cstdio>

#include "frontend/draw_text.h"
#include "platform/core/engine.h"
#include "platform/media/video_player.h"

namespace fe {

namespace {

// Negative times and NaN fail the s > 0 test and show as 0:00. Minutes are not carried into hours:
// 75.9 gives 1:15 and 3600 gives 60:00.
std::string minutesSeconds(double s) {
  const long whole = s > 0 ? static_cast<long>(std::floor(s)) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
  return buf;
}

}  // namespace

std::string videoClock(double seconds, double length) {
  return minutesSeconds(seconds) + " / " + minutesSeconds(length);
}

void drawVideoCards(const eng::Engine& engine, Painter& painter, TextRenderer& text) {
  const eng::Vec2 screen = painter.size();
  for (const eng::VideoPlayer* v : engine.findComponents<eng::VideoPlayer>()) {
    if (!v->isActiveAndEnabled() || !(v->isPlaying() || v->isPaused())) continue;
    painter.rect({{0, 0}, screen}, glm::vec4(0.04f, 0.05f, 0.07f, 1));
    const float u = screen.y / 720;  // sizes are set for a 720-pixel-high screen
    TextRequest title;
    title.text = v->clip.empty() ? std::string("Video") : v->clip;
    title.style.color = eng::Color{0.92f, 0.93f, 0.95f, 1};
    title.style.size = 40 * u;
    title.style.bold = true;
    title.rich = false;
    title.alignment = eng::TextAlignment::MiddleCenter;
    drawText(painter, text, title, {{0, screen.y * 0.5f}, {screen.x, 80 * u}});

    // Copying the title keeps its centring and plain-text setting; what differs is set again
    // below.
    TextRequest clock = title;
    clock.text = videoClock(v->time(), v->clipLength) + (v->isPaused() ? "  (paused)" : "");
    clock.style.size = 24 * u;
    clock.style.bold = false;
    clock.style.color = eng::Color{0.7f, 0.72f, 0.76f, 1};
    drawText(painter, text, clock, {{0, screen.y * 0.5f - 60 * u}, {screen.x, 40 * u}});

    // A clip without a length gets a full bar, which also avoids dividing by zero.
    const float f = v->clipLength > 0 ? static_cast<float>(v->time() / v->clipLength) : 1.0f;
    const eng::UiRect bar{{screen.x * 0.2f, screen.y * 0.3f}, {screen.x * 0.6f, 8 * u}};
    painter.rect(bar, glm::vec4(0.25f, 0.27f, 0.3f, 1));
    // The clamp keeps the fill inside its track when the time runs past the length.
    painter.rect({bar.min, {bar.size.x * eng::clamp01(f), bar.size.y}},
                 glm::vec4(0.95f, 0.75f, 0.2f, 1));
  }
}

}  // namespace fe
