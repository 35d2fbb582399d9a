// Scene changes, and finding objects in the loaded scenes.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/type_registry.h"
#include "platform/core/vector_util.h"

namespace eng {

// ---- scenes
// ----------------------------------------------------------------------------------------

void Engine::setSceneSource(std::unique_ptr<SceneSource> s) {
  source_ = std::move(s);
}

// Only records the name; step() picks it up after flushDestroyed, late in the frame, so the
// caller's scene lives on until then. A second call before that point replaces the first, and an
// empty name counts as no request.
void Engine::loadScene(const std::string& name) {
  pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
  // With no source the name comes out empty too, so both cases take the error path below.
  const std::string name = source_ ? source_->nameAt(buildIndex) : std::string();
  if (name.empty()) {
    Log::error("loadScene: no scene at build position " + std::to_string(buildIndex));
    return;
  }
  loadScene(name);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName = name;
  // The count beside the op is the number of finishAsyncLoads passes left, the one that loads
  // included.
  asyncLoads_.emplace_back(op, asyncFrames_);
  return op;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
  const std::string name = source_ ? source_->nameAt(buildIndex) : std::string();
  if (!name.empty()) return loadSceneAsync(name);
  // This op is born finished and never enters asyncLoads_, so the caller still gets an object to
  // check but loadFinished is not called for it.
  auto op = std::make_shared<AsyncLoad>();
  op->isDone = true;
  op->failed = true;
  op->error = "no scene at build position " + std::to_string(buildIndex);
  Log::error("loadSceneAsync: " + op->error);
  return op;
}

// Turns a DataError into a log line so the frame goes on; other exceptions pass through to step().
void Engine::performSceneLoad(const std::string& name) {
  try {
    loadSceneNow(name);
  } catch (const DataError& e) {
    Log::error(std::string("scene load failed: ") + e.what());
  }
}

void Engine::loadSceneNow(const std::string& name) {
  if (!source_) throw DataError(name, "", "no scene source is set");
  const int index = source_->buildIndexOf(name);
  if (index < 0) throw DataError(name, "", "no scene of that name in the build list");
  // Build the new scene first: a broken one leaves the current scene untouched.
  auto next = std::make_unique<Scene>();
  next->name = name;
  next->buildIndex = index;
  source_->build(*this, *next);

  // Unload the current scene: everything but the persistent objects.
  Scene* old = active_;
  while (!old->roots.empty()) destroyTree(old->roots.back());
  // Finish the destruction while the old Scene record still exists, because the assignment to
  // scenes_[1] frees it.
  flushDestroyed();

  // Taken before the move leaves next empty.
  Scene* raw = next.get();
  scenes_[1] = std::move(next);  // frees the old Scene record (its roots are gone)
  active_ = raw;
  // Objects are activated before SceneLoaded is raised, so its handlers meet a scene whose
  // onCreate and onEnable hooks have run.
  startScene(raw);
  events_.raise(SceneLoaded{raw});
}

void Engine::finishAsyncLoads() {
  for (size_t i = 0; i < asyncLoads_.size();) {
    auto& [op, left] = asyncLoads_[i];
    if (--left > 0) {
      // With asyncFrames_ at 3, progress reads 0.3, then 0.6, and the third pass loads. It is
      // capped at 0.9, so 1 is reached only by a load that succeeded.
      op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(asyncFrames_));
      ++i;
      continue;
    }
    // op refers into the vector, so the shared pointer is copied before the erase. The entry goes
    // before the load because hooks run by the load may request further loads and grow the list.
    // The index stays put, as the next entry has moved into this place.
    auto done = op;
    asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
    try {
      loadSceneNow(done->sceneName);
      done->progress = 1;
    } catch (const DataError& e) {
      done->failed = true;
      done->error = e.what();
      Log::error(std::string("scene load failed: ") + e.what());
    }
    // Set on success and failure alike, and before the scheduler is told, so the outcome is
    // complete by then.
    done->isDone = true;
    sequences_->loadFinished(done.get());
  }
}

void Engine::startScene(Scene* scene) {
  // A copy, since hooks run by the activation may change the scene's root list.
  const std::vector<SceneObject*> roots = scene->roots;
  for (SceneObject* r : roots) {
    // An earlier root's hooks may have moved this one to another scene or given it a parent; it is
    // then no longer a root to start here.
    if (r->scene_ != scene || r->parent_ != nullptr) continue;
    if (r->keepOnLoad_) dontDestroyOnLoad(r);  // marked in the scene's data
    r->updateActiveInHierarchy(true);
  }
}

// ---- finding
// ---------------------------------------------------------------------------------------

namespace {
// Visits the parent before its children and stops everything as soon as fn returns true. An
// inactive object hides its whole subtree unless includeInactive is set; one being destroyed hides
// its subtree in either case.
template <class Fn>
bool walk(SceneObject* o, bool includeInactive, const Fn& fn) {
  if (!includeInactive && !o->activeInHierarchy()) return false;
  if (o->isDestroying()) return false;
  if (fn(o)) return true;
  for (SceneObject* c : o->children())
    if (walk(c, includeInactive, fn)) return true;
  return false;
}
}  // namespace

// The active scene is searched before the persistent one, and the first match in walk order wins.
SceneObject* Engine::find(std::string_view name) const {
  if (!name.empty() && name.front() == '/') return findPath(name);
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, false, [&](SceneObject* o) {
            if (o->name() == name) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

// A leading slash has no special meaning here: the whole string is compared with each name.
SceneObject* Engine::findIncludingInactive(std::string_view name) const {
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, true, [&](SceneObject* o) {
            if (o->name() == name) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

SceneObject* Engine::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // For "/A/B/C" the root name is "A" and the rest "B/C"; for "/A" the rest is empty.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Roots may share a name, so a root without the wanted child does not end the search. Active
  // state is not checked on the root.
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (r->name() == rootName && !r->isDestroying())
        if (SceneObject* o = r->findChild(rest)) return o;
  return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      if (walk(r, false, [&](SceneObject* o) {
            if (o->tag() == tag) found = o;
            return found != nullptr;
          }))
        return found;
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<SceneObject*> out;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      walk(r, includeInactive, [&](SceneObject* o) {
        if (o->tag() == tag) out.push_back(o);
        // Returning false keeps the walk going, so every match is collected.
        return false;
      });
  return out;
}

// Parents come before their children, and objects being destroyed are left out even when
// includeInactive is true.
std::vector<SceneObject*> Engine::allObjects(bool includeInactive) const {
  std::vector<SceneObject*> out;
  for (Scene* s : {active_, persistent_})
    for (SceneObject* r : s->roots)
      walk(r, includeInactive, [&](SceneObject* o) {
        out.push_back(o);
        return false;
      });
  return out;
}

}  // namespace eng
