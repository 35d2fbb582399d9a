#pragma once
// The build list: the scenes of the game in build order, each with its file, read from
// `<scenes folder>/build.json` (format: docs/scene-format.md).
#include <string>
#include <vector>

namespace eng {

class DataView;

class SceneCatalogue {
 public:
  struct Entry {
    std::string name;
    std::string file;  // full path
  };

  // Reads `<scenesFolder>/build.json`; throws DataError.
  static SceneCatalogue readFolder(const std::string& scenesFolder);
  // File names in `doc` are relative to `scenesFolder`.
  static SceneCatalogue read(const DataView& doc, const std::string& scenesFolder);

  const std::vector<Entry>& scenes() const { return scenes_; }
  // Build position of a scene, -1 when it is not listed.
  int indexOf(const std::string& name) const;
  const Entry* at(int buildIndex) const;
  const std::string& folder() const { return folder_; }
  std::string templatesFolder() const;

 private:
  std::string folder_;
  std::vector<Entry> scenes_;
};

}  // namespace eng
