#pragma once
// Shows a native ad's assets in scene objects of its own and registers those objects with the ad,
// so the ad service counts impressions and clicks on them. It sits on the root of the native-ad
// template (AdsManagerWrapper::nativeAdTemplate); ShowNativeAd copies the template and hands the
// copy the held ad, HideNativeAd destroys the registered display.
//
// When created it becomes `instance`; a display registered before it is destroyed, so there is
// one on screen and DisplayNativeAd is never called on one that is going.
//
// Missing assets: no icon or ad-choices logo hides that element; no headline shows
// "ADVERTISEMENT". Only the first image is shown. Textures go into the Images' sprites.
//
// Scene fields: adNativePanel, adIcon, BodyImage, adChoices (Images), adHeadline,
// adCallToAction, adAdvertiser (Texts). Operations: DisplayNativeAd(ad), DisplayAd.
#include <memory>

#include "platform/ads/native_ad.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class NativeAdObject : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<NativeAdObject> instance;

  std::shared_ptr<eng::NativeAd> adNative;
  eng::ObjectRef adNativePanel;
  eng::Ref<eng::Image> adIcon, BodyImage, adChoices;
  eng::Ref<eng::Text> adHeadline, adCallToAction, adAdvertiser;

  void DisplayNativeAd(std::shared_ptr<eng::NativeAd> _LoadedNativeAd);
  void DisplayAd();

 protected:
  void onCreate() override;
};
