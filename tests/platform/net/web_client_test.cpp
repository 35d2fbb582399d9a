/*
 * Drives the web client through a real engine against a local test server and checks how each
 * request ends: with an answer, with an error code and message, or by being torn down. A get hands
 * back a task at once, and the task completes only while the engine is stepped, so the tests step
 * it before reading a result. Settings are shared by the whole process, which is why the fixture
 * resets them on both sides of a test.
 */
#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include "http_test_server.h"
#include "platform/settings/settings.h"

namespace eng {
namespace {

using testing::Answer;
using testing::HttpTestServer;
using testing::runUntil;

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() { Settings::instance().reset(); }
  ~WebClientTest() override { Settings::instance().reset(); }

  // Steps the engine until the task is done, so the caller can read its outcome straight away. A
  // task that never completes is reported with its url.
  Task<WebResponse> fetch(const std::string& url, WebGetOptions o = {}) {
    Task<WebResponse> t = web.get(url, o);
    EXPECT_TRUE(runUntil(e, [&] { return t.isCompleted(); })) << url;
    return t;
  }

  // Declaration order matters: web refers to a system inside e, so e must be built first. The
  // server, declared last, is destroyed before the engine.
  Engine e;
  WebClient& web = e.system<WebClient>();
  HttpTestServer server;
};

TEST_F(WebClientTest, AServedAnswerCompletesOnTheMainThread) {
  server.answer("/hello", Answer{200, "hi there"});
  Task<WebResponse> t = web.get(server.url("/hello"));
  // A default id stands for no thread, so the wait below ends only once the continuation has run.
  std::thread::id continuedOn;
  t.then([&](const Task<WebResponse>&) { continuedOn = std::this_thread::get_id(); });
  ASSERT_TRUE(runUntil(e, [&] { return continuedOn != std::thread::id(); }));
  EXPECT_EQ(continuedOn, std::this_thread::get_id());
  ASSERT_TRUE(t.succeeded()) << t.error();
  EXPECT_EQ(t.result().status, 200);
  EXPECT_EQ(t.result().body, "hi there");
  EXPECT_EQ(server.hits("/hello"), 1);
}

TEST_F(WebClientTest, FailuresCarryTheirKind) {
  server.answer("/boom", Answer{500, "oops"});
  server.answer("/slow", Answer{200, "late", std::chrono::milliseconds(1500)});
  server.answer("/big", Answer{200, std::string(5000, 'x')});
  struct Case {
    std::string url;
    WebGetOptions options;
    WebError expected;
    const char* message;
  };
  // Options are a time-out in milliseconds, then a size limit in bytes: /slow answers after 1500
  // against a limit of 200, and /big sends 5000 against 1000.
  const Case cases[] = {
      {server.url("/boom"), {}, WebError::HttpStatus, "HTTP 500"},
      {server.url("/missing"), {}, WebError::HttpStatus, "HTTP 404"},
      {server.url("/slow"), {200, 1 << 20}, WebError::TimedOut, ""},
      {server.url("/big"), {0, 1000}, WebError::TooLarge, "longer than 1000 bytes"},
      {testing::refusedUrl(), {}, WebError::ConnectionFailed, ""},
      {"file:///etc/passwd", {}, WebError::BadAddress, "only http and https"},
      {"", {}, WebError::BadAddress, "no address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Task<WebResponse> t = fetch(c.url, c.options);
    EXPECT_TRUE(t.failed());
    EXPECT_EQ(t.errorCode(), static_cast<int>(c.expected)) << t.error();
    EXPECT_NE(t.error().find(c.message), std::string::npos) << t.error();
  }
}

TEST_F(WebClientTest, OfflineFailsAtOnceWithoutTouchingTheNetwork) {
  server.answer("/hello", Answer{200, "hi"});
  Settings::instance().set("net.offline", true);
  Task<WebResponse> t = web.get(server.url("/hello"));
  // One step is enough here, since no answer has to travel.
  e.step(0.02f);
  EXPECT_TRUE(t.failed());
  EXPECT_EQ(t.errorCode(), static_cast<int>(WebError::Offline));
  EXPECT_EQ(server.hits("/hello"), 0);
}

TEST_F(WebClientTest, ATransportAnswersInsteadOfTheNetwork) {
  std::string asked;
  web.setTransport([&](const std::string& url, const WebGetOptions& o) {
    asked = url + " " + std::to_string(o.timeoutMs);
    return WebResult{WebError::None, "", WebResponse{200, "canned"}};
  });
  Task<WebResponse> t = web.get("https://probe.example/");
  EXPECT_FALSE(t.isCompleted()) << "answers arrive at the next drain, as network ones do";
  e.step(0.02f);
  ASSERT_TRUE(t.succeeded());
  EXPECT_EQ(t.result().body, "canned");
  EXPECT_EQ(asked, "https://probe.example/ 10000") << "the time-out setting fills in";

  // A stand-in is the network of the run: being offline does not silence it, but a bad
  // address is still refused before it is asked.
  Settings::instance().set("net.offline", true);
  Task<WebResponse> offline = web.get("https://probe.example/again");
  // Requested after the good address, so if it reached the transport it would overwrite asked,
  // which the last check would catch.
  Task<WebResponse> bad = web.get("ftp://probe.example/");
  e.step(0.02f);
  Settings::instance().set("net.offline", false);
  ASSERT_TRUE(offline.succeeded()) << offline.error();
  EXPECT_EQ(offline.result().body, "canned");
  EXPECT_EQ(bad.errorCode(), static_cast<int>(WebError::BadAddress));
  EXPECT_EQ(asked, "https://probe.example/again 10000");
}

// The engine lives in an inner block so that its destruction falls inside the measured time.
// Waiting for the answer would take about 1500 ms and break the 1400 limit; the 10000 ms time-out
// cannot be what ends the request.
TEST(WebClient, DestroyingItStopsARequestThatIsStillWaiting) {
  HttpTestServer server;
  server.answer("/slow", Answer{200, "late", std::chrono::milliseconds(1500)});
  const auto start = std::chrono::steady_clock::now();
  {
    Engine e;
    WebClient& web = e.system<WebClient>();
    web.get(server.url("/slow"), {10000, 1 << 20});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(web.inFlight(), 1);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
}

}  // namespace
}  // namespace eng
