// Component types as a registry holds them: registration faults, registration lists that run once,
// fields written through setters with their ranges and rules, and read-only state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"

namespace {

// Used both registered and unregistered, so the tests can compare a type the registry was told of
// with one it first met through addComponent.
struct LateRegistered : eng::Component {
  static void describe(eng::TypeBuilder& t) {
    t.field("speed", &LateRegistered::speed).op("Go", &LateRegistered::Go);
  }
  float speed = 0;
  int gone = 0;
  void Go() { ++gone; }
};

TEST(Registry, TypeMetBeforeRegistrationGetsItsFullDescriptionLater) {
  eng::TypeRegistry types;
  eng::Engine e(types);
  // The order matters: the component is made while the registry has no entry under this name, and
  // the registration comes after it.
  auto* early = e.createObject("A")->addComponent<LateRegistered>();
  const eng::TypeInfo& t = types.add<LateRegistered>("LateRegistered");
  // Compares addresses, not contents: a component made early must end up with the very description
  // that add returns, or it would miss the fields and ops declared there.
  EXPECT_EQ(&early->type(), &t) << "the component already made sees the registered description";
  EXPECT_EQ(types.find("LateRegistered"), &t);
  EXPECT_NE(t.fields().find("speed"), nullptr);
  // Goes through the op by name, which shows that message dispatch also finds the late description
  // for a component that already exists.
  eng::Engine::sendMessage(early->object(), eng::Name("Go"), {}, eng::SendOptions::RequireReceiver);
  EXPECT_EQ(early->gone, 1);
}

// Declares no describe at all, which registration has to accept. Here it only serves as a second
// C++ type competing for a taken name.
struct Other : eng::Component {};

// Each case starts from a fresh registry that already holds LateRegistered, then makes one
// conflicting registration. The whole message is compared, so it must name both sides of the
// conflict: two types for one name, or two names for one type.
TEST(Registry, RegisteringTwiceIsRefusedNamingTheType) {
  struct Case {
    const char* title;
    // A plain function pointer is enough because the lambdas capture nothing; the registry comes
    // in as the argument.
    void (*second)(eng::TypeRegistry&);
    const char* fault;
  } cases[] = {
      {"the same type under the same name",
       [](eng::TypeRegistry& r) { r.add<LateRegistered>("LateRegistered"); },
       "component type \"LateRegistered\" ((anonymous namespace)::LateRegistered) is registered "
       "twice"},
      {"another type under a name already taken",
       [](eng::TypeRegistry& r) { r.add<Other>("LateRegistered"); },
       "component type name \"LateRegistered\" is registered twice: for "
       "(anonymous namespace)::LateRegistered and for (anonymous namespace)::Other"},
      {"the same type under a second name",
       [](eng::TypeRegistry& r) { r.add<LateRegistered>("Late"); },
       "(anonymous namespace)::LateRegistered is registered twice: as \"LateRegistered\" and as "
       "\"Late\""},
  };
  for (const Case& c : cases) {
    eng::TypeRegistry r;
    r.add<LateRegistered>("LateRegistered");
    try {
      c.second(r);
      ADD_FAILURE() << c.title << ": accepted";
    } catch (const eng::RegistrationError& err) {
      EXPECT_EQ(std::string(err.what()), c.fault) << c.title;
    }
    // A refused registration must change nothing: the name still leads to the first type, and the
    // second name was not left behind half registered.
    EXPECT_EQ(r.find("LateRegistered")->cppType(), typeid(LateRegistered)) << c.title;
    EXPECT_EQ(r.find("Late"), nullptr) << c.title;
  }
}

TEST(Registry, PlatformListsRunOncePerRegistry) {
  eng::TypeRegistry a, b;
  eng::registerPlatformTypes(a);
  const size_t count = a.all().size();
  // The pointer is kept to show that the second call neither adds types nor replaces the
  // descriptions already handed out.
  const eng::TypeInfo* body = a.find("Rigidbody");
  ASSERT_NE(body, nullptr);
  eng::registerPlatformTypes(a);  // does nothing the second time
  EXPECT_EQ(a.all().size(), count);
  EXPECT_EQ(a.find("Rigidbody"), body);
  EXPECT_EQ(b.find("Rigidbody"), nullptr) << "each registry holds only what was put in it";
  // The physics list can be run alone on a registry that never had the full platform list. The
  // same type then gets a separate description in each registry, hence the differing pointers.
  eng::registerPhysicsTypes(b);
  EXPECT_NE(b.find("Rigidbody"), nullptr);
  EXPECT_NE(b.find("Rigidbody"), body);
}

// Each declaration that cannot be right, refused when the type is registered.
struct RangeOnText : eng::Component {
  static void describe(eng::TypeBuilder& t) { t.field("label", &RangeOnText::label).range(0, 1); }
  std::string label;
};
struct FieldNamedType : eng::Component {
  // The name is what gets this refused, not the member: kind is an ordinary int.
  static void describe(eng::TypeBuilder& t) { t.field("type", &FieldNamedType::kind); }
  int kind = 0;
};
struct StateAndField : eng::Component {
  static void describe(eng::TypeBuilder& t) {
    // Both declarations point at the same member, yet the shared name alone is a conflict, since
    // fields and state are looked up by name on one type.
    t.field("speed", &StateAndField::speed).state("speed", &StateAndField::speed);
  }
  float speed = 0;
};
struct EmptyRange : eng::Component {
  // The lower bound 2 lies above the upper bound 1, so no value could satisfy it.
  static void describe(eng::TypeBuilder& t) { t.field("speed", &EmptyRange::speed).range(2, 1); }
  float speed = 0;
};

TEST(Registry, DescriptionsThatCannotBeRightAreRefused) {
  struct Case {
    void (*add)(eng::TypeRegistry&);
    const char* fault;
  } cases[] = {
      {[](eng::TypeRegistry& r) { r.add<RangeOnText>("RangeOnText"); },
       "RangeOnText.label: a range is declared on a string field"},
      {[](eng::TypeRegistry& r) { r.add<FieldNamedType>("FieldNamedType"); },
       "FieldNamedType: a field may not be named \"type\""},
      {[](eng::TypeRegistry& r) { r.add<StateAndField>("StateAndField"); },
       "StateAndField: \"speed\" is declared as a field and as state"},
      {[](eng::TypeRegistry& r) { r.add<EmptyRange>("EmptyRange"); },
       "EmptyRange.speed: the range"},
  };
  for (const Case& c : cases) {
    eng::TypeRegistry r;
    try {
      c.add(r);
      ADD_FAILURE() << c.fault << ": accepted";
    } catch (const eng::RegistrationError& err) {
      // rfind with position 0 tests for a prefix, so a case may give only the start of a message,
      // as EmptyRange does.
      EXPECT_EQ(std::string(err.what()).rfind(c.fault, 0), 0u) << err.what();
    }
    // The fault comes up while the type is being described, and the registry must not keep the
    // unfinished entry.
    EXPECT_TRUE(r.all().empty()) << c.fault;
  }
}

// A gauge whose level mirrors something outside it: writes must go through setLevel.
class Gauge : public eng::Component {
 public:
  // The range belongs to the field declared just before it. The rule is tied to "high", the field
  // that is named when boundsFault reports something, though it compares two fields. State may
  // come from a member, as sets_ does, or from a const method, as full does.
  static void describe(eng::TypeBuilder& t) {
    t.field("level", &Gauge::level_, &Gauge::setLevel)
        .range(0, 100)
        .field("low", &Gauge::low)
        .field("high", &Gauge::high)
        .rule("high", &Gauge::boundsFault)
        .state("sets", &Gauge::sets_)
        .state("full", &Gauge::full);
  }
  // Counting the calls lets a test tell a write through the setter from a direct write to the
  // member, and shows whether a refused value got this far.
  void setLevel(float v) {
    level_ = v;
    ++sets_;
  }
  bool full() const { return level_ >= 100; }
  // An empty string means the rule holds, which is so for the defaults 0 and 1; other text becomes
  // the fault.
  std::string boundsFault() const { return low <= high ? "" : "low is above high"; }
  float level() const { return level_; }
  int sets() const { return sets_; }
  float low = 0, high = 1;

