/*
 * Registers small component types in a local registry, turns the registry into JSON text and
 * compares the parsed result with what is expected. The types are built to reach particular cases:
 * records nested through a list, operations with and without an argument, a ranged field, an
 * enumeration and a state value. JSON objects compare without regard to key order, but arrays must
 * match in order, so the order of fields and operations is part of what is checked.
 */
#include "platform/scenario/type_listing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace eng {
namespace {

using Json = nlohmann::json;

struct Waypoint {
  static void describe(RecordBuilder<Waypoint>& b) {
    b.field("position", &Waypoint::position).field("wait", &Waypoint::wait);
  }
  Vec3 position{0};
  float wait = 0;
};

struct Route {
  static void describe(RecordBuilder<Route>& b) { b.field("stops", &Route::stops); }
  // Courier reaches Waypoint only through this list, so the listing has to follow element types to
  // find it.
  std::vector<Waypoint> stops;
};

struct Courier : Component {
  static void describe(TypeBuilder& t) {
    t.field("speed", &Courier::speed)
        .field("route", &Courier::route)
        .op("Go", &Courier::Go)
        .op("Deliver", &Courier::Deliver)
        .op("Follow", &Courier::Follow)
        .op("Hand", &Courier::Hand);
  }
  float speed = 1;
  Route route;
  void Go() {}
  void Deliver(int) {}
  void Follow(Route) {}
  void Hand(Courier&) {}  // only code or an event can pass this
};

TEST(TypeListing, ListsFieldsOperationsAndTheRecordsTheyUse) {
  TypeRegistry r;
  r.add<Courier>("Courier");
  const std::string text = typeListingJson(r);
  const Json j = Json::parse(text);
  ASSERT_EQ(j["types"].size(), 1u);
  const Json& courier = j["types"][0];
  EXPECT_EQ(courier["name"], "Courier");
  EXPECT_EQ(courier["fields"], Json::parse(R"([{"name": "speed", "type": "float"},
                                              {"name": "route", "type": "Route"}])"));
  // Operations come out sorted by name although Go was described first, while the fields above
  // keep their described order. One without a parameter has a null arg, and a component reference
  // shows its C++ type name.
  EXPECT_EQ(courier["ops"], Json::parse(R"([{"name": "Deliver", "arg": "int"},
                                           {"name": "Follow", "arg": "Route"},
                                           {"name": "Go", "arg": null},
                                           {"name": "Hand", "arg": "eng::(anonymous namespace)::Courier"}])"));
  // A record inside a record is listed too, once.
  EXPECT_EQ(j["records"], Json::parse(R"([
      {"name": "Route", "fields": [{"name": "stops", "type": "list of Waypoint"}]},
      {"name": "Waypoint", "fields": [{"name": "position", "type": "vector3"},
                                      {"name": "wait", "type": "float"}]}])"));
  // One type a line, so a search for a name shows all of it.
  EXPECT_NE(text.find("\n  {\"name\":\"Courier\",\"fields\":"), std::string::npos) << text;
}

// The gap between 0 and 2 makes sure real values are listed, not positions.
enum class Cargo { Letters = 0, Parcels = 2 };
// The unnamed parameter carries no information; it only selects the overload for this enumeration.
EnumInfo describeEnum(Cargo) {
  static constexpr EnumValue values[] = {{"Letters", 0}, {"Parcels", 2}};
  return {"Cargo", values};
}

struct Van : Component {
  static void describe(TypeBuilder& t) {
    // The range applies to the field described just before it, so moving it in the chain would
    // attach it to another one.
    t.field("load", &Van::load)
        .range(0, 1)
        .field("cargo", &Van::cargo)
        .state("moving", &Van::moving);
  }
  float load = 0;
  Cargo cargo = Cargo::Letters;
  bool moving = false;
};

TEST(TypeListing, ListsRangesEnumerationValuesAndState) {
  TypeRegistry r;
  r.add<Van>("Van");
  // Copied, not bound by reference: the parsed document is a temporary that is gone after this
  // statement.
  const Json van = Json::parse(typeListingJson(r))["types"][0];
  EXPECT_EQ(van["fields"], Json::parse(R"([
      {"name": "load", "type": "float", "range": "from 0 to 1"},
      {"name": "cargo", "type": "enum Cargo",
       "values": [{"value": 0, "name": "Letters"}, {"value": 2, "name": "Parcels"}]}])"));
  // Every component shows whether it is enabled, before its own state.
  EXPECT_EQ(van["state"], Json::parse(R"([{"name": "enabled", "type": "bool"},
      {"name": "isActiveAndEnabled", "type": "bool"}, {"name": "moving", "type": "bool"}])"));
}

}  // namespace
}  // namespace eng
