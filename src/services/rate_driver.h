#pragma once
// The star row of a rate panel that shows the player's driver: the portrait saved under
// "CurrentDriver" (brought into the list: below 0 the first, past the end the last) is shown
// when the panel first updates (with the rectangle banner), star
// buttons light the stars up to theirs, and the submit button hands the flow back to the scene's
// GameManager (LevelComplete, by name).
//
// Scene fields: Starts (stars, left to right), Drivers (portrait sprites), NewCurrentDriver.
// Operations: SelectStars(int), ResetStarts, rate.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/image.h"

class rateDriver : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> Starts;
  std::vector<std::string> Drivers;
  eng::Ref<eng::Image> NewCurrentDriver;

  void SelectStars(int i);
  void ResetStarts();
  void rate();

 protected:
  void onStart() override;
};
