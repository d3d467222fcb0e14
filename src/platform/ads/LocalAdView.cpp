/*
 * Draws the local ad network's banner and full-screen card as one tree of UI objects in the active
 * scene. Sync drives it all: it reads the network's state, builds the tree once something has to
 * show, then switches the banner and full-screen branches on or off and refreshes the texts.
 * Clicks go the other way, from button listeners straight to the network, whose new state the next
 * Sync picks up. The scene owns the objects, so the view holds them only through component
 * references and checks these before using them.
 */
#include "platform/ads/LocalAdView.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

#include <fmt/format.h>

namespace Torvik::AdsSdk {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec4;

namespace {

// Callers here pass equal minimum and maximum anchors, which pins the rect to one point of its
// parent and makes size its real extent in canvas units. A y of 1 is the top edge.
UI::UIRect& Place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position = Vec2(0.0f)) {
    auto& r = o.AddComponent<UI::UIRect>();
    r.AnchorMin = anchorMin;
    r.AnchorMax = anchorMax;
    r.Pivot = pivot;
    r.Size = size;
    r.Position = position;
    return r;
}

UI::UIRect& Stretch(SceneObject& o) {
    auto& r = o.AddComponent<UI::UIRect>();
    r.Stretch();
    return r;
}

UI::Image& Fill(SceneObject& o, Vec4 color, float cornerRadius = 0.0f) {
    auto& image = o.AddComponent<UI::Image>();
    image.Color = color;
    image.CornerRadius = cornerRadius;
    return image;
}

// The text sits on a child object of its own, stretched over the parent; a caller wanting a
// smaller area narrows the anchors afterwards.
UI::TextLabel& Label(SceneObject& parent, const char* name, float fontSize, bool bold, UI::TextAlign align) {
    auto& o = SceneObject::Create(name, &parent);
    Stretch(o);
    auto& label = o.AddComponent<UI::TextLabel>();
    label.FontSize = fontSize;
    label.Bold = bold;
    label.Align = align;
    label.RaycastTarget = false;  // clicks go to the button beneath
    // Settings texts are shown as written, with no markup read from them.
    label.RichText = false;
    return label;
}

// A button needs its image on the object before it wakes, so it takes it as its tinted graphic.
UI::Button& MakeButton(SceneObject& o) { return o.AddComponent<UI::Button>(); }

}  // namespace

// Only lets go of the references and destroys nothing. Clearing the card id as well makes a
// rebuilt card get its colour and texts again, even for the same ad.
void LocalAdView::Forget() {
    _rootCanvas = _bannerCanvas = nullptr;
    _backdrop = _card = nullptr;
    _bannerRect = nullptr;
    _bannerButton = _cardButton = _closeButton = nullptr;
    _title = _line = _tag = _closeLabel = _countdown = nullptr;
    _shownCard.clear();
}

namespace {
template <class T>
SceneObject* ObjectOf(const Engine::ComponentRef<T>& ref) {
    T* c = ref.Get();
    return c ? &c->Object() : nullptr;
}
// A component whose object is marked for destruction still resolves for a while, so a non-null
// reference alone does not count as present.
template <class... T>
bool AllThere(const Engine::ComponentRef<T>&... refs) {
    return ((refs.Get() && !refs.Get()->Object().IsDestroyPending()) && ...);
}
}  // namespace

// Each object is found through its component, so these give null once that component is gone.
SceneObject* LocalAdView::Root() const { return ObjectOf(_rootCanvas); }
SceneObject* LocalAdView::BannerObject() const { return ObjectOf(_bannerCanvas); }
SceneObject* LocalAdView::FullScreenObject() const { return ObjectOf(_backdrop); }
UI::UIRect* LocalAdView::BannerRect() const { return _bannerRect.Get(); }
UI::Button* LocalAdView::BannerButton() const { return _bannerButton.Get(); }
UI::Button* LocalAdView::CardButton() const { return _cardButton.Get(); }
UI::Button* LocalAdView::CloseButton() const { return _closeButton.Get(); }
UI::TextLabel* LocalAdView::Title() const { return _title.Get(); }
UI::TextLabel* LocalAdView::Line() const { return _line.Get(); }
UI::TextLabel* LocalAdView::Tag() const { return _tag.Get(); }
UI::TextLabel* LocalAdView::CloseLabel() const { return _closeLabel.Get(); }
UI::TextLabel* LocalAdView::Countdown() const { return _countdown.Get(); }

