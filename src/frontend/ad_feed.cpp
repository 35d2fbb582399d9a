#include "frontend/ad_feed.h"

#include <string>

namespace fe {

namespace {

std::string titleCase(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

AdSlot slotOf(eng::AdPosition p) {
  switch (p) {
    case eng::AdPosition::Top:
      return AdSlot::Top;
    case eng::AdPosition::Bottom:
      return AdSlot::Bottom;
    case eng::AdPosition::TopLeft:
      return AdSlot::TopLeft;
    case eng::AdPosition::TopRight:
      return AdSlot::TopRight;
    case eng::AdPosition::BottomLeft:
      return AdSlot::BottomLeft;
    case eng::AdPosition::BottomRight:
      return AdSlot::BottomRight;
    case eng::AdPosition::Center:
      return AdSlot::Center;
  }
  return AdSlot::Bottom;
}

}  // namespace

AdDisplayState adDisplayStateOf(const std::optional<eng::AdDisplay>& fullScreen,
                                const std::vector<eng::BannerDisplay>& banners, eng::Vec2 screen) {
  AdDisplayState s;
  // An ad at its end may stay up until the viewer closes it: it is drawn until the service
  // takes it down.
  if (fullScreen) {
    AdFullScreen f;
    f.kind = titleCase(eng::adFormatName(fullScreen->format));
    if (fullScreen->rewarding)
      f.kind +=
          fullScreen->rewardEarned ? " - reward earned" : " - watch to the end for the reward";
    f.title = fullScreen->unitId;
    f.secondsLeft = static_cast<float>(fullScreen->secondsLeft);
    f.closable = fullScreen->canClose;
    s.fullScreen = f;
  }
  // Banner sizes are in density-independent units, 360 to the screen's height.
  const float dpWide = screen.y > 0 ? screen.x / (screen.y / 360) : 640;
  for (const eng::BannerDisplay& b : banners) {
    if (!b.loaded || !b.visible) continue;
    AdBanner banner;
    banner.slot = slotOf(b.position);
    const float w =
        b.size.width == eng::AdSize::kFullWidth ? dpWide : static_cast<float>(b.size.width);
    // An adaptive banner's height is the network's to choose: a phone's landscape strip.
    const float h =
        b.size.adaptive || b.size.height <= 0 ? 50.0f : static_cast<float>(b.size.height);
    banner.size = {w, h};
    banner.label = "Ad: " + b.unitId;
    s.banners.push_back(banner);
  }
  return s;
}

}  // namespace fe
