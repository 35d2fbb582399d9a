#pragma once
// Native ads: a loader for one ad unit (AdService::createNativeLoader) whose load yields a
// NativeAd with its assets, and the NativeAd itself.
//
// The game draws the assets in scene objects of its own and registers those objects with the ad,
// so that impressions and clicks are counted on them: the first registration counts the
// impression; click(asset) counts a click when that asset has a live registered object and raises
// `clicked`. Assets and registrations are main-thread only. Loader events (raised on the ad
// service's worker thread): loaded (with the ad), failedToLoad.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_object.h"
#include "platform/core/handle.h"

namespace eng {

enum class NativeAsset { Icon, AdChoicesLogo, Image, Headline, CallToAction, Advertiser };

class NativeAd {
 public:
  NativeAd(std::string unit, NativeAdContent content)
      : unit_(std::move(unit)), content_(std::move(content)) {}

  const std::string& unitId() const { return unit_; }
  // Empty when the ad has no such asset.
  const std::string& iconTexture() const { return content_.iconTexture; }
  const std::string& adChoicesLogoTexture() const { return content_.adChoicesLogoTexture; }
  const std::vector<std::string>& imageTextures() const { return content_.imageTextures; }
  const std::string& headline() const { return content_.headline; }
  const std::string& callToAction() const { return content_.callToAction; }
  const std::string& advertiser() const { return content_.advertiser; }

  void registerAssetObject(NativeAsset asset, SceneObject* object);
  SceneObject* registeredObject(NativeAsset asset) const;
  bool impressionRecorded() const { return impression_; }
  // A press on an asset's object (the front end's; a scenario's). False when nothing live is
  // registered for it.
  bool click(NativeAsset asset);
  int clicks() const { return clicks_; }

  AdEvent<> impression;
  AdEvent<NativeAsset> clicked;

 private:
  std::string unit_;
  NativeAdContent content_;
  std::map<NativeAsset, Ref<SceneObject>> registered_;
  bool impression_ = false;
  int clicks_ = 0;
};

class NativeAdLoader : public AdObject {
 public:
  NativeAdLoader(std::weak_ptr<detail::AdCore> core, std::string unit)
      : AdObject(std::move(core), AdFormat::Native, std::move(unit)) {}

  void load(const AdRequest& request) { startLoad(request); }

  AdEvent<std::shared_ptr<NativeAd>> loaded;
  AdEvent<AdError> failedToLoad;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome& outcome) override;
};

}  // namespace eng