 private:
  float level_ = 0;
  int sets_ = 0;
};

TEST(Registry, FieldsGoThroughSettersWithinTheirRangeAndStateIsShownOnly) {
  eng::TypeRegistry types;
  const eng::TypeInfo& t = types.add<Gauge>("Gauge");
  eng::Engine e(types);
  auto* g = e.createObject("G")->addComponent<Gauge>();
  const eng::FieldInfo* level = t.fields().find("level");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->hasSetter);

  // 100 is exactly the upper bound, so this also shows that the range includes its ends.
  level->read(eng::DataView::parse("100", "g.json"), g, nullptr);
  EXPECT_EQ(g->level(), 100);
  EXPECT_EQ(g->sets(), 1);
  try {
    // The range is checked before the setter runs. Were it checked afterwards, the level would
    // already be 100.5 and the count 2 when the error is thrown.
    level->read(eng::DataView::parse("100.5", "g.json"), g, nullptr);
    ADD_FAILURE() << "100.5 accepted";
  } catch (const eng::DataError& err) {
    EXPECT_EQ(err.fault(), "100.5 is out of range: it must be from 0 to 100");
  }
  EXPECT_EQ(g->level(), 100) << "a value refused leaves the field as it was";
  EXPECT_EQ(g->sets(), 1) << "and never reaches the setter";

