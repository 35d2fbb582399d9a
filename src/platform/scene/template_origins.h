#pragma once
// Which file each template the scene loader made was read from, per engine: a later build that
// reads the same file reuses the template, one that defines the name elsewhere is refused.
#include <map>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/system.h"

namespace eng {

class TemplateOrigins : public System {
 public:
  explicit TemplateOrigins(Engine&) {}
  struct Origin {
    ObjectRef object;
    std::string file;
  };
  // The origin of `o` when the loader made it (null for templates made in code).
  const Origin* find(const std::string& name, const SceneObject* o) const {
    auto it = origins_.find(name);
    return it != origins_.end() && it->second.object.get() == o ? &it->second : nullptr;
  }
  void record(const std::string& name, SceneObject* o, std::string file) {
    origins_[name] = Origin{o, std::move(file)};
  }

 private:
  std::map<std::string, Origin> origins_;
};

}  // namespace eng
