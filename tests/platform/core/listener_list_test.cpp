#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/listener_list.h"

namespace {

TEST(ListenerListTest, ListDestroyedByItsOwnListenerEndsTheCallSafely) {
  // The owner of a list (a panel's widget) destroyed by one of its listeners: the rest of the
  // call must not touch the freed list (ASan would report it).
  auto list = std::make_unique<eng::ListenerList<int>>();
  std::vector<std::string> ran;
  list->add([&](int) {
    ran.push_back("first");
    list.reset();
  });
  list->add([&](int) { ran.push_back("second"); });
  list->invoke(1);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST(ListenerListTest, ListenerRemovingItselfRunsToItsEnd) {
  eng::ListenerList<const std::string&> list;
  std::vector<std::string> ran;
  eng::ListenerId self = 0;
  self = list.add([&](const std::string& s) {
    list.remove(self);  // destroys nothing it still needs: the call holds the function
    ran.push_back("once " + s);
  });
  list.add([&](const std::string& s) { ran.push_back("always " + s); });
  list.invoke("a");
  list.invoke("b");
  EXPECT_EQ(ran, (std::vector<std::string>{"once a", "always a", "always b"}));
}

TEST(ListenerListTest, CopiesShareIdsButNotMembership) {
  eng::ListenerList<> a;
  int calls = 0;
  eng::ListenerId id = a.add([&] { ++calls; });
  eng::ListenerList<> b = a;
  EXPECT_TRUE(b.contains(id));
  EXPECT_TRUE(b.remove(id));
  EXPECT_TRUE(a.contains(id));
  a.invoke();
  b.invoke();
  EXPECT_EQ(calls, 1);
  // Ids are unique across lists, so a copied id never names another list's listener.
  eng::ListenerId other = b.add([] {});
  EXPECT_NE(other, id);
  EXPECT_FALSE(a.remove(other));
}

}  // namespace
