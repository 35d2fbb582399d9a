#pragma once
// Kept for scene wiring: registers as `Instance` (the latest created); its operations do nothing.
#include "platform/core/component.h"

class NativeAdCheck : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<NativeAdCheck> Instance;

  bool nativeisLoaded = false;

  void NativeAdLoaded() {}
  void NativeAdLoadedFailed() {}

 protected:
  void onCreate() override { Instance = this; }
};
