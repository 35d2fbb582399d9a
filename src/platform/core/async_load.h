#pragma once
// A scene load that finishes over a few frames (Engine::loadSceneAsync). Poll it, or await it from
// a sequence: `eng::AsyncLoad r = co_await engine().loadSceneAsync("Garage");` resumes once the
// load has finished, with a copy of this record (failed and error say how it went).
#include <string>

namespace eng {

struct AsyncLoad {
  std::string sceneName;
  bool isDone = false;
  float progress = 0;
  bool failed = false;
  std::string error;
};

}  // namespace eng
