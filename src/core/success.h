#pragma once
// The success panel of the older bay levels.
//
// Continue: past level 3 ("LevelNum" above 3) and with the store page never opened ("rateUS" not
// 1) the rate dialog shows; after an odd level an interstitial; the unlock panel
// (GamePlayUI.unlockPanel) shows; a car level moves "LevelNum" on by one, back to 0 from 20 (and
// from a saved level outside 0 to 19, with a warning) — unless the parking manager's finish has
// moved it on already (then only the wrap applies), so a finished level is counted once.
// LoadNextLevelScene loads `garageName`; Retry(panel) loads the active scene again; Exit(panel)
// hides the bottom banner and loads "MainMenu"; ActiveHelper shows or hides the parking
// manager's guide arrow (base/parking_guide.h). Loads are immediate.
//
// `instance` is the one created last.
//
// Scene fields: manager (the parking manager's object), garageName (" "), vehicleType,
// levelEndingParticles, RateUsDialog.
// Operations: Continue, LoadNextLevelScene, Retry(string), Exit(string), ActiveHelper.
// Hooks: onCreate.
#include <string>

#include "base/parking_guide.h"
#include "base/vehicle_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class Success : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<Success> instance;

  eng::ObjectRef manager;
  std::string garageName = " ";
  VehicleType vehicleType = VehicleType::Car;
  eng::ObjectRef levelEndingParticles;
  eng::ObjectRef RateUsDialog;

  void Continue();
  void LoadNextLevelScene();
  void Retry(const std::string& panelName);
  void Exit(const std::string& panelName);
  void ActiveHelper();

 protected:
  void onCreate() override;

 private:
  // The parking manager on `manager`, or null.
  const ParkingGuide* guide() const;
};
