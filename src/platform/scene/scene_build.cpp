// Pass one of a build (objects, components, templates), commit and discard.
#include "platform/scene/scene_build.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/value_type.h"
#include "platform/core/vector_util.h"
#include "platform/scene/template_origins.h"

namespace eng {

namespace {

// Keys an object entry may carry; anything else is a typo the author wants to hear about. A
// template's own entry may also say which format its file is written in. "dontDestroyOnLoad"
// is read on every entry so that where it cannot go is refused with the reason.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "tag",   "layer",      "active",   "position",
    "rotation", "scale", "components", "children", "dontDestroyOnLoad"};
const std::set<std::string, std::less<>> kTemplateKeys = {
    "format",   "name",  "tag",        "layer",    "active",           "position",
    "rotation", "scale", "components", "children", "dontDestroyOnLoad"};
// An instance takes "template" besides an object's keys; the others override what the template
// gives or add to it.
const std::set<std::string, std::less<>> kInstanceKeys = {
    "template", "name",  "tag",        "layer",    "active",           "position",
    "rotation", "scale", "components", "children", "dontDestroyOnLoad"};
// A template that is itself an instance of another (a variant) may carry both "format" and
// "template".
const std::set<std::string, std::less<>> kTemplateInstanceKeys = {
    "format",   "template", "name",  "tag",        "layer",    "active",
    "position", "rotation", "scale", "components", "children", "dontDestroyOnLoad"};

void checkKeys(const DataView& def, const std::set<std::string, std::less<>>& allowed,
               const char* what) {
  if (!def.isObject())
    def.fail(std::string("expected ") + what + " written as {...}, found " +
             std::string(DataView::kindName(def.kind())));
  for (const std::string& k : def.keys())
    if (!allowed.count(k)) def.member(k).fail("unknown key \"" + k + "\" of " + what);
}

bool fileExists(const std::string& f) {
  std::error_code ec;  // an unreadable folder reads as "no such template", not as a crash
  return std::filesystem::is_regular_file(f, ec);
}

// A missing key gives an empty list, so callers loop without asking first; a value that is present
// but not a list is an error at that value.
std::vector<DataView> listAt(const DataView& def, const char* key) {
  std::vector<DataView> out;
  if (!def.has(key)) return out;
  const DataView list = def.member(key);
  if (!list.isArray())
    list.fail(std::string("expected a list, found ") +
              std::string(DataView::kindName(list.kind())));
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i));
  return out;
}

}  // namespace

// Reads the whole scene without touching the live one: the objects stay staged until commit(). All
// template names are collected before the first template is built, so one template may hold an
// instance of another that stands later in the list.
void SceneLoader::Build::stageScene(const DataView& doc) {
  docFile_ = doc.file();
  checkKeys(doc, {"format", "templates", "objects"}, "a scene");
  if (doc.has("format")) {
    const DataView f = doc.member("format");
    if (f.asInt() != kFormatVersion)
      f.fail("format " + f.dump() + " is not supported (this build reads format " +
             std::to_string(kFormatVersion) + ")");
  }
  for (const DataView& t : listAt(doc, "templates")) {
    if (!t.isObject()) t.fail("expected a template as an object");
    const DataView nameAt = t.member("name");
    const std::string name = nameAt.asName();
    if (!validTemplateName(name))
      nameAt.fail("\"" + name + "\" is not a valid template name (letters, digits, space, _ - .)");
    if (sectionTemplates_.count(name)) nameAt.fail("duplicate template \"#" + name + "\"");
    // templateDef() looks in the section first, so without this check the section's template would
    // silently hide the file of the same name.
    if (fileExists(templateFile(name)))
      nameAt.fail("duplicate template \"#" + name + "\": also defined in " + templateFile(name));
    sectionTemplates_.emplace(name, t);
  }
  // Every template of the list is made, used or not: a scene's templates are there for code to
  // copy as well.
  for (const DataView& t : listAt(doc, "templates")) {
    const DataView nameAt = t.member("name");
    // A template already made because an earlier one used it is simply returned here, not built
    // twice.
    templateNamed(nameAt.asName(), &nameAt);
    buildDeferred();
  }
  for (const DataView& o : listAt(doc, "objects")) {
    sceneRoots_.push_back(makeObject(o, nullptr, nullptr, false, 1));
    buildDeferred();
  }
}

// Makes the templates that instances have named so far. It runs between top-level entries, when no
// object is half built and expanding_ is empty again.
void SceneLoader::Build::buildDeferred() {
  // By index: building one may defer more.
  for (size_t i = 0; i < deferred_.size(); ++i) templateNamed(deferred_[i], nullptr);
  deferred_.clear();
}

std::string SceneLoader::Build::templateFile(const std::string& name) const {
  return (std::filesystem::path(owner_.templatesFolder_) / (name + ".json")).string();
}

