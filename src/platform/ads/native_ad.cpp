/*
 * Counts impressions and clicks through the scene objects registered for an ad's assets, and wraps
 * each filled load in a new NativeAd.
 */
#include "platform/ads/native_ad.h"

#include "platform/core/scene_object.h"

namespace eng {

void NativeAd::registerAssetObject(NativeAsset asset, SceneObject* object) {
  // Registering an asset again replaces its earlier object.
  registered_[asset] = Ref<SceneObject>(object);
  if (object && !impression_) {
    // Set before raising, so a handler that registers another object cannot raise it twice.
    impression_ = true;
    impression.raise();
  }
}

SceneObject* NativeAd::registeredObject(NativeAsset asset) const {
  auto it = registered_.find(asset);
  return it == registered_.end() ? nullptr : it->second.get();
}

bool NativeAd::click(NativeAsset asset) {
  if (!registeredObject(asset)) return false;
  ++clicks_;
  clicked.raise(asset);
  return true;
}

void NativeAdLoader::deliverLoad(bool filled, const AdError& error,
                                 const ResolvedAdOutcome& outcome) {
  if (filled) {
    loaded.raise(std::make_shared<NativeAd>(unitId(), outcome.native));
  } else {
    failedToLoad.raise(error);
  }
}

}  // namespace eng
