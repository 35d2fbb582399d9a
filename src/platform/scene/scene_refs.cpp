// Pass two of a build: field values, and the references inside them.
#include <string_view>

#include "platform/core/change_epoch.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/value_type.h"
#include "platform/scene/scene_build.h"

namespace eng {

// What a field read sees: references resolve from the object whose field it is.
class SceneLoader::Build::Context final : public LoadContext {
 public:
  Context(SceneLoader::Build& b, SceneObject* self, SceneObject* scopeRoot)
      : build_(b), self_(self), scopeRoot_(scopeRoot) {}
  SceneObject* resolveObject(const DataView& at, const std::string& ref) override {
    return build_.resolve(at, ref, self_, scopeRoot_);
  }

 private:
  SceneLoader::Build& build_;
  SceneObject* self_;
  SceneObject* scopeRoot_;
};

// Runs after the objects exist, so a reference may name an object that comes later in the data.
void SceneLoader::Build::readFields() {
  // By index: reading a field may stage a template first named there, which appends its own
  // components to the list.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied, not referenced: a template staged during the read can grow pending_ and move its
    // storage, which would leave a reference dangling.
    const Pending p = pending_[i];
    readComponent(p);
    buildDeferred();
  }
  pending_.clear();
}

void SceneLoader::Build::readComponent(const Pending& p) {
  Context ctx(*this, p.self, p.scopeRoot);
  const TypeInfo& type = p.component->type();
  for (const std::string& key : p.data.keys()) {
    if (key == "type" || key == "enabled") continue;
    const DataView value = p.data.member(key);
    const FieldInfo* f = type.fields().find(key);
    // State names get their own message before the general one. Both checks count on fail() not
    // returning, since f is dereferenced right after them.
    if (!f && type.findState(key))
      value.fail("\"" + key + "\" is read-only state of " + type.name() +
                 ": it is worked out while the game runs and cannot be set in scene data");
    if (!f) value.fail("unknown field \"" + key + "\" of " + type.name());
    f->read(value, static_cast<void*>(p.component), &ctx);
    ChangeEpoch::bump();
  }
  std::string fault;
  // Checked once all the fields are in, so a rule never judges a half-filled component. The fault
  // points at the rule's field when the data sets it, else at the whole component.
  if (const RuleInfo* r = type.brokenRule(*p.component, fault))
    (p.data.has(r->field) ? p.data.member(r->field) : p.data).fail(fault);
}

SceneObject* SceneLoader::Build::resolve(const DataView& at, const std::string& ref,
                                         SceneObject* self, SceneObject* scopeRoot) {
  if (ref.empty()) at.fail("empty reference (write null for none)");
  if (ref[0] == '#') {
    // "#car/body/wheel" has its slash at 4, so the name is substr(1, 3) = "car" and the rest is
    // "body/wheel". With no slash, npos as the count takes the whole name and the walk returns the
    // template itself.
    const size_t slash = ref.find('/');
    SceneObject* tpl =
        templateNamed(ref.substr(1, slash == std::string::npos ? slash : slash - 1), &at);
    const std::string_view rest =
        slash == std::string::npos ? std::string_view() : std::string_view(ref).substr(slash + 1);
    return walk(at, ref, tpl, rest, tpl, false);
  }
  if (ref[0] == '/') {
    // Inside a template "/" is the template's own root; in a scene, the level of its roots.
    if (scopeRoot)
      return walk(at, ref, scopeRoot, std::string_view(ref).substr(1), scopeRoot, false);
    return walk(at, ref, nullptr, std::string_view(ref).substr(1), nullptr, true);
  }
  // Starts at the field's own object. A null scopeRoot, as in a scene, lets ".." climb as far as
  // the level of the roots.
  if (ref == "." || ref == ".." || ref.starts_with("./") || ref.starts_with("../"))
    return walk(at, ref, self, ref, scopeRoot, false);
  at.fail("reference \"" + ref + "\" must start with \"/\", \"./\", \"../\" or \"#\"");
}

SceneObject* SceneLoader::Build::walk(const DataView& at, const std::string& ref,
                                      SceneObject* start, std::string_view rest,
                                      SceneObject* scopeRoot, bool atSceneLevel) {
  // From here on cur is null exactly while atSceneLevel is true, so the branches below may use cur
  // whenever the flag is off.
  SceneObject* cur = start;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Doubled and trailing slashes are harmless: "a//b/" walks like "a/b".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (atSceneLevel) at.fail("dangling reference \"" + ref + "\": it climbs above the scene");
      if (scopeRoot && cur == scopeRoot)
        at.fail("dangling reference \"" + ref + "\": it climbs out of the template");
      cur = cur->parent();
      // Above a scene root lies the list of roots, so "../B" from root A finds root B.
      if (!cur) atSceneLevel = true;
      continue;
    }
    const std::vector<SceneObject*>& candidates = atSceneLevel ? sceneRoots_ : cur->children();
    SceneObject* next = nullptr;
    // Among siblings of the same name the first one wins.
    for (SceneObject* c : candidates)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next)
      at.fail("dangling reference \"" + ref + "\": no object \"" + std::string(part) + "\"" +
              (atSceneLevel ? std::string(" at the scene root") : " under " + cur->name()));
    cur = next;
    atSceneLevel = false;
  }
  // Reached by "/" in a scene, or by ".." from a scene root with no name after it.
  if (atSceneLevel) at.fail("reference \"" + ref + "\" names the scene, not an object");
  return cur;
}

}  // namespace eng
