#pragma once
// Every component type and scenario verb there is: the engine layer's, then each game library's
// in the order src/CMakeLists.txt lists them. drive, the tests, the fuzz targets and the desktop
// build all register through here, so a scene means the same to each of them.
//
// A game library is one folder under src/ and one `dt_game_library(<folder> [deps...])` line in
// src/CMakeLists.txt. Its folder holds register_library.cpp, which defines
//
//   void register<Folder>Library(eng::Registries& r);   // registerSplinesLibrary for splines/
//
// adding the library's types to r.types (its one list, as every folder has) and any scenario
// verbs to r.verbs. The source that calls them all is generated from that list.
//
// Safe to call more than once.
namespace eng {
class TypeRegistry;
class ScenarioVerbs;
struct Registries;
}  // namespace eng

void registerGame(eng::Registries& r);
// The types alone, for code that reads scenes but runs no scenario (tests, fuzz targets).
void registerGameTypes(eng::TypeRegistry& types);
