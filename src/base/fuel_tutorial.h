#pragma once
// What a gas-station trigger asks of the scene's tutorial, which implements this and holds
// Seam<FuelTutorial> (base/seam.h) while it runs the scene's tutorial. With none attached the
// station behaves as outside the tutorial.
class FuelTutorial {
 public:
  virtual ~FuelTutorial() = default;
  // Whether the tutorial is showing (TutorialManager.showTutorial).
  virtual bool tutorialShowing() const = 0;
  // The player brought a vehicle to the station: go to the tutorial's next part and start it
  // (TutorialManager.IncreamentCurrentTutorial, then its play-tutorial-part sequence).
  virtual void advanceTutorial() = 0;
};
