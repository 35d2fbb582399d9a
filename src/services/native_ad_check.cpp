/*
 * Exposes a flag and two empty operations to scene data; neither operation writes the flag.
 */
#include "services/native_ad_check.h"

void NativeAdCheck::describe(eng::TypeBuilder& t) {
  t.field("nativeisLoaded", &NativeAdCheck::nativeisLoaded)
      .op("NativeAdLoaded", &NativeAdCheck::NativeAdLoaded)
      .op("NativeAdLoadedFailed", &NativeAdCheck::NativeAdLoadedFailed);
}