// Sync uses the parts without null checks on the strength of this test. A new part has to be
// listed here and in Forget.
bool LocalAdView::Intact() const {
    return AllThere(_rootCanvas, _bannerCanvas, _backdrop, _bannerRect, _bannerButton, _card, _cardButton,
                    _closeButton, _title, _line, _tag, _closeLabel, _countdown);
}

// Builds both branches at once, whichever is needed, and sets every reference. The listeners
// capture this view, so it must outlive the objects made here.
void LocalAdView::Build() {
    const auto& settings = _network.Settings();
    SceneObject& root = SceneObject::Create(RootName);
    auto& canvas = root.AddComponent<UI::Canvas>();
    canvas.SortOrder = SortOrder;
    canvas.ReferenceResolution = settings.ViewReferenceResolution;
    canvas.Match = 0.5f;
    _rootCanvas = &canvas;

    // The banner: a strip at the top centre on a canvas of its own whose units are density-independent
    // pixels, so it keeps its physical size on any screen rather than growing with the window.
    SceneObject& banner = SceneObject::Create("Banner", &root);
    auto& bannerCanvas = banner.AddComponent<UI::Canvas>();
    bannerCanvas.SortOrder = SortOrder;
    bannerCanvas.ScaleMode = UI::CanvasScaleMode::ConstantPixelSize;
    bannerCanvas.ScaleFactor = UI::Screen::Density();
    _bannerCanvas = &bannerCanvas;
    SceneObject& strip = SceneObject::Create("Strip", &banner);
    // Anchor and pivot are both the top centre, so the strip hangs from the top edge: at the
    // default 320×50 it reaches 160 units to either side of the middle.
    _bannerRect = &Place(strip, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                         {static_cast<float>(settings.BannerWidth), static_cast<float>(settings.BannerHeight)});
    Fill(strip, {0.15f, 0.20f, 0.22f, 1.0f});
    auto& bannerButton = MakeButton(strip);
    bannerButton.OnClick.AddListener([this] { _network.ClickBanner(); });
    _bannerButton = &bannerButton;
    UI::TextLabel& bannerText = Label(strip, "Text", 15.0f, true, UI::TextAlign::Center);
    bannerText.Text = settings.BannerText;

    // The full-screen ad: a backdrop that keeps the pointer from the game, the card, the close button.
    SceneObject& full = SceneObject::Create("Full Screen", &root);
    Stretch(full);
    _backdrop = &Fill(full, {0.0f, 0.0f, 0.0f, 0.88f});

    SceneObject& card = SceneObject::Create("Card", &full);
    // On a 640×360 canvas the centred card leaves 90 units free at each side and 55 above and
    // below.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {460.0f, 250.0f});
    _card = &Fill(card, {0.2f, 0.2f, 0.2f, 1.0f}, 16.0f);
    auto& cardButton = MakeButton(card);
    cardButton.OnClick.AddListener([this] { _network.ClickFullScreen(); });
    _cardButton = &cardButton;
    auto& title = Label(card, "Title", 34.0f, true, UI::TextAlign::Center);
    title.GetComponent<UI::UIRect>()->AnchorMin = {0.05f, 0.5f};
    title.GetComponent<UI::UIRect>()->AnchorMax = {0.95f, 0.85f};
    _title = &title;
    auto& line = Label(card, "Line", 18.0f, false, UI::TextAlign::Center);
    line.GetComponent<UI::UIRect>()->AnchorMin = {0.08f, 0.15f};
    line.GetComponent<UI::UIRect>()->AnchorMax = {0.92f, 0.5f};
    _line = &line;
    auto& tag = Label(card, "Tag", 12.0f, true, UI::TextAlign::Left);
    tag.GetComponent<UI::UIRect>()->AnchorMin = {0.04f, 0.86f};
    tag.GetComponent<UI::UIRect>()->AnchorMax = {0.5f, 0.98f};
    _tag = &tag;

    SceneObject& close = SceneObject::Create("Close", &full);
    // Pinned by its own top right corner; the negative offset moves it 12 units inwards from both
    // edges.
    Place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {130.0f, 34.0f}, {-12.0f, -12.0f});
    Fill(close, {0.1f, 0.1f, 0.1f, 0.9f}, 8.0f);
    auto& closeButton = MakeButton(close);
    // The network decides whether the ad may close yet, so the result is not needed here.
    closeButton.OnClick.AddListener([this] { _network.Close(); });
    _closeButton = &closeButton;
    _closeLabel = &Label(close, "Label", 16.0f, true, UI::TextAlign::Center);

    SceneObject& countdown = SceneObject::Create("Countdown", &full);
    // Stands on the backdrop below the card: from 18 to 48 units above the bottom edge, while the
    // card starts at 55 on a 360 unit high canvas.
    Place(countdown, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {420.0f, 30.0f}, {0.0f, 18.0f});
    _countdown = &Label(countdown, "Text", 18.0f, false, UI::TextAlign::Center);
}

