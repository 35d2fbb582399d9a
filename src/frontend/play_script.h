#pragma once
// What a player does at the desk, written down so a session can be played again: the pictures in
// docs/ are made this way (play --script FILE). The commands become real window events (keys
// and mouse clicks pushed into SDL's queue), so the game takes them exactly as it takes a
// person's; every frame is 1/60 s long, so a script shows the same moments every time.
//
// One command a line; blank lines and lines starting with # are skipped:
//   frames N             runs N frames
//   key NAME down|up     holds or lets go a key, by its SDL name: W, Space, F, Left, Return
//   click /Path          a mouse click on the middle of that UI object as it is drawn
//   type TEXT            the rest of the line typed on the keyboard, as the window's text input
//                        gives it (to the text field a click gave the focus)
//   screenshot FILE      the next frame drawn is written to FILE as a PNG, in the out folder
//                        (play --out DIR) unless FILE is an absolute path
//   until [N] /Path      runs frames until that object is shown and would take a tap (a button
//                        on it interactable), at most N frames (3600: a minute); a wait that
//                        runs out stops the script there
//   mark NAME            says "play: mark NAME" on the standard output at once, with the frames
//                        run so far: a program timing the game's launch reads it as it comes
// The game ends with the script.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace fe {

class FrontEnd;

struct PlayCommand {
  enum class Kind { Frames, Key, Click, Type, Screenshot, Until, Mark };
  Kind kind = Kind::Frames;
  int line = 0;
  int frames = 0;     // Frames; Until: the most frames it waits
  std::string text;   // the key's name, the object's path, the text typed, the file, the mark
  bool down = false;  // Key
};

struct PlayScript {
  std::vector<PlayCommand> commands;
  std::string error;  // "line N: what is wrong", or empty
};

PlayScript parsePlayScript(std::string_view text);
// The file's script; an unreadable file is an error naming it.
PlayScript readPlayScript(const std::string& path);

// Plays the script through the front end; empty when it ran to its end, else "line N: why" for
// the command that could not be carried out (no such object, a screenshot not written). Each
// screenshot written is said on the standard output, with the file it went to. Each frame is
// 1/60 s of play, so a screenshot shows the same moment every time; with realTime a frame is as
// long as the last one took, as a player's are (for timing the game from outside).
std::string runPlayScript(FrontEnd& game, eng::Engine& engine, const PlayScript& script,
                          const std::string& outFolder, bool realTime = false);

}  // namespace fe
