/*
 * Runs each build as a transaction: stage the objects, read their fields, then commit, or discard
 * everything and pass the error on. The static helpers below do the linking, freeing and handing
 * over that the build asks for.
 */
#include "platform/scene/scene_loader.h"

#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_build.h"

namespace eng {

SceneLoader::SceneLoader(Engine& e, std::string templatesFolder)
    : engine_(e), templatesFolder_(std::move(templatesFolder)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::build(const DataView& doc, Scene& scene) {
  Build b(*this);
  try {
    b.stageScene(doc);
    b.readFields();
  } catch (...) {
    // Runs for any exception, not only data faults, so the staged objects do not outlive the
    // build.
    b.discard();
    throw;
  }
  b.commit(&scene);
}

void SceneLoader::buildFile(const std::string& file, Scene& scene) {
  build(DataView::parseFile(file), scene);
}

SceneObject* SceneLoader::loadTemplate(const std::string& name) {
  Build b(*this);
  SceneObject* t = nullptr;
  try {
    // If the engine already holds the template, nothing is staged or queued, and the remaining
    // steps have no work.
    t = b.templateNamed(name, nullptr);
    b.buildDeferred();
    b.readFields();
  } catch (...) {
    b.discard();
    throw;
  }
  b.commit(nullptr);
  return t;
}

SceneObject* SceneLoader::stage(Engine& e, std::string name) {
  return e.newObject(std::move(name));
}

void SceneLoader::adopt(SceneObject* parent, SceneObject* child) {
  // Staged objects are in no scene: linking them directly runs no hook and moves nothing.
  child->parent_ = parent;
  parent->children_.push_back(child);
}

void SceneLoader::unstage(Engine& e, SceneObject* root) {
  e.freeTree(root);
}

void SceneLoader::joinScene(SceneObject* root, Scene& s) {
  s.roots.push_back(root);
  // An explicit stack keeps the walk from using call depth for deep trees. Every descendant needs
  // the scene pointer, but only the root enters the scene's list.
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->scene_ = &s;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

void SceneLoader::keepOnLoad(SceneObject* root) {
  root->keepOnLoad_ = true;
}

void SceneLoader::joinTemplates(Engine& e, SceneObject* root) {
  e.templates_.push_back(root);
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Set on the whole tree, while templates_ lists only its root.
    o->isTemplate_ = true;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

}  // namespace eng
