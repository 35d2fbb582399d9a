/*
 * Publishes the current record as a remote parameter's default, waits for one fetch and replaces
 * the record with the parsed text. Control runs from onStart through FetchData into the
 * WaitAndApply sequence, which ends in ApplyChanges and SetDataFromServer. SetDataFromPrefs joins
 * at ApplyChanges with the saved text. NimbrelDataString carries the text between these steps.
 */
#include "services/orvalle_data_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/remote_config_service.h"
#include "platform/prefs/prefs_service.h"

void OrvalleDataManager::describe(eng::TypeBuilder& t) {
  t.field("NimbrelConfigData", &OrvalleDataManager::NimbrelConfigData)
      .field("_ServerGameData", &OrvalleDataManager::_ServerGameData)
      .state("NimbrelDataString", &OrvalleDataManager::NimbrelDataString)
      .state("defaultsApplied", &OrvalleDataManager::defaultsApplied)
      .op("ApplyChanges", &OrvalleDataManager::ApplyChanges)
      .op("SetDataFromServer", &OrvalleDataManager::SetDataFromServer)
      .op("SetDataFromPrefs", &OrvalleDataManager::SetDataFromPrefs)
      .op("FetchData", &OrvalleDataManager::FetchData);
}

const ServerGameData& OrvalleDataManager::current() {
  // Static because a reference is returned. With a manager present the reference points into its
  // live record, so a later apply changes the values seen through it.
  static const ServerGameData kNew;
  const OrvalleDataManager* m = instance.get();
  return m ? m->_ServerGameData : kNew;
}

void OrvalleDataManager::onStart() {
  if (!isInstance()) return;
  eng::RemoteConfigService& rc = engine().system<eng::RemoteConfigService>();
  rc.setConfigSettings({/*fetchTimeoutMs=*/0, /*minimumFetchIntervalMs=*/0});
  const std::string initial = toJson(_ServerGameData);
  eng::Log::info(initial);
  rc.setDefaults({{NimbrelConfigData, initial}})
      .then([self = eng::Ref<OrvalleDataManager>(this)](const eng::Task<>&) {
        if (OrvalleDataManager* m = self.get()) m->defaultsApplied_ = true;
      });
  fetchTask = rc.fetch(0);
  FetchData();
  eng::Log::info("FetchTaskMethod");
}

// Starts no new request: it waits on the fetchTask made in onStart. A wait already running is
// stopped first, so two sequences never apply the same fetch.
void OrvalleDataManager::FetchData() {
  if (waiting_) stopSequence(waiting_);
  waiting_ = startSequence(WaitAndApply());
}

eng::TimedSequence<> OrvalleDataManager::WaitAndApply() {
  // Checked at the end of each frame. Completion includes failure and cancellation: either way
  // the parameter yields a text.
  do {
    co_await eng::wait::endOfFrame();
  } while (!fetchTask.isCompleted());
  eng::Log::info("Fetched");
  eng::RemoteConfigService& rc = engine().system<eng::RemoteConfigService>();
  // Fetched values become readable only once activated, so this must come before getString.
  rc.activate();
  NimbrelDataString = rc.getString(NimbrelConfigData);
  SavedKeys::ConfigDataAt(NimbrelConfigData).set(NimbrelDataString);
  eng::Log::info(NimbrelDataString);
  SavedKeys::save();
  ApplyChanges();
}

void OrvalleDataManager::ApplyChanges() {
  // An empty text is skipped without a warning and the record stays.
  if (!NimbrelDataString.empty()) SetDataFromServer(NimbrelDataString);
}

void OrvalleDataManager::SetDataFromServer(std::string DataString) {
  std::string fault;
  std::vector<std::string> outOfRange;
  // Parsed into a separate value, so a fault midway cannot leave the record half changed.
  if (std::optional<ServerGameData> d = parseServerGameData(DataString, fault, &outOfRange)) {
    for (const std::string& member : outOfRange)
      eng::Log::warning("the remote game data's " + member);
    _ServerGameData = *d;
    return;
  }
  eng::Log::warning("the remote game data does not read (" + fault +
                    "); the game keeps the values it had");
}

void OrvalleDataManager::SetDataFromPrefs() {
  NimbrelDataString = SavedKeys::ConfigDataAt(NimbrelConfigData).get();
  ApplyChanges();
}