// Looks in the scene's own section, then among files already parsed, then on disk, so a file is
// parsed once per build. Null means no data defines the name; a file that exists but is broken
// throws.
const DataView* SceneLoader::Build::templateDef(const std::string& name) {
  if (auto it = sectionTemplates_.find(name); it != sectionTemplates_.end()) return &it->second;
  if (auto it = fileTemplates_.find(name); it != fileTemplates_.end()) return &it->second;
  const std::string file = templateFile(name);
  if (!fileExists(file)) return nullptr;
  DataView def = DataView::parseFile(file);
  if (!def.isObject()) def.fail("expected a template as an object");
  if (def.has("format") && def.member("format").asInt() != kFormatVersion)
    def.member("format").fail("format " + def.member("format").dump() + " is not supported");
  // Templates are looked up by file name, so a different name inside the file would never be
  // found.
  if (def.has("name") && def.member("name").asName() != name)
    def.member("name").fail("the template in " + name + ".json must be named \"" + name + "\"");
  return &fileTemplates_.emplace(name, std::move(def)).first->second;
}

// Returns the template's object, making it if needed, or null when `now` is false and it has been
// put off. Faults are reported at `at` when given, otherwise against the template's file.
SceneObject* SceneLoader::Build::templateNamed(const std::string& name, const DataView* at,
                                               bool now) {
  auto failHere = [&](const std::string& fault) -> SceneObject* {
    if (at) at->fail(fault);
    throw DataError(templateFile(name), "", fault);
  };
  if (!validTemplateName(name)) return failHere("\"#" + name + "\" is not a valid template name");
  if (auto it = newTemplates_.find(name); it != newTemplates_.end()) return it->second.object;

  const bool inSection = sectionTemplates_.count(name) != 0;
  // Where this build would take the definition from. It is compared with the recorded origin
  // below, and commit() records it for later builds.
  const std::string file = inSection ? docFile_ : templateFile(name);
  const bool defined = inSection || fileExists(file);
  Engine& e = owner_.engine_;
  // Say the engine holds "Box" from the section of a.json. Reading a.json again reuses it; a scene
  // b.json that defines its own "Box" is refused as a duplicate; a b.json that only names "Box"
  // gets "unknown template".
  if (SceneObject* existing = e.findTemplate(name)) {
    const TemplateOrigins::Origin* origin = e.system<TemplateOrigins>().find(name, existing);
    if (!origin) {
      // A template made in code can be referred to as long as no data defines the same name;
      // makeInstance() still refuses to copy it.
      if (!defined) return existing;
      return failHere("duplicate template \"#" + name +
                      "\": the engine already holds one made in code");
    }
    if (origin->file == file) return existing;  // the same file, read again
    if (defined)
      return failHere("duplicate template \"#" + name +
                      "\": the engine already holds one read from " + origin->file);
    // Another scene's own template is private to it; fall through to "unknown".
  }
  const DataView* def = templateDef(name);
  if (!def) return failHere("unknown template \"#" + name + "\"");
  if (!now) {
    // Met inside an object being built: made once that object is done, so that building nests
    // no deeper than the objects themselves do.
    if (std::find(deferred_.begin(), deferred_.end(), name) == deferred_.end())
      deferred_.push_back(name);
    return nullptr;
  }
  // Recorded only once it is complete. Until then expanding_ is what stops a template from being
  // entered again.
  SceneObject* root = makeFromTemplateDef(name, *def, nullptr, 1);
  newTemplates_.emplace(name, NewTemplate{root, file});
  newTemplateOrder_.push_back(name);
  return root;
}

// Builds a new object tree from the template's data, both for the template itself and for each
// instance of it. expanding_ holds the chain of templates being built, outermost first.
SceneObject* SceneLoader::Build::makeFromTemplateDef(const std::string& name, const DataView& def,
                                                     SceneObject* parent, int depth) {
  expanding_.push_back(name);
  SceneObject* o = makeObject(def, parent, nullptr, true, depth);
  // Comes after the object is made because of variants: "Crate" written as an instance of "#Box"
  // with no name is first called "Box" and gets its own name here.
  if (!def.has("name")) o->setName(name);
  expanding_.pop_back();
  return o;
}

