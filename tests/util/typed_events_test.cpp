// Every typed event can be bound in scene data and hands its value to the operation bound
// without an argument.
#include "util/typed_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "util/scene_text.h"

namespace {

// Plays both ends of the test: the Board on Source owns the bound events, and the Board on Sink
// records what its operations receive.
class Board : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) {
    // Scene data refers to events and operations by these strings. The test's two name tables
    // repeat them, so a rename has to be made in both places.
    t.field("onInt", &Board::onInt)
        .field("onFloat", &Board::onFloat)
        .field("onString", &Board::onString)
        .field("onBool", &Board::onBool)
        .field("onVector3", &Board::onVector3)
        .field("onVector2", &Board::onVector2)
        .field("onObject", &Board::onObject)
        .field("onTransform", &Board::onTransform)
        .field("onColor", &Board::onColor)
        .field("onRotation", &Board::onRotation)
        .field("onTexture", &Board::onTexture)
        .field("onClip", &Board::onClip)
        .op("Int", &Board::Int)
        .op("Float", &Board::Float)
        .op("String", &Board::String)
        .op("Bool", &Board::Bool)
        .op("Vector3", &Board::Vector3)
        .op("Vector2", &Board::Vector2)
        .op("Object", &Board::Object)
        .op("Transform", &Board::Transform)
        .op("Color", &Board::Color)
        .op("Rotation", &Board::Rotation)
        .op("Texture", &Board::Texture)
        .op("Clip", &Board::Clip);
  }
  IntEvent onInt;
  FloatEvent onFloat;
  StringEvent onString;
  BoolEvent onBool;
  Vector3Event onVector3;
  Vector2Event onVector2;
  SceneObjectEvent onObject;
  TransformEvent onTransform;
  ColorEvent onColor;
  RotationEvent onRotation;
  TextureEvent onTexture;
  AudioClipEvent onClip;

  // One entry per call, in call order, so a lost, doubled or misdirected event changes the list.
  std::vector<std::string> heard;
  void Int(int v) { heard.push_back("int " + std::to_string(v)); }
  void Float(float v) { heard.push_back("float " + std::to_string(v)); }
  void String(const std::string& v) { heard.push_back("string " + v); }
  void Bool(bool v) { heard.push_back(v ? "bool true" : "bool false"); }
  // One component is enough, since the values sent differ between components: z is 3 in (1, 2, 3).
  // Vector2 and Color do the same with y and g.
  void Vector3(eng::Vec3 v) { heard.push_back("vector3 " + std::to_string(v.z)); }
  void Vector2(eng::Vec2 v) { heard.push_back("vector2 " + std::to_string(v.y)); }
  // An empty reference is recorded as "none", as in Clip; Transform dereferences its pointer and
  // so must be given a real one.
  void Object(eng::ObjectRef o) { heard.push_back("object " + (o ? o->name() : "none")); }
  void Transform(eng::Transform* t) { heard.push_back("transform " + t->object().name()); }
  void Color(eng::Color c) { heard.push_back("color " + std::to_string(c.g)); }
  void Rotation(eng::Quat q) { heard.push_back("rotation " + std::to_string(q.w)); }
  void Texture(eng::Texture t) { heard.push_back("texture " + t.name); }
  void Clip(eng::AudioClipPtr c) { heard.push_back("clip " + (c ? c->name : "none")); }
};

TEST(TypedEvents, EachHandsItsValueToTheBoundOperation) {
  eng::registerPlatformTypes();
  // Board has to be registered before the scene is loaded, as the scene text names it as a
  // component type.
  if (eng::TypeRegistry::global().once("typed event tests"))
    eng::TypeRegistry::global().add<Board>("Board");
  eng::AudioClips::add("Sounds/Horn", 0.5f);
  // Paired by index with the fields below: names[i] is the operation that fields[i] gets bound to.
  // Both need the same length and order, because the loop takes its bound from this one.
  const char* names[] = {"Int",    "Float",     "String", "Bool",     "Vector3", "Vector2",
                         "Object", "Transform", "Color",  "Rotation", "Texture", "Clip"};
  const char* fields[] = {"onInt",     "onFloat",    "onString",  "onBool",
                          "onVector3", "onVector2",  "onObject",  "onTransform",
                          "onColor",   "onRotation", "onTexture", "onClip"};
  // Left open on purpose: the loop appends one binding per event and the scene text adds the
  // closing brace. The first pass appends , "onInt": [{"target": "/Sink", "op": "Int"}] to it.
  std::string entry = R"({"type": "Board")";
  for (size_t i = 0; i < std::size(names); ++i)
    entry +=
        std::string(", \"") + fields[i] + R"(": [{"target": "/Sink", "op": ")" + names[i] + "\"}]";
  // Sink's Board has no bindings of its own, so it only listens. Being declared before the engine,
  // the scene folder object is destroyed after it.
  game_testing::SceneText scenes({{"Events", R"({"objects": [{"name": "Source", "components": [)" +
                                                 entry + R"(}]}, {"name": "Sink", "components":
                                                 [{"type": "Board"}]}]})"}});
  eng::Engine e;
  // The source must be attached before the load, which looks up "Events" through it.
  scenes.attach(e);
  e.loadSceneNow("Events");
  auto* source = e.findPath("/Source")->getComponent<Board>();
  auto* sink = e.findPath("/Sink")->getComponent<Board>();
  // Each event is raised once with a value of its own type. No binding holds an argument, so
  // whatever Sink records can only have come from these calls.
  source->onInt.invoke(7);
  source->onFloat.invoke(0.5f);
  source->onString.invoke("go");
  source->onBool.invoke(true);
  source->onVector3.invoke(eng::Vec3(1, 2, 3));
  source->onVector2.invoke(eng::Vec2(1, 4));
  source->onObject.invoke(eng::ObjectRef(&source->object()));
  source->onTransform.invoke(&source->transform());
  source->onColor.invoke(eng::Color{1, 0.25f, 0, 1});
  source->onRotation.invoke(eng::identityQuat());
  source->onTexture.invoke(eng::Texture{"Covers/A"});
  // The clip is looked up by the full path it was added under, yet its name is just the last part,
  // "Horn".
  source->onClip.invoke(eng::AudioClips::find("Sounds/Horn"));
  // The order matches the calls above. std::to_string writes floats with six decimals, so 0.5
  // reads "0.500000", and the identity rotation has a w of 1.
  EXPECT_EQ(sink->heard,
            (std::vector<std::string>{"int 7", "float 0.500000", "string go", "bool true",
                                      "vector3 3.000000", "vector2 4.000000", "object Source",
                                      "transform Source", "color 0.250000", "rotation 1.000000",
                                      "texture Covers/A", "clip Horn"}));
  // Clips are kept in static storage, so this one would otherwise still be there for later tests
  // in the same process.
  eng::AudioClips::clear();
}

}  // namespace
