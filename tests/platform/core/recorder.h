/*
 * Each hook appends its component's label, a dot and the hook's name to one static list, so calls
 * on several components appear in the order they happened. Tests clear that list and compare it.
 */
#pragma once
// A component that records every lifecycle call it receives, so tests can pin the order.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace testing_support {

// Inline with a function-local static: every source file of one program that includes this shares
// the same list.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) {
    t.field("label", &Recorder::label).op("Ping", &Recorder::Ping).op("Add", &Recorder::Add);
  }
  // Read at each call; entries logged before a test sets it start with "r.".
  std::string label = "r";
  int pings = 0;
  int total = 0;
  void Ping() { ++pings; }
  void Add(int v) { total += v; }

 protected:
  void log(const char* what) { journal().push_back(label + "." + what); }
  void onCreate() override { log("create"); }
  void onEnable() override { log("enable"); }
  void onStart() override { log("start"); }
  void onUpdate() override { log("update"); }
  void onFixedUpdate() override { log("fixed"); }
  void onLateUpdate() override { log("late"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }
};

}  // namespace testing_support
