#pragma once
// One build of scene or template data: the staged objects, the fields still to read and the
// templates met so far. Internal to the scene loader.
#include <map>
#include <string>
#include <vector>

#include "platform/core/data.h"
#include "platform/scene/scene_loader.h"

namespace eng {

class Component;
class TypeInfo;

class SceneLoader::Build {
 public:
  explicit Build(SceneLoader& owner) : owner_(owner) {}

  // Pass one for a scene document: templates of its "templates" list, then its objects.
  void stageScene(const DataView& doc);
  // Pass two: every field of every staged component, until none is left (templates first met
  // in a reference are staged and read on the way).
  void readFields();
  // Hands the staged roots to `scene` (may be null for a template-only build) and the new
  // templates to the engine. Nothing can fail after this starts.
  void commit(Scene* scene);
  // Frees every staged object; for a build that failed.
  void discard();

  // The template of this name: staged by this build, already in the engine, or read now.
  // `at` is where it was named (null: named by code). With `now` false a template still to be
  // made is only checked and queued (null is returned); buildDeferred makes it.
  SceneObject* templateNamed(const std::string& name, const DataView* at, bool now = true);
  void buildDeferred();

  // Resolves a reference written at `at` in the data of `self`, within `scopeRoot` (null: the
  // scene). Fails at `at` when it names nothing.
  SceneObject* resolve(const DataView& at, const std::string& ref, SceneObject* self,
                       SceneObject* scopeRoot);

 private:
  class Context;
  struct Pending {
    Component* component;
    DataView data;
    SceneObject* self;
    SceneObject* scopeRoot;  // null: references resolve in the scene
  };

  // `scopeRoot` null and `startsScope` set: the new object is the root references resolve in.
  // `depth` is the new object's level in the tree being built (a root is at 1).
  SceneObject* makeObject(const DataView& def, SceneObject* parent, SceneObject* scopeRoot,
                          bool startsScope, int depth);
  SceneObject* makeInstance(const DataView& def, SceneObject* parent, SceneObject* scopeRoot,
                            bool startsScope, int depth);
  SceneObject* makeFromTemplateDef(const std::string& name, const DataView& def,
                                   SceneObject* parent, int depth);
  void applyProperties(SceneObject* o, const DataView& def);
  void markPersistent(SceneObject* o, const DataView& def, SceneObject* parent, bool startsScope);
  Component* addComponent(SceneObject* o, const DataView& entry, SceneObject* scopeRoot);
  // The data of a template this build may make: its scene's list or its file (null: neither).
  const DataView* templateDef(const std::string& name);
  std::string templateFile(const std::string& name) const;
  void readComponent(const Pending& p);
  SceneObject* walk(const DataView& at, const std::string& ref, SceneObject* start,
                    std::string_view rest, SceneObject* scopeRoot, bool atSceneLevel);

  SceneLoader& owner_;
  std::string docFile_;                   // the scene file, or empty for a template-only build
  std::vector<SceneObject*> staged_;      // every parentless staged object, for discard
  std::vector<SceneObject*> sceneRoots_;  // in file order
  struct NewTemplate {
    SceneObject* object;
    std::string file;  // where it was read from
  };
  std::map<std::string, NewTemplate> newTemplates_;
  std::vector<std::string> newTemplateOrder_;
  std::map<std::string, DataView> sectionTemplates_;  // the scene's "templates" list
  std::map<std::string, DataView> fileTemplates_;     // template files read so far
  std::vector<std::string> expanding_;                // templates being expanded, innermost last
  std::vector<std::string> deferred_;  // templates to make once the current object is
  std::vector<Pending> pending_;
  std::vector<SceneObject*> persistentRoots_;  // roots marked to survive scene loads
};

}  // namespace eng
