#pragma once
// The play command's own options (the settings' --set and --settings come first, see
// docs/settings.md):
//   --frames N         run N frames of 1/60 s each, then exit
//   --screenshot FILE  write the last of those frames as a PNG (needs --frames)
//   --scene NAME       play this scene instead of the best one available
//   --scenes DIR       the scenes folder (default: the scenesFolder setting)
//   --help-overlay     show the key help from the start
//   --mute             no sound output
//   --script FILE      play what the file says a player does, then exit (play_script.h)
#include <string>
#include <vector>

namespace fe {

struct PlayOptions {
  int frames = 0;
  std::string screenshot;
  std::string scene;
  std::string scenesFolder;
  bool helpOverlay = false;
  bool mute = false;
  std::string script;
  bool usage = false;  // --help: print the usage and stop
  std::string error;   // a usage error, said in one line
};

PlayOptions parsePlayOptions(const std::vector<std::string>& args);
const char* playUsage();

// The scenes to open, best first: the first of them in the build list is played. A new scene
// that should open the game goes at the front of this list.
const std::vector<std::string>& preferredScenes();

// The scene to play: the one asked for, else the first preferred scene in the build list, else
// the first scene of the list; empty when the list is empty.
std::string chooseScene(const std::vector<std::string>& buildList, const std::string& asked);

}  // namespace fe
