// Bindings of an event that supplies a value: an operation taking the value's type may be bound
// without "arg" and receives the event's value; everything else is checked as for any binding.
#include <gtest/gtest.h>

#include "platform/scene/scene_fixture.h"

namespace eng::testing {
// A binding whose event hands its receivers an int.
struct IntEventCall {
  OpBinding binding;
};
}  // namespace eng::testing

namespace eng {
using testing::IntEventCall;
template <>
struct ValueTraits<IntEventCall> {
  struct Type final : ValueType {
    std::string name() const override { return "int event call"; }
    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      eventBindingType(typeid(int)).read(in, &static_cast<IntEventCall*>(dst)->binding, ctx);
    }
    std::string toText(const void* v) const override {
      return eventBindingType(typeid(int)).toText(&static_cast<const IntEventCall*>(v)->binding);
    }
    void copy(const void* s, void* d) const override {
      eventBindingType(typeid(int))
          .copy(&static_cast<const IntEventCall*>(s)->binding,
                &static_cast<IntEventCall*>(d)->binding);
    }
  };
  static const ValueType& get() {
    static Type t;
    return t;
  }
};
}  // namespace eng

namespace eng::testing {
namespace {

struct Scorer : Component {
  static void describe(TypeBuilder& t) { t.field("onScore", &Scorer::onScore); }
  IntEventCall onScore;
};

class EventBinding : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    types.add<Scorer>("Scorer");
  }
  void load(const std::string& binding) {
    write("S.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe"},
                        {"type": "Scorer", "onScore": )" +
                        binding + "}]}]}");
    useScenes({"S"});
    e.loadSceneNow("S");
  }
};

TEST_F(EventBinding, TheEventsValueGoesToAnOperationBoundWithoutOne) {
  load(R"({"target": "/X", "op": "Add"})");
  SceneObject* x = e.findPath("/X");
  int value = 5;
  EXPECT_TRUE(x->getComponent<Scorer>()->onScore.binding.invoke(Arg::of(value)));
  EXPECT_EQ(x->getComponent<Probe>()->count, 5);
}

TEST_F(EventBinding, ABoundArgumentAndOtherChecksStayAsForAnyBinding) {
  load(R"({"target": "/X", "op": "Add", "arg": 2})");
  int value = 5;
  e.findPath("/X")->getComponent<Scorer>()->onScore.binding.invoke(Arg::of(value));
  EXPECT_EQ(e.findPath("/X")->getComponent<Probe>()->count, 2);

  // The plain binding type still wants the argument the event would have supplied.
  write("P.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe",
                      "onFire": {"target": "/X", "op": "Add"}}]}]})");
  useScenes({"P"});
  EXPECT_THROW(e.loadSceneNow("P"), DataError);
}

}  // namespace
}  // namespace eng::testing
