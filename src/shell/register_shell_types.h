#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the shell folder: the consent gate, the loading scene, the main menu
// and its mode selection, the intro videos and the tutorial.
void registerShellTypes(eng::TypeRegistry& r);