  EXPECT_EQ(t.fields().find("sets"), nullptr) << "state is no configured field";
  ASSERT_NE(t.findState("sets"), nullptr);
  EXPECT_EQ(t.findState("sets")->toText(g), "1");
  EXPECT_EQ(t.findState("full")->toText(g), "true");

  std::string fault;
  EXPECT_EQ(t.brokenRule(*g, fault), nullptr);
  // Written straight to the member, past any field read. With high still 1, boundsFault now
  // returns its text, so brokenRule must judge the object as it stands and not only values
  // arriving from data.
  g->low = 2;
  const eng::RuleInfo* broken = t.brokenRule(*g, fault);
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->field, "high");
  EXPECT_EQ(fault, "low is above high");
}

}  // namespace

// Whether a component takes part, readable on every type: registered, met before registration,
// and one that describes nothing.
TEST(Registry, EveryComponentShowsWhetherItIsEnabledAndLive) {
  eng::TypeRegistry types;
  types.add<Gauge>("Gauge");
  eng::Engine e(types);
  // Both components sit on this one object, so switching it off affects the two alike.
  eng::SceneObject* o = e.createObject("G");
  auto* gauge = o->addComponent<Gauge>();
  auto* bare = o->addComponent<LateRegistered>();  // not registered in this registry
  struct Case {
    eng::Component* c;
    const char* type;
  } cases[] = {{gauge, "Gauge"}, {bare, "LateRegistered"}};
  for (const Case& c : cases) {
    const eng::TypeInfo& t = c.c->type();
    ASSERT_NE(t.findState("enabled"), nullptr) << c.type;
    ASSERT_NE(t.findState("isActiveAndEnabled"), nullptr) << c.type;
    // Reads the state as text, the form in which "true" and "false" are compared below.
    auto shown = [&](const char* state) { return t.findState(state)->toText(c.c); };
    EXPECT_EQ(shown("enabled"), "true") << c.type;
    EXPECT_EQ(shown("isActiveAndEnabled"), "true") << c.type;
    c.c->setEnabled(false);
    EXPECT_EQ(shown("enabled"), "false") << c.type;
    EXPECT_EQ(shown("isActiveAndEnabled"), "false") << c.type;
    // The component is switched back on before its object goes off, so the two causes are seen
    // apart: only isActiveAndEnabled follows the object. The object is then switched on again so
    // the next case starts from the same state.
    c.c->setEnabled(true);
    o->setActive(false);
    EXPECT_EQ(shown("enabled"), "true") << c.type << ": its own switch is still on";
    EXPECT_EQ(shown("isActiveAndEnabled"), "false") << c.type << ": its object is off";
    o->setActive(true);
  }
  // Both names are state on every type: no type may declare a field under one of them.
  struct Taker : eng::Component {
    static void describe(eng::TypeBuilder& t) { t.field("isActiveAndEnabled", &Taker::x); }
    bool x = false;
  };
  // The throw comes from the name alone, as x is a plain bool that could be declared under another
  // name.
  EXPECT_THROW(types.add<Taker>("Taker"), eng::RegistrationError);
}
