/*
 * Turns the JSON build list into an ordered table of scene names and file paths, and answers
 * lookups by name or position. Reading from a folder parses build.json there and passes the
 * document to the general reader, which checks each entry before storing it. A scene's position in
 * the list is its build index, so the order in the data matters.
 */
#include "platform/scene/scene_catalogue.h"

#include <filesystem>

#include "platform/core/data.h"
#include "platform/scene/scene_loader.h"

namespace eng {

namespace {

// Scene files stay inside the scenes folder: the list is data and may come from anywhere.
bool staysInside(const std::string& rel) {
  const std::filesystem::path p(rel);
  // A root name is tested on its own because on Windows "C:x.json" has one and still counts as
  // relative.
  if (rel.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path components, so "a..b.json" passes, while "a/../b.json" is refused even
  // though it would end up inside.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

SceneCatalogue SceneCatalogue::readFolder(const std::string& scenesFolder) {
  const std::string file = (std::filesystem::path(scenesFolder) / "build.json").string();
  return read(DataView::parseFile(file), scenesFolder);
}

SceneCatalogue SceneCatalogue::read(const DataView& doc, const std::string& scenesFolder) {
  SceneCatalogue c;
  c.folder_ = scenesFolder;
  if (!doc.isObject()) doc.fail("expected the build list as an object");
  for (const std::string& k : doc.keys())
    if (k != "format" && k != "scenes") doc.member(k).fail("unknown key \"" + k + "\"");
  if (doc.has("format") && doc.member("format").asInt() != SceneLoader::kFormatVersion)
    doc.member("format").fail("format " + doc.member("format").dump() + " is not supported");
  const DataView list = doc.member("scenes");
  if (!list.isArray()) list.fail("expected the scenes as a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const DataView e = list.at(i);
    std::string name, rel;
    // The short form "city" gives the name "city" and the file "city.json"; the path check below
    // covers derived names too.
    if (e.isString()) {
      name = e.asName();
      rel = name + ".json";
    } else {
      if (!e.isObject()) e.fail("expected a scene as a name or {\"name\": ..., \"file\": ...}");
      for (const std::string& k : e.keys())
        if (k != "name" && k != "file") e.member(k).fail("unknown key \"" + k + "\"");
      name = e.member("name").asName();
      rel = e.has("file") ? e.member("file").asString() : name + ".json";
    }
    if (name.empty()) e.fail("a scene needs a name");
    // Searches only the entries stored so far, so the later of two equal names is the one
    // reported.
    if (c.indexOf(name) >= 0) e.fail("scene \"" + name + "\" is listed twice");
    if (!staysInside(rel))
      e.fail("scene file \"" + rel + "\" must be a relative path inside the scenes folder");
    c.scenes_.push_back(Entry{name, (std::filesystem::path(scenesFolder) / rel).string()});
  }
  return c;
}

int SceneCatalogue::indexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An index of -1 from a failed name lookup gives null here; other results point into this
// catalogue's own list and must not outlive it.
const SceneCatalogue::Entry* SceneCatalogue::at(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return nullptr;
  return &scenes_[static_cast<size_t>(buildIndex)];
}

std::string SceneCatalogue::templatesFolder() const {
  return (std::filesystem::path(folder_) / "templates").string();
}

}  // namespace eng
