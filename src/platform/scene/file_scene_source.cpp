/*
 * Serves scenes and templates by name from a folder. The catalogue is read once, when the source
 * is made, and is not refreshed, while hasTemplate() asks the disk at each call. Building a scene
 * or loading a template goes through a SceneLoader made for that one call.
 */
#include "platform/scene/file_scene_source.h"

#include <filesystem>

#include "platform/core/data.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/scene/scene_loader.h"

namespace eng {

namespace {

class FileSceneSource final : public SceneSource {
 public:
  explicit FileSceneSource(SceneCatalogue c) : catalogue_(std::move(c)) {}

  std::string nameAt(int buildIndex) const override {
    const SceneCatalogue::Entry* e = catalogue_.at(buildIndex);
    return e ? e->name : std::string();
  }
  int buildIndexOf(const std::string& name) const override { return catalogue_.indexOf(name); }
  void build(Engine& e, Scene& scene) override {
    // The scene is found by its name, not by an index it carries; a result of 0 or more also means
    // at(i) has an entry.
    const int i = catalogue_.indexOf(scene.name);
    if (i < 0) throw DataError(scene.name, "", "no scene of that name in the build list");
    SceneLoader(e, catalogue_.templatesFolder()).buildFile(catalogue_.at(i)->file, scene);
  }
  SceneObject* loadTemplate(Engine& e, const std::string& name) override {
    return SceneLoader(e, catalogue_.templatesFolder()).loadTemplate(name);
  }
  bool hasTemplate(const std::string& name) const override {
    // The name becomes part of a path, so it is checked before the disk is touched.
    if (!validTemplateName(name)) return false;
    std::error_code ec;  // an unreadable folder reads as "no such template"
    return std::filesystem::is_regular_file(
        std::filesystem::path(catalogue_.templatesFolder()) / (name + ".json"), ec);
  }

 private:
  SceneCatalogue catalogue_;
};

}  // namespace

std::unique_ptr<SceneSource> makeFileSceneSource(std::string scenesFolder) {
  return std::make_unique<FileSceneSource>(SceneCatalogue::readFolder(scenesFolder));
}

}  // namespace eng
