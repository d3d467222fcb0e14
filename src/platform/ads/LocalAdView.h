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
    Engine::SceneObject* Root() const { return _root; }
    Engine::SceneObject* BannerObject() const { return _banner; }
    Engine::SceneObject* FullScreenObject() const { return _fullScreen; }
    UI::UIRect* BannerRect() const { return _bannerRect; }
    UI::Button* BannerButton() const { return _bannerButton; }
    UI::Button* CardButton() const { return _cardButton; }
    UI::Button* CloseButton() const { return _closeButton; }
    UI::TextLabel* Title() const { return _title; }
    UI::TextLabel* Line() const { return _line; }
    UI::TextLabel* Tag() const { return _tag; }
    UI::TextLabel* CloseLabel() const { return _closeLabel; }
    UI::TextLabel* Countdown() const { return _countdown; }

private:
    void Build();

    LocalAdNetwork& _network;
    Engine::SceneObject* _root = nullptr;
    Engine::SceneObject* _banner = nullptr;
    Engine::SceneObject* _fullScreen = nullptr;
    UI::UIRect* _bannerRect = nullptr;
    UI::Canvas* _bannerCanvas = nullptr;
    UI::Button* _bannerButton = nullptr;
    UI::Image* _card = nullptr;
    UI::Button* _cardButton = nullptr;
    UI::Button* _closeButton = nullptr;
    UI::TextLabel* _title = nullptr;
    UI::TextLabel* _line = nullptr;
    UI::TextLabel* _tag = nullptr;
    UI::TextLabel* _closeLabel = nullptr;
    UI::TextLabel* _countdown = nullptr;
    std::string _shownCard;
};

}  // namespace Torvik::AdsSdk
