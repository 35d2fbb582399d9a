#pragma once
// The audio clips scene data may name, listed with their lengths in `<scenes folder>/audio/
// clips.json` and added to AudioClips when the scene folder is opened (makeFileSceneSource):
//
//   {"clips": {"Sounds/Button": 0.08, "Sounds/MainMenu": 20}}
//
// A folder without the file has no clips of its own. A broken file is refused with its file,
// place and fault (DataError), and no clip of it is added.
#include <string>

namespace eng {

void readClipCatalogue(const std::string& scenesFolder);

}  // namespace eng
