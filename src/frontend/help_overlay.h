#pragma once
// The keys and buttons, listed over the game while F1 is held switched on; made from the same
// tables the input map uses (input_map.h), so it never tells of a key that does nothing.
#include <string>
#include <vector>

namespace fe {

class Painter;
class TextRenderer;

// One line per binding: "W / Up, S / Down  accelerate and brake, or walk on and back".
std::vector<std::string> helpLines();

void drawHelp(Painter& painter, TextRenderer& text);

}  // namespace fe
