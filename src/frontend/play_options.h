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
//   --real-time        a script's frames last as long as they take, as a player's do
//   --out DIR          where a script's screenshots go (default: drivetown-play in the temporary
//   folder)
//   --stats            at exit, the frames' median and 99th-percentile time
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
  bool stats = false;  // print the frame times at exit
  std::string script;
  bool realTime = false;  // a script's frames by the clock instead of 1/60 s each
  std::string outFolder;  // empty: defaultOutFolder()
  bool usage = false;     // --help: print the usage and stop
  std::string error;      // a usage error, said in one line
};

PlayOptions parsePlayOptions(const std::vector<std::string>& args);
// A line a form (the first two), then a line an option, as drive --help has them.
const char* playUsage();
// The usage and the scenes a build list holds, for --help.
std::string playHelp(const std::vector<std::string>& buildList);

// Where a script's screenshots and the no-display picture go unless --out says: a folder in the
// system's temporary folder, so that trying an example never writes over a file of the tree.
std::string defaultOutFolder();
// A screenshot's file as a script names it, in the out folder; an absolute path stays as it is.
std::string outPath(const std::string& outFolder, const std::string& file);

// Frames played with no display and no --frames or --script: a few seconds, then the last frame
// as a picture, so an offscreen run ends by itself and shows what it drew.
inline constexpr int kOffscreenFrames = 300;

// Why a scene asked for cannot be played: empty when the build list holds it, else one line
// naming it, the nearest name the list holds and every scene that is there.
std::string sceneNotFound(const std::vector<std::string>& buildList, const std::string& asked);

// The scenes to open, best first: the first of them in the build list is played. A new scene
// that should open the game goes at the front of this list.
const std::vector<std::string>& preferredScenes();

// The scene to play: the one asked for, else the first preferred scene in the build list, else
// the first scene of the list; empty when the list is empty.
std::string chooseScene(const std::vector<std::string>& buildList, const std::string& asked);

}  // namespace fe
