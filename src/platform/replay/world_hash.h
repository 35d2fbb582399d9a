#pragma once
// A digest of the world a frame leaves behind, so a replay can be checked frame by frame against
// the session it replays: every object of the loaded scenes (whether it is active, its local
// position, rotation and scale), every component's configured fields and read-only state (a
// text's words, a manager's progress, a level's clock, whether it is enabled), and the saved
// keys.
//
// The world is walked in a fixed order: the persistent objects' roots, then the active scene's,
// each depth first, components in their order. Each value read is an entry: a key made from
// names only (the object's path, a number for a name its siblings share, the component's type
// and its number among that type on the object, the field's name), never from where anything
// lies in memory, so two processes playing the same session give the same keys; and a digest of
// the value. The world hash is the digest of every entry in walk order.
//
// A walk reads every field through the type registry: a few milliseconds a frame in a town
// scene (less when not `full`). Only recording and replaying pay for it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class Engine;
class PrefsStore;
class SceneObject;
class TypeInfo;

struct WorldEntry {
  uint64_t key = 0;
  uint64_t value = 0;
};

class WorldHasher {
 public:
  // Walks the engine's loaded scenes and the saved keys; the world hash. A walk that is not
  // `full` leaves out the configured fields read as text (references, lists, enumerations),
  // which cost most to read and change least: a recording walks in full only on the frames
  // whose entries it keeps.
  uint64_t hash(const Engine& e, const PrefsStore& prefs, bool full = true);
  uint64_t last() const { return last_; }

  // The entries of the last walk, in walk order.
  const std::vector<WorldEntry>& entries() const { return entries_; }
  // What entry i of the last walk names ("/Canvas/Coins Text.text", "saved key Coins") and its
  // value now, as text. Only until the world changes: the next frame may destroy its object.
  std::string nameOf(size_t i) const;
  std::string valueOf(size_t i) const;

 private:
  enum class What : uint8_t { Active, Position, Rotation, Scale, Field, State, SavedKey };
  struct Source {
    const SceneObject* object = nullptr;
    const Component* component = nullptr;
    What what = What::Active;
    uint16_t index = 0;                // the field's or state's number in its type
    uint16_t nth = 0;                  // the component's number among its type on the object
    const std::string* key = nullptr;  // a saved key's name, in the store
  };
  struct TypePlan {
    uint64_t name = 0;
    std::vector<uint64_t> fields, states;
    std::vector<uint8_t> fieldKind;
    int enabledState = -1, activeState = -1;
  };
  const TypePlan& plan(const TypeInfo& t);
  void walk(const SceneObject& o, uint64_t key);
  void children(const std::vector<SceneObject*>& list, uint64_t parentKey);
  void component(const Component& c, uint64_t objectKey, uint16_t nth, const SceneObject& o);
  void add(uint64_t key, uint64_t value, Source s);

  std::vector<WorldEntry> entries_;
  std::vector<Source> sources_;
  std::unordered_map<const TypeInfo*, TypePlan> plans_;
  const PrefsStore* prefs_ = nullptr;
  uint64_t last_ = 0;
  bool full_ = true;
};

}  // namespace eng
