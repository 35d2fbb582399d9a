#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the quests folder: the quest machinery and parts, delivery, route
// guidance and the loader panel.
void registerQuestsTypes(eng::TypeRegistry& r);
