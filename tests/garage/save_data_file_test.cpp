// The garages file's encoding: round trips, damaged and foreign files.
#include "garage/save_data_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "garage_fixture.h"

namespace {

using garage_testing::dump;
using garage_testing::encoded;
using garage_testing::namedCases;

// Comparing dumps instead of the structures makes a failure show readable values.
TEST(SaveDataFile, RoundTripsEveryCase) {
  for (const auto& [name, data] : namedCases()) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes;
    encodeSaveData(data, bytes);
    EXPECT_EQ(dump(decodeSaveData(bytes)), dump(data));
  }
}

TEST(SaveDataFile, LargeListsRoundTrip) {
  SaveData d{WareHouseList{}, PlayerGarageList{}};
  for (int32_t i = 0; i < 1000; ++i) {
    std::vector<int32_t> v;
    for (int32_t j = 0; j < 10; ++j) v.push_back(i * 10 + j);
    d.warehouses->push_back(WareHouse{v});
    d.playerGarages->push_back(PlayerGarage{-i});
  }
  std::vector<uint8_t> bytes;
  encodeSaveData(d, bytes);
  EXPECT_EQ(decodeSaveData(bytes), d);
}

// Replaces the nth occurrence (from 1) of `from`, which must be there, with `to`.
std::vector<uint8_t> patched(std::vector<uint8_t> b, const std::vector<uint8_t>& from,
                             const std::vector<uint8_t>& to, int nth = 1) {
  // The search resumes one byte after the last match. For nth = 2 the first match is passed at i =
  // 0 and the second is taken at i = 1. The replacement is copied over the old bytes without
  // moving the rest, so keep both patterns the same length.
  auto it = b.begin();
  for (int i = 0;; ++i, ++it) {
    it = std::search(it, b.end(), from.begin(), from.end());
    if (it == b.end()) throw std::runtime_error("pattern not in the file");
    if (i + 1 == nth) break;
  }
  std::copy(to.begin(), to.end(), it);
  return b;
}

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3u;
  return h;
}

// Files already on players' phones are written again exactly as before: the length and hash of
// each case's bytes as the writer wrote them before lists could hold null elements.
TEST(SaveDataFile, TheBytesWrittenForEarlierCasesNeverChange) {
  const std::pair<const char*, std::pair<size_t, uint64_t>> expected[] = {
      {"empty", {799, 0x4b92046b15738ae2u}},        {"several", {1386, 0xce875a6ebc43bc62u}},
      {"empty-inner", {1220, 0x1dbdebeefee781bcu}}, {"null-inner", {1239, 0x7f0531579d6427c0u}},
      {"null-lists", {368, 0xa707cdc0396b39ccu}},
  };
  for (const auto& [name, sizeAndHash] : expected) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = encoded(name);
    EXPECT_EQ(bytes.size(), sizeAndHash.first);
    EXPECT_EQ(fnv1a(bytes), sizeAndHash.second);
  }
}

// Taking a view leaves out the literal's closing zero, which would otherwise become part of the
// pattern.
std::vector<uint8_t> text(std::string_view s) {
  return {s.begin(), s.end()};
}

// The cases built from a good file change one thing each, so the expected words show which check
// refused it. A refusal for some other reason fails the test too.
TEST(SaveDataFile, RefusesFilesTheLayoutDoesNotAllow) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  const std::vector<uint8_t> several = encoded("several");
  // A copy is shortened because the other cases still need the complete bytes.
  std::vector<uint8_t> noEnd = several;
  noEnd.pop_back();
  const std::vector<Case> cases = {
      // The warehouse list (id 3) refers to its items (id 5) and says it holds 3: claim 4.
      {"_size beyond the items",
       patched(several, {9, 5, 0, 0, 0, 3, 0, 0, 0}, {9, 5, 0, 0, 0, 4, 0, 0, 0}),
       "_size 4 exceeds the 3 items"},
      {"negative _size",
       patched(several, {9, 5, 0, 0, 0, 3, 0, 0, 0}, {9, 5, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}),
       "negative _size"},
      {"foreign root class", patched(several, text("SaveData"), text("SaveDate")),
       "unexpected class SaveDate"},
      {"foreign element class",
       patched(several, text("\x0cPlayerGarage\x01"), text("\x0cPlayerGarbge\x01")),
       "unexpected class PlayerGarbge"},
      // The first mention is the member's declared type; the second, the list object's class.
      {"foreign list class",
       patched(several, text("List`1[[WareHouse,"), text("Lisp`1[[WareHouse,"), 2),
       "where a list of WareHouse belongs"},
      {"renamed member", patched(several, text("parkedVehicle"), text("parkedVehiclf")),
       "lacks member parkedVehicle"},
      {"missing message end", noEnd, "damaged stream"},
      {"not a stream at all", text("{\"warehouses\":[]}"), "damaged stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      decodeSaveData(c.bytes);
      // Reached only if decoding returned normally. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const SaveDataFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Tries each length from 0 to one byte short of the whole, so a cut between two records counts as
// damage just like a cut inside one. Another type of exception would not pass.
TEST(SaveDataFile, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = encoded("several");
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_THROW(decodeSaveData({bytes.data(), n}), SaveDataFormatError) << n;
}

// Written by the platform's own serialiser (the checker's "null-elements" case): lists with null
// elements, and no spare room in any list, so ours and theirs can agree to the byte.
TEST(SaveDataFile, APlatformFileWithNullElementsIsWrittenBackAsItWas) {
  const std::vector<uint8_t> theirs = garage_testing::seedFile("mono-null-elements.dat");
  const SaveData d = decodeSaveData(theirs);
  EXPECT_EQ(dump(d), "warehouses=[[8,1,4,2],none,none,null] garages=[none,7,none,none]");
  std::vector<uint8_t> ours;
  encodeSaveData(d, ours);
  EXPECT_EQ(ours, theirs);
}

TEST(SaveDataFile, ASharedObjectIsCopiedToEachPlaceThatNamesIt) {
  const SaveData d = decodeSaveData(garage_testing::sharedObjects(3, 2, 2));
  EXPECT_EQ(dump(d), "warehouses=[[0,1],[0,1],[0,1]] garages=null");
}

// Each reference costs five bytes and stands for a whole list: at 50,000 slots naming one
// warehouse of 50,000 vehicles, 450 KB would decode to 2.5 billion vehicles. Far smaller streams
// show it: 3 and 7 KB, holding some 800 values, whose lists would hold 65,792 elements.
TEST(SaveDataFile, SharingThatMultipliesTheFileIsRefused) {
  struct Case {
    const char* name;
    uint32_t slots, houses, vehicles;
  };
  const Case cases[] = {
      {"slots naming one warehouse", 256, 1, 256},
      {"warehouses naming one list", 256, 256, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = garage_testing::sharedObjects(c.slots, c.houses, c.vehicles);
    EXPECT_LT(bytes.size(), 8000u);
    try {
      decodeSaveData(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const SaveDataFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("objects referred to from many places"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
