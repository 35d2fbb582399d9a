/*
 * Covers cutting text to a number of characters and filling {name:format} placeholders from
 * described members. Placeholders are tried on a component, Pump, and on a plain record, Receipt,
 * whose describe functions supply the names. Text that matches no member stays as written, and a
 * number format that can't be applied falls back to the plain number with a warning in the log.
 */
#include "util/string_extension_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"

namespace {

TEST(StringExtensionMethods, Truncate) {
  // A max of zero or less gives an empty string. The limit counts characters, so "é" survives
  // whole at max 4 although the result is five bytes long.
  const struct {
    const char* in;
    int max;
    const char* out;
  } cases[] = {
      {"garage", 3, "gar"},
      {"go", 3, "go"},
      {"", 3, ""},
      {"abc", 3, "abc"},
      {"abc", 0, ""},
      {"abc", -2, ""},
      {"", -1, ""},
      // Whole characters: "é" and "€" are two and three bytes.
      {"caf\xC3\xA9s", 4, "caf\xC3\xA9"},
      {"\xE2\x82\xAC"
       "10",
       1, "\xE2\x82\xAC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringExtensionMethods::Truncate(c.in, c.max), c.out) << c.in << " " << c.max;
}

struct Pump : eng::Component {
  // Placeholders are looked up by the strings given here, so these must match the formats used in
  // the tests, letter case included.
  static void describe(eng::TypeBuilder& t) {
    t.field("litres", &Pump::litres)
        .field("price", &Pump::price)
        .field("station", &Pump::station)
        .field("open", &Pump::open)
        .field("spot", &Pump::spot)
        .state("poured", &Pump::poured)
        .state("brand", &Pump::brand)
        .state("empty", &Pump::empty);
  }
  // Read-only state is a member too.
  float poured() const { return litres * 2; }
  // The quotes inside check that text is inserted without escaping.
  std::string brand() const { return "Fuel \"Co\""; }
  bool empty() const { return litres == 0; }
  float litres = 12.5f;
  int price = 1499;
  std::string station = "North";
  bool open = true;
  eng::Vec3 spot{1, 2, 3};
};

struct Receipt {
  // The third decimal makes N2 round up, to 18.75.
  double total = 18.746;
  std::string who = "Sam";
  static void describe(eng::RecordBuilder<Receipt>& b) {
    b.field("total", &Receipt::total).field("who", &Receipt::who);
  }
};

// GoogleTest builds a new fixture for each test, so a changed litres value never reaches the next
// one.
class ToStringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    // The registry is shared by the whole process while SetUp runs per test; the key lets Pump be
    // added just once.
    if (eng::TypeRegistry::global().once("to-string tests"))
      eng::TypeRegistry::global().add<Pump>("Pump");
    // The log is shared too, and a warning left by another test would break the check that none
    // was written.
    eng::Log::clear();
    pump = e.createObject("Pump")->addComponent<Pump>();
  }
  eng::Engine e;
  Pump* pump = nullptr;
};

TEST_F(ToStringTest, PlaceholdersNameFieldsAndStateOfAComponent) {
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"{litres} l at {station}", "12.5 l at North"},
      {"{litres:F2} l, {price:D6}", "12.50 l, 001499"},
      {"poured {poured:F1}", "poured 25.0"},
      {"{brand}, empty: {empty}", "Fuel \"Co\", empty: false"},
      {"open: {open}, at {spot}", "open: true, at [1,2,3]"},
      {"{nothing} and {litres}", "{nothing} and 12.5"},
      {"{Litres}", "{Litres}"},  // names are exact
      {"{} {litres}", "{} 12.5"},
      {"{{litres}", "{{litres}"},  // the placeholder's name is "{litres"
      {"{station:F2}", "North"},   // a format on text is ignored
      {"no placeholders", "no placeholders"},
      {"open {litres", "open {litres"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringExtensionMethods::ToString(*pump, c.format), c.text) << c.format;
  // Unknown names and a format on text are passed over quietly; the warning belongs to number
  // formats that can't be applied.
  EXPECT_FALSE(eng::Log::contains("not understood"));
}

TEST_F(ToStringTest, RecordsAndProviders) {
  const Receipt r;
  EXPECT_EQ(StringExtensionMethods::ToString(r, "{who} paid {total:N2}"), "Sam paid 18.75");
  pump->litres = 1234.5f;
  // The provider reaches the number inside the placeholder: 1234.5 gets a point for thousands and
  // a comma for the decimal.
  EXPECT_EQ(StringExtensionMethods::ToString(*pump, "{litres:N1}", FormatProvider{",", "."}),
            "1.234,5");
}

TEST_F(ToStringTest, AFormatNotUnderstoodShowsThePlainNumberAndSaysSo) {
  EXPECT_EQ(StringExtensionMethods::ToString(*pump, "{litres:Q7}"), "12.5");
  // The warning names both the format and the member, so a bad placeholder can be traced.
  EXPECT_TRUE(eng::Log::contains("the format \"Q7\" of \"litres\" is not understood",
                                 eng::LogLevel::Warning));
}

}  // namespace
