// The remote game data at start: the defaults published, one fetch, the text kept in the saved
// keys and applied; failed fetches and broken texts; duplicates.
#include "services/orvalle_data_manager.h"

#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/net/remote_config_service.h"
#include "platform/net/web_client.h"
#include "services_fixture.h"
#include "util/scene_text.h"

namespace {

using services_testing::ServicesTest;

// Both values differ from the record's own defaults, 0 for GameFlowType and 10 for
// questServeTimer, so a test can tell a record left alone from one reset to its defaults.
ServerGameData initialRecord() {
  ServerGameData d;
  d.GameFlowType = 2;  // as a scene might configure it
  d.questServeTimer = 12;
  return d;
}

// Differs from the initial record in the fields set here and in questServeTimer, which stays at
// its default 10 rather than 12. GameFlowType 5 is the highest value accepted.
std::string remoteText() {
  ServerGameData d;
  d.rewardedAdType = 1;
  d.ModeLoadingRewarded = 1;
  d.GameFlowType = 5;
  return toJson(d);
}

// The server document carrying `text` as the parameter's value.
std::string document(const std::string& text) {
  // The value is itself JSON carried inside a JSON string, so its quotes and backslashes need a
  // backslash: {"a":1} goes in as {\"a\":1}. Nothing else is escaped, so the text must hold no
  // line breaks or other control characters.
  std::string escaped;
  for (char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return R"({"NimbrelConfigData":")" + escaped + "\"}";
}

// Call serve before start, because the manager begins its fetch by itself once frames run. The
// requests counter then shows how many times the transport was asked.
class RemoteDataTest : public ServicesTest {
 protected:
  // The server answers every request with `body` (or fails with `error`).
  void serve(std::string body, eng::WebError error = eng::WebError::None) {
    // The body and the error are captured by value because the transport is called long after
    // serve has returned; the counter is reached through the fixture.
    e.system<eng::WebClient>().setTransport(
        [this, body, error](const std::string&, const eng::WebGetOptions&) {
          ++requests;
          eng::WebResult r;
          r.error = error;
          r.message = error == eng::WebError::None ? "" : "refused";
          // A failed request has status 0 whatever its error, so the manager can tell the failures
          // apart only by the error and message. The body is handed over even then.
          r.response = {error == eng::WebError::None ? 200 : 0, body};
          return r;
        });
  }
  // A manager with the initial record, through its first frame.
  OrvalleDataManager* start(const ServerGameData& initial = initialRecord()) {
    // The record is set between adding the component and the first frame, because the defaults are
    // published from it during that frame.
    auto* m = e.createObject("Remote")->addComponent<OrvalleDataManager>();
    m->_ServerGameData = initial;
    frames(1);
    return m;
  }
  int requests = 0;
};

// The expected record and the stored text are separate fields because they can disagree: a text
// that does not read is stored while the record stays as it was.
struct FetchCase {
  const char* name;
  std::string body;
  eng::WebError error;
  ServerGameData expected;  // the record once applied
  std::string stored;       // the text under "NimbrelConfigData"
};

class FetchOutcomeTest : public RemoteDataTest, public ::testing::WithParamInterface<FetchCase> {};

// The defaults are checked straight after the first frame, before the wait. "Fetched" is logged
// for failed fetches too, so one wait serves every case.
TEST_P(FetchOutcomeTest, TheTextAppliedIsTheTextStored) {
  const FetchCase& c = GetParam();
  serve(c.body, c.error);
  OrvalleDataManager* m = start();
  EXPECT_TRUE(eng::Log::contains("FetchTaskMethod"));
  EXPECT_TRUE(eng::Log::contains(toJson(initialRecord()))) << "the defaults published";
  ASSERT_TRUE(runUntil([&] { return eng::Log::contains("Fetched"); }));
  EXPECT_EQ(m->_ServerGameData, c.expected);
  EXPECT_EQ(OrvalleDataManager::current(), c.expected);
  EXPECT_EQ(m->NimbrelDataString, c.stored);
  EXPECT_EQ(store.getString("NimbrelConfigData"), c.stored);
  EXPECT_EQ(requests, 1) << "one fetch per run";
  EXPECT_TRUE(m->defaultsApplied());
  const eng::RemoteConfigSettings rs = e.system<eng::RemoteConfigService>().configSettings();
  EXPECT_EQ(rs.fetchTimeoutMs, 0u);
  EXPECT_EQ(rs.minimumFetchIntervalMs, 0u);
}

// Passes the text through the real parser to get the record it should produce. The result is
// dereferenced unchecked, so remoteText must stay within the accepted ranges.
ServerGameData fromRemote() {
  std::string fault;
  return *parseServerGameData(remoteText(), fault);
}

// When no document arrives, or it is not an object, the stored text is the initial record's own.
// When the parameter arrives but is unusable, as in the last two cases, its raw text is stored and
// the record stays.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomeTest,
    ::testing::Values(FetchCase{"fetched", document(remoteText()), eng::WebError::None,
                                fromRemote(), remoteText()},
                      FetchCase{"noNetwork", "", eng::WebError::Offline, initialRecord(),
                                toJson(initialRecord())},
                      FetchCase{"serverError", "oops", eng::WebError::HttpStatus, initialRecord(),
                                toJson(initialRecord())},
                      FetchCase{"documentNotAnObject", "[1]", eng::WebError::None, initialRecord(),
                                toJson(initialRecord())},
                      FetchCase{"brokenText", document("{\"GameFlowType\":"), eng::WebError::None,
                                initialRecord(), "{\"GameFlowType\":"},
                      FetchCase{"wrongShape", document("[3]"), eng::WebError::None, initialRecord(),
                                "[3]"}),
    services_testing::CaseName());

