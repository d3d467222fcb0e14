#pragma once
// What the local ad network puts on screen, built with the UI toolkit in the active
// scene: the 320×50 banner strip at the top centre, and over everything a full-screen
// house card — the interstitial with its close button that works after a delay, or the
// rewarded video with its countdown and a close button that gives up the reward.
//
// The overlay is one root object ("Ads Overlay", a canvas drawn above every other)
// created the first time something is shown; it goes with its scene and is built again
// in the next one. Its canvas scales from the network's reference resolution, so the
// full-screen card grows and shrinks with the screen; the banner has a canvas of its own
// in density-independent pixels (UI::Screen::Density), as a real banner keeps its size.
// The scene owns the overlay: when any part of it is destroyed there, the view builds it again.

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::Engine {
class SceneObject;
}
namespace Torvik::UI {
class Button;
class Canvas;
class Image;
class TextLabel;
class UIRect;
}  // namespace Torvik::UI

namespace Torvik::AdsSdk {

class LocalAdNetwork;

class LocalAdView {
public:
    static constexpr const char* RootName = "Ads Overlay";
    static constexpr int SortOrder = 10000;

    explicit LocalAdView(LocalAdNetwork& network) : _network(network) {}

    /// Brings the overlay in line with the network (once a frame).
    void Sync();
    /// The scene holding the overlay is going away.
    void Forget();

    // --- For tests and tools; null while the overlay does not exist ---
    Engine::SceneObject* Root() const;
    Engine::SceneObject* BannerObject() const;
    Engine::SceneObject* FullScreenObject() const;
    UI::UIRect* BannerRect() const;
    UI::Button* BannerButton() const;
    UI::Button* CardButton() const;
    UI::Button* CloseButton() const;
    UI::TextLabel* Title() const;
    UI::TextLabel* Line() const;
    UI::TextLabel* Tag() const;
    UI::TextLabel* CloseLabel() const;
    UI::TextLabel* Countdown() const;

private:
    void Build();
    /// Every part still there and not on its way out.
    bool Intact() const;

    LocalAdNetwork& _network;
    // The objects are reached through their canvases and backdrop.
    Engine::ComponentRef<UI::Canvas> _rootCanvas;
    Engine::ComponentRef<UI::Canvas> _bannerCanvas;
    Engine::ComponentRef<UI::Image> _backdrop;
    Engine::ComponentRef<UI::UIRect> _bannerRect;
    Engine::ComponentRef<UI::Button> _bannerButton;
    Engine::ComponentRef<UI::Image> _card;
    Engine::ComponentRef<UI::Button> _cardButton;
    Engine::ComponentRef<UI::Button> _closeButton;
    Engine::ComponentRef<UI::TextLabel> _title;
    Engine::ComponentRef<UI::TextLabel> _line;
    Engine::ComponentRef<UI::TextLabel> _tag;
    Engine::ComponentRef<UI::TextLabel> _closeLabel;
    Engine::ComponentRef<UI::TextLabel> _countdown;
    std::string _shownCard;
};

}  // namespace Torvik::AdsSdk
