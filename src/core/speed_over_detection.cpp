/*
 * Lets scene data hide one panel through an operation that describe registers by name; a missing
 * panel is skipped by showObject.
 */
#include "core/speed_over_detection.h"

#include "base/show_object.h"

void SpeedOverDetection::describe(eng::TypeBuilder& t) {
  t.field("CoinDetectionPanal_OverSpeeding", &SpeedOverDetection::CoinDetectionPanal_OverSpeeding)
      .op("CoinDetectionPanal_OverSpeeding_Off",
          &SpeedOverDetection::CoinDetectionPanal_OverSpeeding_Off);
}

void SpeedOverDetection::CoinDetectionPanal_OverSpeeding_Off() {
  showObject(CoinDetectionPanal_OverSpeeding, false);
}