// The order matters: repair or build first, then switch the branches, then fill in the texts,
// since the later steps dereference the parts directly.
void LocalAdView::Sync() {
    const auto& fullScreen = _network.FullScreen();
    const bool showFull = fullScreen && fullScreen->Presented;
    const bool showBanner = _network.BannerOnScreen();
    if (_rootCanvas.Get() && !Intact()) {
        // Something in the scene destroyed part of the overlay: clear away the rest, build anew.
        if (SceneObject* root = Root(); root && !root->IsDestroyPending()) SceneObject::Destroy(root);
        // The old root may still resolve while its destruction is pending. Dropping the references
        // lets the next test see no overlay and build the new one in this same call.
        Forget();
    }
    if (!_rootCanvas.Get()) {
        if (!showFull && !showBanner) return;  // a scene without ads is left untouched
        // Without an active scene nothing is built; a later Sync tries again.
        if (!Engine::SceneManager::Active()) return;
        Build();
    }
    BannerObject()->SetActive(showBanner);
    // Read again on every call so that a change of density resizes the banner: at density 2,
    // 320×50 units cover 640×100 pixels.
    _bannerCanvas.Get()->ScaleFactor = UI::Screen::Density();
    FullScreenObject()->SetActive(showFull);
    if (!showFull) {
        _shownCard.clear();
        return;
    }

    const bool rewarded = fullScreen->Unit == AdUnit::RewardedVideo;
    // Colour and texts are written only when the ad changes. Ads are told apart by Id alone, so
    // each house ad needs its own.
    if (const HouseAd* ad = fullScreen->Card; ad && ad->Id != _shownCard) {
        _card.Get()->Color = ad->Color;
        _title.Get()->Text = ad->Title;
        _line.Get()->Text = ad->Line;
        _shownCard = ad->Id;
    }
    _tag.Get()->Text = rewarded ? "REWARDED VIDEO" : "AD";
    // Already rounded up by the network: with 4.2 seconds to go this is 5.
    const int left = _network.SecondsLeft();
    _closeButton.Get()->SetInteractable(_network.CloseActive());
    if (rewarded) {
        _closeLabel.Get()->Text = "Close";
        _countdown.Get()->Text = fmt::format("Reward in {} s", left);
    } else {
        // An interstitial counts down on the button itself, whereas a rewarded video keeps a plain
        // "Close" there and counts below the card.
        _closeLabel.Get()->Text = _network.CloseActive() ? "Close" : fmt::format("Close in {}", left);
        // The same label serves both formats, so text left by an earlier rewarded video has to go.
        _countdown.Get()->Text.clear();
    }
}

}  // namespace Torvik::AdsSdk
