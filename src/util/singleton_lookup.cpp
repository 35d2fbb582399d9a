/*
 * Makes the tagged object that carries a singleton, falling back to the name "Singleton" when the
 * type registry has no entry for the type.
 */
#include "util/singleton_lookup.h"

#include "platform/core/type_registry.h"

namespace singleton_detail {

eng::SceneObject* createHiddenObject(const std::type_info& type) {
  eng::Engine* e = eng::Engine::current();
  if (!e) return nullptr;
  const eng::TypeInfo* info = e->types().find(type);
  eng::SceneObject* o = e->createObject(info ? info->name() : std::string("Singleton"));
  o->setTag(kHiddenTag);
  return o;
}

}  // namespace singleton_detail