TEST_F(RemoteDataTest, ABrokenTextIsStoredAndLeavesTheRecordAsItWasWithAWarning) {
  serve(document("not json"));
  OrvalleDataManager* m = start();
  ASSERT_TRUE(runUntil([&] { return eng::Log::contains("Fetched"); }));
  EXPECT_EQ(m->_ServerGameData, initialRecord());
  EXPECT_EQ(store.getString("NimbrelConfigData"), "not json");
  EXPECT_TRUE(eng::Log::contains("the remote game data does not read", eng::LogLevel::Warning));
}

// The rejected fields fall back to the defaults, not to the initial record's 12 and 2, while the
// good rewardedAdType in the same text is kept. 2147483647 still fits an int, so it is the range
// rule that turns it away.
TEST_F(RemoteDataTest, ValuesWithNoMeaningTakeTheirDefaultsWithAWarningAndTheTextIsStored) {
  const std::string text =
      R"({"questServeTimer":-100000,"skip_time":2147483647,"GameFlowType":99,"rewardedAdType":1})";
  serve(document(text));
  OrvalleDataManager* m = start();
  ASSERT_TRUE(runUntil([&] { return eng::Log::contains("Fetched"); }));
  ServerGameData expected;
  expected.rewardedAdType = 1;
  EXPECT_EQ(m->_ServerGameData, expected);
  EXPECT_EQ(store.getString("NimbrelConfigData"), text);
  for (const char* warning :
       {"the remote game data's skip_time 2147483647 is outside 0 to 600; it takes its default 15",
        "the remote game data's questServeTimer -100000 is outside 0 to 600; it takes its "
        "default 10",
        "the remote game data's GameFlowType 99 is outside 0 to 5; it takes its default 0"})
    EXPECT_TRUE(eng::Log::contains(warning, eng::LogLevel::Warning)) << warning;
}

// A scene's value is held to the same range as a remote one but stops the load instead of taking a
// default. 6 is the first value past the end.
TEST_F(RemoteDataTest, AnInitialRecordOutsideTheRangesIsRefusedInData) {
  game_testing::SceneText scenes{
      {"Bad", R"({"format": 1, "objects": [{"name": "Remote", "components": [)"
              R"({"type": "OrvalleDataManager", "_ServerGameData": {"GameFlowType": 6}}]}]})"}};
  scenes.attach(e);
  try {
    e.loadSceneNow("Bad");
    ADD_FAILURE() << "loaded";
  } catch (const eng::DataError& err) {
    EXPECT_EQ(err.path(), "/objects/0/components/0/_ServerGameData/GameFlowType");
    EXPECT_EQ(err.fault(), "6 is out of range: it must be from 0 to 5");
  }
}

// One frame has started the fetch but not finished it, so readers still see 2. The wait is on the
// value itself, and rewardedAdType must be there as soon as GameFlowType is, as the record changes
// as a whole.
TEST_F(RemoteDataTest, AValueReadBeforeTheFetchHasCompletedIsTheInitialOne) {
  serve(document(remoteText()));
  OrvalleDataManager* m = start();
  EXPECT_FALSE(m->fetchTask.isCompleted());
  EXPECT_EQ(OrvalleDataManager::current().GameFlowType, 2);
  ASSERT_TRUE(runUntil([&] { return OrvalleDataManager::current().GameFlowType == 5; }));
  EXPECT_EQ(OrvalleDataManager::current().rewardedAdType, 1);
}

// current() can be called with no manager in the scene and then gives a record holding the
// defaults.
TEST_F(RemoteDataTest, WithNoManagerTheRecordIsANewOne) {
  EXPECT_EQ(OrvalleDataManager::current(), ServerGameData{});
}

// The first manager has finished its fetch before the second appears, so a second request or a
// reset record could only come from the duplicate.
TEST_F(RemoteDataTest, LoadingTheFirstSceneAgainLeavesOneManagerWithItsRecord) {
  serve(document(remoteText()));
  OrvalleDataManager* m = start();
  ASSERT_TRUE(runUntil([&] { return eng::Log::contains("Fetched"); }));
  auto* second = e.createObject("Remote")->addComponent<OrvalleDataManager>();
  const eng::Ref<OrvalleDataManager> gone(second);
  frames(3);
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_EQ(OrvalleDataManager::instance.get(), m);
  EXPECT_EQ(m->_ServerGameData, fromRemote());
  EXPECT_EQ(requests, 1) << "the duplicate fetches nothing";
}

// The fetch is let finish before the key is written, since a fetch stores its own text there and
// would replace this one. Writing the key alone must not touch the record; SetDataFromPrefs both
// reads and applies it.
TEST_F(RemoteDataTest, TheKeptCopyAppliesOnlyWhenAsked) {
  eng::Settings::instance().set("net.offline", true);
  OrvalleDataManager* m = start(ServerGameData{});
  ASSERT_TRUE(runUntil([&] { return eng::Log::contains("Fetched"); }));
  store.setString("NimbrelConfigData", remoteText());
  EXPECT_EQ(m->_ServerGameData, ServerGameData{});
  m->SetDataFromPrefs();
  EXPECT_EQ(m->_ServerGameData, fromRemote());

  // The record is put back to its defaults as well, so that anything applied from the earlier text
  // would show.
  m->NimbrelDataString.clear();
  m->_ServerGameData = ServerGameData{};
  m->ApplyChanges();
  EXPECT_EQ(m->_ServerGameData, ServerGameData{}) << "an empty text changes nothing";
}

}  // namespace
