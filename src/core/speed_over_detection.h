#pragma once
// An over-speed trigger kept for its scene data: entering its volume does nothing; its one
// operation hides the over-speed panel.
//
// Scene fields: CoinDetectionPanal_OverSpeeding (the panel).
// Operations: CoinDetectionPanal_OverSpeeding_Off.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class SpeedOverDetection : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef CoinDetectionPanal_OverSpeeding;

  void CoinDetectionPanal_OverSpeeding_Off();
};