// Makes one object with its components and children. `scopeRoot` is the root of the enclosing
// template, or null in a scene, and is stored with each component for when its fields are read.
// Depth starts at 1 for a root.
SceneObject* SceneLoader::Build::makeObject(const DataView& def, SceneObject* parent,
                                            SceneObject* scopeRoot, bool startsScope, int depth) {
  if (depth > kMaxDepth)
    def.fail("objects are nested more than " + std::to_string(kMaxDepth) +
             " levels deep (counting the levels of the templates that instances copy)");
  // An entry that is not an object falls through to checkKeys(), which reports it.
  if (def.isObject() && def.has("template"))
    return makeInstance(def, parent, scopeRoot, startsScope, depth);
  checkKeys(def, startsScope ? kTemplateKeys : kObjectKeys,
            startsScope ? "a template" : "an object entry");
  // A template may leave its name out, since makeFromTemplateDef() supplies one; any other object
  // must have it.
  std::string name;
  if (def.has("name"))
    name = def.member("name").asName();
  else if (!startsScope)
    def.fail("missing member \"name\"");
  SceneObject* o = stage(owner_.engine_, std::move(name));
  staged_.push_back(o);  // freed with the others if its properties are refused
  if (startsScope) scopeRoot = o;
  // Before it is linked: a transform set on an object with no parent touches nothing above it,
  // so building costs the same at any depth.
  applyProperties(o, def);
  markPersistent(o, def, parent, startsScope);
  if (parent) {
    // staged_ holds only objects without a parent, so discard() meets each tree once, at its root.
    eraseOne(staged_, o);  // staged last: found at once
    adopt(parent, o);
  }
  for (const DataView& c : listAt(def, "components")) addComponent(o, c, scopeRoot);
  for (const DataView& c : listAt(def, "children")) makeObject(c, o, scopeRoot, false, depth + 1);
  return o;
}

// Only notes the root; keepOnLoad() waits for commit(), so a build that fails marks nothing. The
// key is refused on templates and children even when it is false.
void SceneLoader::Build::markPersistent(SceneObject* o, const DataView& def, SceneObject* parent,
                                        bool startsScope) {
  if (!def.has("dontDestroyOnLoad")) return;
  const DataView at = def.member("dontDestroyOnLoad");
  const bool on = at.asBool();
  if (startsScope)
    at.fail("a template cannot survive scene loads; mark the instance in the scene instead");
  if (parent) at.fail("only a root object can survive scene loads; a child goes with its root");
  if (on) persistentRoots_.push_back(o);
}

// Builds a copy from the template's data, then applies the instance's properties, components and
// children on top. Nothing is copied from the template's live object, so that object need not
// exist yet.
SceneObject* SceneLoader::Build::makeInstance(const DataView& def, SceneObject* parent,
                                              SceneObject* scopeRoot, bool startsScope, int depth) {
  checkKeys(def, startsScope ? kTemplateInstanceKeys : kInstanceKeys, "a template instance");
  const DataView ref = def.member("template");
  const std::string text = ref.asString();
  // Fewer than two characters means an empty string or a bare "#", neither of which names
  // anything.
  if (text.size() < 2 || text[0] != '#') ref.fail("expected a template as \"#Name\"");
  const std::string name = text.substr(1);
  // If A holds an instance of B and B one of A, the chain is A, B when A turns up again. The depth
  // limit alone would not do: a template whose root is an instance of itself recurses without
  // depth ever growing.
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end())
    ref.fail("template \"#" + name + "\" contains an instance of itself");
  // Checks the name and sees that the template will be made after the current object. The result
  // is not needed, as the copy comes from the data.
  templateNamed(name, &ref, false);
  const DataView* tdef = templateDef(name);
  if (!tdef) ref.fail("template \"#" + name + "\" was made in code and has no data to copy");
  // Made unlinked and linked once its overrides are applied, as makeObject does.
  SceneObject* o = makeFromTemplateDef(name, *tdef, nullptr, depth);
  // A template that is a variant of another one is the scope of its own overrides.
  if (startsScope) scopeRoot = o;

  // Overrides, read in the scope the instance is written in.
  applyProperties(o, def);
  markPersistent(o, def, parent, startsScope);
  if (parent) {
    eraseOne(staged_, o);  // staged last: found at once
    adopt(parent, o);
  }
  // One flag for each component the template gave. An entry takes the first unclaimed component of
  // its type, and without one it adds a new component. With two lights in the template and three
  // light entries, the first two override in order and the third is added. The size stays fixed,
  // so added components are never matched.
  std::vector<bool> overridden(o->components().size(), false);
  for (const DataView& entry : listAt(def, "components")) {
    if (!entry.isObject()) entry.fail("expected a component as an object");
    // An unknown type gives null, matches nothing and is reported by addComponent().
    const TypeInfo* type = owner_.engine_.types().find(entry.member("type").asName());
    size_t match = overridden.size();
    for (size_t i = 0; type && i < overridden.size(); ++i)
      if (!overridden[i] && &o->components()[i]->type() == type) {
        match = i;
        break;
      }
    if (match == overridden.size()) {
      addComponent(o, entry, scopeRoot);
      continue;
    }
    overridden[match] = true;
    Component* c = o->components()[match];
    if (entry.has("enabled")) c->setEnabled(entry.member("enabled").asBool());
    // The template's own entry for this component was queued while the copy was made, so the
    // override stands behind it in pending_, with the scope of the instance for its references.
    pending_.push_back(Pending{c, entry, o, scopeRoot});
  }
  // These are added beside the children the template brought; an entry here does not override one
  // of them, even under the same name.
  for (const DataView& c : listAt(def, "children")) makeObject(c, o, scopeRoot, false, depth + 1);
  return o;
}

