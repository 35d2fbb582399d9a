/*
 * Drives the remote configuration service against a local HTTP server and checks which value a key
 * yields after good, failed, cached and overlapping fetches. The usual path is to set defaults,
 * fetch, run engine frames until the task completes, activate, and only then read the value.
 * Settings are one process-wide instance that holds the service's URL and the offline switch, so
 * tests reset or restore them around their work. The server's hit count tells an answer from the
 * cache apart from a real request. The last two tests do without the local server: one calls the
 * parser directly, the other fetches with the settings as a reset leaves them.
 */
#include "platform/net/remote_config_service.h"

#include <gtest/gtest.h>

#include "http_test_server.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng {
namespace {

using testing::Answer;
using testing::HttpTestServer;
using testing::runUntil;

const std::string kKey = "NimbrelConfigData";
// The flow type is 0 here and 2 in the first test's served document, so the string alone shows
// which one is live.
const std::string kDefault = R"({"GameFlowType":0})";

// Member order matters: `rc` refers into `e`, so it comes after it, and the engine is destroyed
// before the server it talks to. The URL can be set only in the constructor body, once the server
// has its port.
class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() {
    Settings::instance().reset();
    Settings::instance().set("remoteConfig.url", server.url("/config"));
    rc.setDefaults({{kKey, kDefault}});
  }
  ~RemoteConfigTest() override { Settings::instance().reset(); }

  // The optional is tested for presence, not value: 0 goes to fetch(0), while nullopt calls
  // fetch() and leaves the decision to the configured minimum interval.
  Task<> fetchAndWait(std::optional<uint64_t> expiryMs = 0) {
    Task<> t = expiryMs ? rc.fetch(*expiryMs) : rc.fetch();
    EXPECT_TRUE(runUntil(e, [&] { return t.isCompleted(); }));
    return t;
  }

  HttpTestServer server;
  Engine e;
  RemoteConfigService& rc = e.system<RemoteConfigService>();
};

