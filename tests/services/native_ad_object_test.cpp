// The native-ad display: assets into its elements, missing ones hidden or replaced, the objects
// registered for impressions and clicks, one display at a time.
#include "services/native_ad_object.h"

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using services_testing::ServicesTest;

// Passes made-up ads to the native-ad display, then reads back its texts and sprites and asks the
// ad which scene objects were registered with it. The registration matters as much as the picture,
// because impressions and clicks are reported through it. The tests go from a full ad to one with
// assets missing and to none at all, and the last one checks which of two displays survives.
class NativeDisplayTest : public ServicesTest {
 protected:
  NativeAdObject* display() {
    return services_testing::addNativeAdDisplay(e, e.createObject("NativeAd"));
  }
  // Content left at its defaults still has texts, which is where "Install" and the other words
  // expected below come from.
  static std::shared_ptr<eng::NativeAd> ad(eng::NativeAdContent c = {}) {
    return std::make_shared<eng::NativeAd>("native", std::move(c));
  }
};

TEST_F(NativeDisplayTest, TheAssetsFillTheElementsAndTheFirstImageOnly) {
  NativeAdObject* d = display();
  eng::NativeAdContent c;
  c.imageTextures = {"image-0", "image-1", "image-2"};
  auto shown = ad(c);
  d->DisplayNativeAd(shown);
  EXPECT_EQ(d->BodyImage->sprite, "image-0");
  EXPECT_EQ(d->adIcon->sprite, "native-icon");
  EXPECT_EQ(d->adChoices->sprite, "native-adchoices");
  EXPECT_EQ(d->adHeadline->text, "Drive further today");
  EXPECT_EQ(d->adCallToAction->text, "Install");
  EXPECT_EQ(d->adAdvertiser->text, "Sample Advertiser");
  EXPECT_TRUE(shown->impressionRecorded());
  EXPECT_EQ(shown->registeredObject(eng::NativeAsset::Image), &d->BodyImage->object());
  EXPECT_EQ(shown->registeredObject(eng::NativeAsset::CallToAction), &d->adCallToAction->object());
  EXPECT_TRUE(shown->click(eng::NativeAsset::Headline));
}

TEST_F(NativeDisplayTest, MissingAssetsHideTheirElementOrSayAdvertisement) {
  NativeAdObject* d = display();
  eng::NativeAdContent c;
  // The default content fills these assets, so a missing one has to be cleared explicitly.
  c.iconTexture.clear();
  c.adChoicesLogoTexture.clear();
  c.headline.clear();
  c.imageTextures.clear();
  auto shown = ad(c);
  d->DisplayNativeAd(shown);
  EXPECT_FALSE(d->adIcon->object().activeSelf());
  EXPECT_FALSE(d->adChoices->object().activeSelf());
  // A missing headline gets a fixed word, while a missing icon hides its object. A missing image
  // does neither: the sprite stays empty and nothing is registered for it.
  EXPECT_EQ(d->adHeadline->text, "ADVERTISEMENT");
  EXPECT_EQ(d->BodyImage->sprite, "");
  EXPECT_EQ(shown->registeredObject(eng::NativeAsset::Image), nullptr);
}

TEST_F(NativeDisplayTest, NoAdLoadedShowsNothing) {
  NativeAdObject* d = display();
  d->DisplayNativeAd(nullptr);
  EXPECT_EQ(d->adNative, nullptr);
  EXPECT_EQ(d->adHeadline->text, "");
  EXPECT_TRUE(eng::Log::contains("No Native Ad loaded"));
}

TEST_F(NativeDisplayTest, ANewDisplayTakesThePlaceOfTheOneShown) {
  NativeAdObject* first = display();
  const eng::ObjectRef firstObject(&first->object());
  NativeAdObject* second = display();
  // Here the newer display wins, the reverse of the ad manager, where the first instance stays.
  EXPECT_EQ(NativeAdObject::instance.get(), second);
  frames(1);
  EXPECT_EQ(firstObject.get(), nullptr);
}

}  // namespace
