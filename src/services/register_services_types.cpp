/*
 * Puts the services' component classes into the type registry under fixed names. The names are
 * plain strings apart from the class identifiers, so renaming a class in code does not change the
 * name it is registered under. A further component needs both its include and its own add line.
 */
#include "services/register_services_types.h"

#include "platform/core/type_registry.h"
#include "services/ads_manager_wrapper.h"
#include "services/analytics_handler.h"
#include "services/demo_ads_caller.h"
#include "services/hide_banner.h"
#include "services/main_menu_ad.h"
#include "services/native_ad_check.h"
#include "services/native_ad_object.h"
#include "services/orvalle_data_manager.h"
#include "services/rate_driver.h"
#include "services/rate_us_dialg.h"
#include "services/review_handler.h"
#include "services/rewarded_offer.h"
#include "services/show_hide_banner_rectangle.h"
#include "services/show_med_rect_on_close.h"

void registerServicesTypes(eng::TypeRegistry& r) {
  // The guard stands before the first add, so a repeated call on the same registry leaves it as
  // the first call made it.
  if (!r.once("services")) return;
  r.add<OrvalleDataManager>("OrvalleDataManager");
  r.add<AdsManagerWrapper>("AdsManagerWrapper");
  r.add<HideBanner>("HideBanner");
  r.add<ShowHideBannerRectangle>("ShowHideBannerRectangle");
  r.add<ShowMedRectOnClose>("ShowMedRectOnClose");
  r.add<MainMenuAd>("MainMenuAd");
  r.add<NativeAdObject>("NativeAdObject");
  r.add<NativeAdCheck>("NativeAdCheck");
  r.add<DemoAdsCaller>("DemoAdsCaller");
  r.add<AnalyticsHandler>("AnalyticsHandler");
  r.add<ReviewHandler>("ReviewHandler");
  r.add<RateUsDialg>("RateUsDialg");
  // The name keeps the class's lower-case first letter; a lookup that compares names as text has
  // to match it.
  r.add<rateDriver>("rateDriver");
  r.add<RewardedOffer>("RewardedOffer");
}
