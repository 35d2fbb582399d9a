#pragma once
// Holds the remotely tuned game-flow record (ServerGameData) for the whole run.
//
// A persistent service (util/persistent_singleton.h: the first instance is `instance`, a later
// copy removes itself). When first updated it
// publishes the initial record's text as the default of the remote parameter named by
// `NimbrelConfigData`, fetches that parameter once (cache expiry 0), and at the end of the frame
// in which the fetch has completed (succeeded or not) activates, reads the parameter, keeps the
// text under the saved key `NimbrelConfigData`, saves the store and applies the text. The
// parameter always resolves to a whole record: the server's when one was fetched, else the
// default just published. A text that does not read leaves the record as it was (the text is
// stored all the same); a member outside its range (server_game_data.h) takes its default, with
// a warning naming it, and the rest of the text applies.
//
// Consumers read `current()` (or `Instance()->_ServerGameData`) when they need a value; nothing
// is raised when the record changes.
//
// Scene fields: NimbrelConfigData, _ServerGameData (the initial record, then the current one).
// Read-only state: NimbrelDataString, defaultsApplied.
// Operations: ApplyChanges, SetDataFromServer(string), SetDataFromPrefs, FetchData.
#include <string>

#include "base/saved_keys.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "services/server_game_data.h"
#include "util/persistent_singleton.h"

class OrvalleDataManager : public PersistentSingleton<OrvalleDataManager> {
 public:
  static void describe(eng::TypeBuilder& t);

  // The registered manager's record; a newly created record while there is none.
  static const ServerGameData& current();

  std::string NimbrelConfigData{SavedKeys::NimbrelConfigData.name};
  std::string NimbrelDataString;
  eng::Task<> fetchTask;
  ServerGameData _ServerGameData;

  void ApplyChanges();
  void SetDataFromServer(std::string DataString);
  void SetDataFromPrefs();
  void FetchData();

  bool defaultsApplied() const { return defaultsApplied_; }

 protected:
  void onStart() override;

 private:
  eng::TimedSequence<> WaitAndApply();

  bool defaultsApplied_ = false;
  eng::SequenceHandle waiting_;
};
