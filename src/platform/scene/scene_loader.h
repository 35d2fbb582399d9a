#pragma once
// Builds scenes and templates from their data files (format: docs/scene-format.md).
//
// Contract:
// - A build is all or nothing. Every object is made staged: in no scene, no hook run. Only when
//   every object, component, field, reference and binding has been read and checked are the
//   roots handed to the scene and the new templates to the engine; the engine then runs the
//   hooks when it starts the scene. On any fault every staged object is freed and a DataError
//   names the file, the path inside it and the fault.
// - Two passes: all objects and components first, then the fields, so a reference may name an
//   object written later in the file.
// - Objects nest at most kMaxDepth levels deep, counting the levels of the templates that
//   instances copy; building takes time and memory in proportion to the number of objects.
// - Component types come from the engine's registry (Engine::types()).
// - Templates are engine-wide by name. One build defines each name at most once (in the scene's
//   "templates" list or in `<templatesFolder>/<Name>.json`); a template already in the engine is
//   reused when it was read from the same file, and a duplicate otherwise.
#include <string>

namespace eng {

class Engine;
class SceneObject;
class DataView;
struct Scene;

// Whether a name may name a template: it becomes a file name, so nothing that could leave the
// templates folder.
bool validTemplateName(const std::string& n);

class SceneLoader {
 public:
  // `templatesFolder` is where "#Name" finds templates that have a file of their own.
  SceneLoader(Engine& e, std::string templatesFolder);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Adds the objects of a scene document (parsed text or a file) to `scene`. Throws DataError.
  void build(const DataView& doc, Scene& scene);
  void buildFile(const std::string& file, Scene& scene);

  // The engine template of this name, read from its file when the engine does not hold it yet.
  // Throws DataError.
  SceneObject* loadTemplate(const std::string& name);

  // The format version this loader reads and writes in "format".
  static constexpr int kFormatVersion = 1;
  // How deep objects may nest: far beyond any hand-made scene, and well within what the
  // engine's walks over a tree handle.
  static constexpr int kMaxDepth = 1000;

 private:
  class Build;
  // The only places that reach into the engine's and the objects' internals.
  static SceneObject* stage(Engine& e, std::string name);
  static void adopt(SceneObject* parent, SceneObject* child);
  static void unstage(Engine& e, SceneObject* root);
  static void joinScene(SceneObject* root, Scene& s);
  static void joinTemplates(Engine& e, SceneObject* root);
  // Marks a root to move to the persistent objects when its scene starts.
  static void keepOnLoad(SceneObject* root);

  Engine& engine_;
  std::string templatesFolder_;
};

}  // namespace eng