TEST_F(RemoteConfigTest, AServedDocumentIsFetchedOffTheMainThreadAndActivated) {
  // The key's value is a JSON string that itself holds JSON, so it must come back unescaped; `n`
  // is a bare number and comes back as its text.
  server.answer("/config", Answer{200, R"({"NimbrelConfigData":"{\"GameFlowType\":2}","n":5})"});
  rc.setConfigSettings({0, 0});
  Task<> t = rc.fetch(0);
  EXPECT_FALSE(t.isCompleted()) << "a fetch never completes inside the call";
  ASSERT_TRUE(runUntil(e, [&] { return t.isCompleted(); }));
  ASSERT_TRUE(t.succeeded()) << t.error();
  EXPECT_EQ(rc.getString(kKey), kDefault) << "fetched values wait for activation";
  Task<bool> a = rc.activate();
  EXPECT_EQ(rc.getString(kKey), R"({"GameFlowType":2})") << "activation takes effect at once";
  EXPECT_EQ(rc.source(kKey), RemoteValueSource::Remote);
  EXPECT_EQ(rc.getString("n"), "5") << "other values come as their JSON text";
  EXPECT_EQ(rc.getString("absent"), "");
  EXPECT_EQ(rc.source("absent"), RemoteValueSource::Static);
  EXPECT_TRUE(a.result());
  EXPECT_FALSE(rc.activate().result()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, FailedFetchesCompleteAndLeaveTheKeyOnItsLastValue) {
  struct Case {
    const char* name;
    Answer answer;
    std::string url;  // empty: the server's /config
    const char* fault;
  };
  // The nesting case puts kMaxNesting arrays inside the document's own object, one level too many.
  // The NUL case passes the length 11 because a plain C string would end at the NUL: the object
  // fills columns 1 to 9, so the fault is at 1:10.
  const std::vector<Case> cases = {
      {"HTTP 500", Answer{500, "{}"}, "", "HTTP 500"},
      {"broken JSON", Answer{200, R"({"NimbrelConfigData": )"}, "", "not valid JSON"},
      {"empty body", Answer{200, ""}, "", "empty body"},
      {"not an object", Answer{200, R"(["a"])"}, "", "not a JSON object"},
      {"nested past the limit",
       Answer{200, R"({"k":)" + std::string(RemoteConfigService::kMaxNesting, '[') +
                       std::string(RemoteConfigService::kMaxNesting, ']') + "}"},
       "", "nested more than 64 deep"},
      {"garbage after a NUL", Answer{200, std::string("{\"k\":\"1\"}\0{", 11)}, "",
       "refused at 1:10: a NUL byte"},
      {"timed out", Answer{200, R"({"x":"1"})", std::chrono::milliseconds(1500)}, "", ""},
      {"refused", Answer{}, testing::refusedUrl(), ""},
      {"offline", Answer{}, "http://offline.invalid/", "offline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear();
    server.answer("/config", c.answer);
    if (!c.url.empty()) Settings::instance().set("remoteConfig.url", c.url);
    if (std::string(c.name) == "offline") Settings::instance().set("net.offline", true);
    // The first setting is the fetch time-out in milliseconds, the second the minimum interval.
    // The slow answer takes 1500 ms, so the 1200 ms bound below holds only if the fetch gives up
    // by itself.
    rc.setConfigSettings({300, 0});
    const auto start = std::chrono::steady_clock::now();
    Task<> t = fetchAndWait(0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200))
        << "never longer than the fetch time-out";
    EXPECT_TRUE(t.failed());
    EXPECT_NE(t.error().find(c.fault), std::string::npos) << t.error();
    EXPECT_EQ(rc.info().lastStatus, RemoteFetchStatus::Failure);
    EXPECT_TRUE(Log::contains("remote config: fetch failed", LogLevel::Warning));
    rc.activate();
    EXPECT_EQ(rc.getString(kKey), kDefault);
    EXPECT_EQ(rc.source(kKey), RemoteValueSource::Default);
    // Put back for the next case and for the steps after the loop, which need the local server
    // again.
    Settings::instance().set("remoteConfig.url", server.url("/config"));
    Settings::instance().set("net.offline", false);
  }

  // Once something was activated, a failure keeps it.
  server.answer("/config", Answer{200, R"({"NimbrelConfigData":"remote"})"});
  ASSERT_TRUE(fetchAndWait(0).succeeded());
  rc.activate();
  server.answer("/config", Answer{500, ""});
  EXPECT_TRUE(fetchAndWait(0).failed());
  rc.activate();
  EXPECT_EQ(rc.getString(kKey), "remote");
}

TEST_F(RemoteConfigTest, TheMinimumFetchIntervalAndTheCacheExpiryDecideWhenTheServerIsAsked) {
  server.answer("/config", Answer{200, R"({"NimbrelConfigData":"one"})"});
  rc.setConfigSettings({0, 60 * 60 * 1000});
  ASSERT_TRUE(fetchAndWait(std::nullopt).succeeded());
  EXPECT_EQ(server.hits("/config"), 1);

  server.answer("/config", Answer{200, R"({"NimbrelConfigData":"two"})"});
  ASSERT_TRUE(fetchAndWait(std::nullopt).succeeded()) << "within the interval: from the cache";
  EXPECT_EQ(server.hits("/config"), 1);
  // The server already holds "two", so reading "one" shows that the second fetch brought nothing
  // new.
  rc.activate();
  EXPECT_EQ(rc.getString(kKey), "one");

  ASSERT_TRUE(fetchAndWait(5000).succeeded()) << "an explicit expiry replaces the interval";
  EXPECT_EQ(server.hits("/config"), 1);
  // 6 s is past the 5000 ms expiry, so the same call that was just met from the cache now reaches
  // the server.
  e.advanceSeconds(6, 0.1f);
  ASSERT_TRUE(fetchAndWait(5000).succeeded()) << "older than the expiry: asks again";
  EXPECT_EQ(server.hits("/config"), 2);
  rc.activate();
  EXPECT_EQ(rc.getString(kKey), "two");

  ASSERT_TRUE(fetchAndWait(0).succeeded()) << "expiry 0 always asks";
  EXPECT_EQ(server.hits("/config"), 3);
  rc.setConfigSettings({0, 0});
  ASSERT_TRUE(fetchAndWait(std::nullopt).succeeded()) << "interval 0 always asks";
  EXPECT_EQ(server.hits("/config"), 4);
  // Six fetches were made and two came from the cache, which leaves four requests.
  EXPECT_EQ(rc.info().serverRequests, 4);
}

TEST_F(RemoteConfigTest, AFetchAskedForWhileOneRunsJoinsIt) {
  // The delay keeps the request open while the second fetch is asked for; both calls must return
  // the same task, so waiting for the first is enough.
  server.answer("/config", Answer{200, R"({"a":"1"})", std::chrono::milliseconds(200)});
  Task<> first = rc.fetch(0);
  Task<> second = rc.fetch(0);
  EXPECT_TRUE(first.sameAs(second));
  ASSERT_TRUE(runUntil(e, [&] { return first.isCompleted(); }));
  EXPECT_EQ(server.hits("/config"), 1);
}

TEST(RemoteConfig, DocumentsNestedToTheLimitAreReadAndOtherValuesComeAsTheirText) {
  // The document itself is one level: a value may nest one fewer.
  const int inner = RemoteConfigService::kMaxNesting - 1;
  // With the enclosing object this reaches the limit exactly: for a limit of 64, 63 arrays and one
  // object.
  const std::string nested = std::string(inner, '[') + std::string(inner, ']');
  std::string fault;
  const auto values = RemoteConfigService::parseDocument(R"({"k":)" + nested + "}", fault);
  ASSERT_TRUE(values) << fault;
  EXPECT_EQ(values->at("k"), nested);
}

TEST(RemoteConfig, TheDefaultSettingsLetTheGameStartWithNoServer) {
  Settings::instance().reset();
  Engine e;
  RemoteConfigService& rc = e.system<RemoteConfigService>();
  rc.setDefaults({{kKey, kDefault}});
  rc.setConfigSettings({0, 0});  // as the game sets them: 0 is never "wait for ever"
  const auto start = std::chrono::steady_clock::now();
  Task<> t = rc.fetch(0);
  ASSERT_TRUE(runUntil(
      e, [&] { return t.isCompleted(); }, 5));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  rc.activate();
  // The value is checked only after a failure, since a fetch that succeeds may bring a different
  // one.
  if (t.failed()) {
    EXPECT_EQ(rc.getString(kKey), kDefault);
  }
}

}  // namespace
}  // namespace eng
