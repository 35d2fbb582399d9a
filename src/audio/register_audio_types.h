#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the audio code.
void registerAudioTypes(eng::TypeRegistry& r);
