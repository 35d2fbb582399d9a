#pragma once
// What a library's registration adds to: the component types a scene may name and the commands
// and expectations a scenario may use. Each game library gets these in its one registration
// function (src/gametypes/register_game.h says how it is found).
namespace eng {

class TypeRegistry;
class ScenarioVerbs;

struct Registries {
  TypeRegistry& types;
  ScenarioVerbs& verbs;
};

}  // namespace eng
