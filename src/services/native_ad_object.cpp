/*
 * Copies a native ad's texts and textures into bound scene elements, then registers those elements
 * with the ad. DisplayNativeAd stores the ad in adNative and calls DisplayAd, which can also be
 * run alone to fill the elements again from the ad already held. Each scene field is optional and
 * is tested before it is written.
 */
#include "services/native_ad_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

void NativeAdObject::describe(eng::TypeBuilder& t) {
  using N = NativeAdObject;
  t.field("adNativePanel", &N::adNativePanel)
      .field("adIcon", &N::adIcon)
      .field("BodyImage", &N::BodyImage)
      .field("adChoices", &N::adChoices)
      .field("adHeadline", &N::adHeadline)
      .field("adCallToAction", &N::adCallToAction)
      .field("adAdvertiser", &N::adAdvertiser)
      .op("DisplayNativeAd", &N::DisplayNativeAd)
      .op("DisplayAd", &N::DisplayAd);
}

void NativeAdObject::onCreate() {
  // The test against this keeps the component from destroying its own object when it is already
  // the registered one.
  if (NativeAdObject* shown = instance.get(); shown && shown != this)
    engine().destroy(&shown->object());
  instance = this;
}

void NativeAdObject::DisplayNativeAd(std::shared_ptr<eng::NativeAd> _LoadedNativeAd) {
  if (!_LoadedNativeAd) {
    eng::Log::info("No Native Ad loaded");
    return;
  }
  adNative = std::move(_LoadedNativeAd);
  DisplayAd();
}

namespace {
eng::SceneObject* objectOf(eng::Component* c) {
  return c ? &c->object() : nullptr;
}
}  // namespace

void NativeAdObject::DisplayAd() {
  if (!adNative) return;
  eng::NativeAd& ad = *adNative;
  const std::string& icon = ad.iconTexture();
  const std::string& logo = ad.adChoicesLogoTexture();
  // With no image in the ad, the sprite is left as the template has it and nothing is registered
  // for it.
  if (!ad.imageTextures().empty() && BodyImage) {
    BodyImage->sprite = ad.imageTextures().front();
    ad.registerAssetObject(eng::NativeAsset::Image, &BodyImage->object());
  }
  if (adIcon) {
    adIcon->sprite = icon;
    if (icon.empty()) adIcon->object().setActive(false);
  }
  if (adChoices) {
    adChoices->sprite = logo;
    if (logo.empty()) adChoices->object().setActive(false);
  }
  if (adHeadline) adHeadline->text = ad.headline().empty() ? "ADVERTISEMENT" : ad.headline();
  if (adAdvertiser) adAdvertiser->text = ad.advertiser();
  if (adCallToAction) adCallToAction->text = ad.callToAction();
  // Registration follows the filling of the elements. An unbound field is passed as null here,
  // unlike the image above, which is registered only when bound.
  ad.registerAssetObject(eng::NativeAsset::Icon, objectOf(adIcon.get()));
  ad.registerAssetObject(eng::NativeAsset::AdChoicesLogo, objectOf(adChoices.get()));
  ad.registerAssetObject(eng::NativeAsset::Headline, objectOf(adHeadline.get()));
  ad.registerAssetObject(eng::NativeAsset::CallToAction, objectOf(adCallToAction.get()));
  ad.registerAssetObject(eng::NativeAsset::Advertiser, objectOf(adAdvertiser.get()));
}
