#pragma once
// A playing video shown as a full-screen card: there are no video files, so the card names the
// clip and shows its time running, while the engine's video model counts the clip's length and
// fires its end event. Cards lie over the world and under the UI, so a skip button stays on top.
#include <string>

namespace eng {
class Engine;
}

namespace fe {

class Painter;
class TextRenderer;

// "0:07 / 0:15": seconds shown as whole minutes and seconds, the time rounded down.
std::string videoClock(double seconds, double length);

// Draws a card for every active video player that is playing or paused.
void drawVideoCards(const eng::Engine& engine, Painter& painter, TextRenderer& text);

}  // namespace fe