// Sets only what the entry mentions. On an instance, a key left out keeps the value from the
// template.
void SceneLoader::Build::applyProperties(SceneObject* o, const DataView& def) {
  if (def.has("name")) o->setName(def.member("name").asName());
  if (def.has("tag")) o->setTag(def.member("tag").asName());
  if (def.has("layer")) {
    const DataView l = def.member("layer");
    const int64_t v = l.asInt();
    // Compared at full width before the cast: 4294967296 would otherwise narrow to layer 0.
    if (v < 0 || v > 31) l.fail("layer " + std::to_string(v) + " is not between 0 and 31");
    o->setLayer(static_cast<int>(v));
  }
  if (def.has("active")) o->setActive(def.member("active").asBool());
  Transform& t = o->transform();
  static const Limits kPlace{-kMaxTransformCoordinate, kMaxTransformCoordinate, false, false};
  static const Limits kScale{-kMaxTransformScale, kMaxTransformScale, false, false};
  if (def.has("position")) {
    Vec3 p;
    vec3Type().read(def.member("position"), &p, nullptr);
    checkLimits(kPlace, def.member("position"), p);
    t.setLocalPosition(p);
  }
  if (def.has("rotation")) {
    Quat q;
    quatType().read(def.member("rotation"), &q, nullptr);
    t.setLocalRotation(q);
  }
  if (def.has("scale")) {
    const DataView s = def.member("scale");
    Vec3 v;
    // Scale may be one number or a vector; both forms end up in `v`, so the limits below cover
    // either.
    if (s.isNumber())
      v = Vec3(static_cast<float>(s.asNumber()));
    else
      vec3Type().read(s, &v, nullptr);
    checkLimits(kScale, s, v);
    t.setLocalScale(v);
  }
}

// Creates the component but leaves its fields in `entry` for later, because a reference among them
// may name an object that has not been made yet. Only "enabled" is read here.
Component* SceneLoader::Build::addComponent(SceneObject* o, const DataView& entry,
                                            SceneObject* scopeRoot) {
  if (!entry.isObject()) entry.fail("expected a component as an object with a \"type\"");
  const DataView typeAt = entry.member("type");
  const std::string typeName = typeAt.asName();
  const TypeInfo* type = owner_.engine_.types().find(typeName);
  if (!type) typeAt.fail("unknown component type \"" + typeName + "\"");
  if (!type->creatable()) typeAt.fail("component type \"" + typeName + "\" cannot be created");
  Component* c = o->addComponent(*type);
  if (!c) typeAt.fail("component type \"" + typeName + "\" could not be created");
  if (entry.has("enabled")) c->setEnabled(entry.member("enabled").asBool());
  pending_.push_back(Pending{c, entry, o, scopeRoot});
  return c;
}

// Hands the staged objects over to the engine: templates in the order they were finished, then the
// scene's roots, then the marks for roots that outlive the scene. Without a scene, the scene's
// roots are not joined.
void SceneLoader::Build::commit(Scene* scene) {
  Engine& e = owner_.engine_;
  for (const std::string& name : newTemplateOrder_) {
    const NewTemplate& t = newTemplates_.at(name);
    joinTemplates(e, t.object);
    e.system<TemplateOrigins>().record(name, t.object, t.file);
  }
  if (scene)
    for (SceneObject* r : sceneRoots_) joinScene(r, *scene);
  for (SceneObject* r : persistentRoots_) keepOnLoad(r);
  // The objects now belong to the engine, so a later discard() must not find them here.
  staged_.clear();
}

// Frees the staged roots and drops the other lists, which point at the same objects or at parts of
// them and would dangle. After commit() staged_ is empty, so nothing is freed.
void SceneLoader::Build::discard() {
  for (SceneObject* o : staged_) unstage(owner_.engine_, o);
  staged_.clear();
  sceneRoots_.clear();
  newTemplates_.clear();
  newTemplateOrder_.clear();
  pending_.clear();
  persistentRoots_.clear();
  deferred_.clear();
}

// Template names become file names: nothing that could leave the templates folder.
bool validTemplateName(const std::string& n) {
  // A leading dot rules out ".." and hidden files, while a dot further on is fine, as in "Box.v2".
  // Slashes and backslashes fail the character test below.
  if (n.empty() || n.size() > 128 || n[0] == '.') return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    // The cast is needed because isalnum() is undefined for negative values, which bytes above 127
    // become where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ' ';
  });
}

}  // namespace eng
