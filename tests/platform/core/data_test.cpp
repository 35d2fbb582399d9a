#include <gtest/gtest.h>

#include "platform/core/data.h"

namespace {

// Text that is not JSON, and JSON the parser cannot hold, both refused with the file's name; a
// number beyond double range is refused at its own path.
TEST(DataView, UnreadableTextIsADataErrorNamingTheFileAndPlace) {
  struct Case {
    const char* text;
    const char* where;  // expected in the path
    const char* fault;  // expected in the fault
  };
  const Case cases[] = {
      {"{\n  \"a\": [1, 2,\n}", "line 3, column 1", "syntax error"},
      {"9e999", "", "number overflow parsing '9e999'"},
      {"{\"a\": 1e400}", "/a", "number overflow parsing '1e400'"},
      {"{\"objects\": [{\"name\": \"X\"}, {\"mass\": -1e400}]}", "/objects/1/mass",
       "number overflow"},
      {"[[1, 2], [3, 4, 1e999]]", "/1/2", "number overflow"},
  };
  for (const Case& c : cases) {
    try {
      eng::DataView::parse(c.text, "level.json");
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "level.json");
      EXPECT_EQ(e.path(), c.where) << c.text;
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(DataView, TypedReadsNameTheirPath) {
  const eng::DataView doc = eng::DataView::parse(R"({"objects": [{"speed": "fast"}]})", "s.json");
  try {
    doc.member("objects").at(0).member("speed").asNumber();
    ADD_FAILURE();
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.path(), "/objects/0/speed");
    EXPECT_NE(e.fault().find("expected a number"), std::string::npos);
  }
  EXPECT_EQ(doc.member("objects").at(0).member("speed").asString(), "fast");
  EXPECT_THROW(doc.member("missing"), eng::DataError);
  EXPECT_EQ(eng::DataView::parse("3.0", "n").asInt(), 3);
  EXPECT_THROW(eng::DataView::parse("3.5", "n").asInt(), eng::DataError);
  // Numbers no integer can hold are refused, never converted.
  for (const char* big : {"4.4e26", "-1e300", "18446744073709551615"})
    EXPECT_THROW(eng::DataView::parse(big, "n").asInt(), eng::DataError) << big;
}

}  // namespace
