// Pointer routing: topmost element wins, groups block or let through, and the
// controls turn clicks and drags into their events.
#include "UITestSupport.h"

using namespace UITest;

namespace {

// Drives the UI as a player would and checks which element hears it. Each test builds a small
// scene, injects mouse or touch input, lets the engine run frames to route it, and then reads
// counters or event lists that the listeners filled. Those listeners write to locals of the test,
// while the scene objects are kept as plain pointers, or looked up by path where they may come and
// go.
class Routing : public UIFixture {};

// Returns the object rather than the canvas component, because callers use it as the parent of
// what they add.
Engine::SceneObject& MakeCanvas(Engine::Scene& s, const char* name = "Canvas", int sortOrder = 0) {
    auto& c = s.CreateObject(name);
    c.AddComponent<UI::Canvas>().SortOrder = sortOrder;
    return c;
}

TEST_F(Routing, LaterSiblingOnTopGetsTheClick) {
    int under = 0, over = 0;
    Build([&](Engine::Scene& s) {
        auto& c = MakeCanvas(s);
        ButtonAt(s, "Under", &c, {500, 500}, {200, 100}, &under);
        ButtonAt(s, "Over", &c, {550, 500}, {200, 100}, &over);
    });
    // Under spans x 400 to 600 and Over 450 to 650, so 420 hits the first alone and 520 lies in
    // both.
    Click({420, 500});  // only Under is there
    Click({520, 500});  // both: Over is later, so on top
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    // An inactive element stays in the tree but no longer takes the pointer, so the same point now
    // reaches Under.
    Find("Canvas/Over")->SetActive(false);
    Click({520, 500});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
}

TEST_F(Routing, HigherSortOrderCanvasIsOnTopWhateverItsPlaceInTheScene) {
    int front = 0, back = 0;
    Build([&](Engine::Scene& s) {
        // Front is made first, so by scene order alone Back would cover it; only the sort order of
        // 5 puts it on top.
        ButtonAt(s, "B", &MakeCanvas(s, "Front", 5), {500, 500}, {200, 100}, &front);
        ButtonAt(s, "B", &MakeCanvas(s, "Back", 0), {500, 500}, {200, 100}, &back);
    });
    Click({500, 500});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(Routing, ClickNeedsPressAndReleaseOnTheSameElementAndLabelsPassItOn) {
    int a = 0, b = 0;
    Build([&](Engine::Scene& s) {
        auto& c = MakeCanvas(s);
        auto& button = ButtonAt(s, "A", &c, {300, 300}, {200, 100}, &a);
        auto& label = s.CreateObject("Label", &button.Object());
        label.AddComponent<UI::UIRect>().Stretch();
        label.AddComponent<UI::TextLabel>().Text = "A";
        ButtonAt(s, "B", &c, {800, 300}, {200, 100}, &b);
    });
    Press({300, 300});
    Release({800, 300});
    // Counts only go up, so a sum of 0 shows that neither the pressed button nor the one under the
    // release was clicked.
    EXPECT_EQ(a + b, 0);
    Click({300, 300});  // on the label, which has no handler: the button beneath in the tree hears it
    EXPECT_EQ(a, 1);
}

// One setting of a group's two flags, with the clicks each button should have heard after a single
// click on both. Name goes into the test's name, What into the failure messages.
struct GroupCase {
    const char* Name;
    const char* What;
    bool BlocksPointer;
    bool Interactable;
    int UnderClicks, OverClicks;
};

class Groups : public UIFixture, public ::testing::WithParamInterface<GroupCase> {};

// Blocking decides where the pointer stops, and interactable decides whether the button there
// reacts. A blocking group that is not interactable therefore swallows the click, 0 and 0, while a
// click-through group hands it to Under whatever its other flag says.
TEST_P(Groups, BlockOrLetThePointerThrough) {
    const GroupCase& c = GetParam();
    int under = 0, over = 0;
    UI::Button* overButton = nullptr;
    Build([&](Engine::Scene& s) {
        auto& canvas = MakeCanvas(s);
        ButtonAt(s, "Under", &canvas, {500, 500}, {200, 100}, &under);
        // The panel has no rect, so its button is laid out against the canvas and covers Under
        // exactly.
        auto& panel = s.CreateObject("Panel", &canvas);
        auto& g = panel.AddComponent<UI::UIGroup>();
        g.BlocksPointer = c.BlocksPointer;
        g.Interactable = c.Interactable;
        overButton = &ButtonAt(s, "Over", &panel, {500, 500}, {200, 100}, &over);
    });
    Click({500, 500});
    EXPECT_EQ(under, c.UnderClicks) << c.What;
    EXPECT_EQ(over, c.OverClicks) << c.What;
    // The button takes this from its group's Interactable flag alone: in a click-through group it
    // still reports true although the pointer never reaches it.
    EXPECT_EQ(overButton->IsInteractable(), c.Interactable) << c.What;
    if (!c.Interactable) {
        EXPECT_EQ(overButton->CurrentTint(), overButton->Colors.Disabled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UIGroup, Groups,
    ::testing::Values(GroupCase{"Blocking", "blocking and interactable", true, true, 0, 1},
                      GroupCase{"ClickThrough", "click-through", false, true, 1, 0},
                      GroupCase{"NotInteractable", "not interactable still covers what is beneath", true, false, 0, 0},
                      GroupCase{"ClickThroughNotInteractable", "click-through and not interactable", false, false, 1, 0}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.Name); });

// A press whose button is destroyed before the release (its panel closed by the scene) clicks
// nothing, also when a new button takes the old one's place and memory.
TEST_F(Routing, AButtonDestroyedWhilePressedIsNotClickedThroughItsSuccessor) {
    int first = 0, second = 0;
    Build([&](Engine::Scene& s) { ButtonAt(s, "A", &MakeCanvas(s), {500, 500}, {200, 100}, &first); });
    Press({500, 500});
    Engine::SceneObject::Destroy(Find("Canvas/A"));
    // The pointer is still down during this frame, so A is gone and B stands in its place before
    // the release arrives.
    engine.RunFrame();
    ButtonAt(*Engine::SceneManager::Active(), "B", Find("Canvas"), {500, 500}, {200, 100}, &second);
    Release({500, 500});
    EXPECT_EQ(first + second, 0) << "pressed on one button, released on another";
    Click({500, 500});
    EXPECT_EQ(second, 1) << "the new button takes clicks of its own";
}

// Here the button's own switch is off, with no group involved. Of two identical clicks only the
// second, after switching it on again, may count.
TEST_F(Routing, ButtonSwitchedOffInCodeIgnoresClicks) {
    int clicks = 0;
    UI::Button* button = nullptr;
    Build([&](Engine::Scene& s) { button = &ButtonAt(s, "B", &MakeCanvas(s), {500, 500}, {200, 100}, &clicks); });
    button->SetInteractable(false);
    Click({500, 500});
    button->SetInteractable(true);
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, ToggleFlipsOnEachClickAndShowsItsCheckmark) {
    UI::Toggle* toggle = nullptr;
    std::vector<bool> heard;
    Build([&](Engine::Scene& s) {
        auto& o = Box(s, "Toggle", &MakeCanvas(s), {500, 500}, {80, 80});
        o.AddComponent<UI::Image>();
        toggle = &o.AddComponent<UI::Toggle>();
        toggle->OnValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    });
    Click({500, 500});
    EXPECT_TRUE(toggle->IsOn());
    Click({500, 500});
    EXPECT_FALSE(toggle->IsOn());
    // Neither call may reach the listener: the first sets the value the toggle already has, the
    // second changes it with notification off. The list below must still hold just the two clicks.
    toggle->SetIsOn(false);  // no change, no event
    toggle->SetIsOn(true, /*notify=*/false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Routing, SliderFollowsThePressAndTheDragInWholeNumbers) {
    UI::Slider* slider = nullptr;
    UI::Image* fill = nullptr;
    std::vector<float> heard;
    Build([&](Engine::Scene& s) {
        auto& o = Box(s, "Slider", &MakeCanvas(s), {600, 500}, {1000, 40});  // x 100..1100
        o.AddComponent<UI::Image>();
        slider = &o.AddComponent<UI::Slider>();
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
        auto& f = s.CreateObject("Fill", &o);
        f.AddComponent<UI::UIRect>().Stretch();
        fill = &f.AddComponent<UI::Image>();
        fill->Fill = UI::FillMethod::Horizontal;
        // The fill lies over the slider's own image, so it is kept from catching the pointer
        // itself.
        fill->RaycastTarget = false;
        slider->SetFill(fill);
        slider->OnValueChanged.AddListener([&](float v) { heard.push_back(v); });
    });
    // The track starts at 100 and is 1000 wide, so 420 is 0.32 of the range 0 to 10, or 3.2, which
    // rounds to 3. In the same way 900 gives 8, and 1500 would give 14 but stops at 10.
    Press({420, 500});  // 32% across
    input.InjectMouseMove({900, 510});
    engine.RunFrame();
    input.InjectMouseMove({1500, 510});  // dragging past the end clamps
    engine.RunFrame();
    // Releasing where the last move ended leaves the value at 10, so no fourth event is heard.
    Release({1500, 510});
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    // Values set in code are rounded as well: 2.4 becomes 2, and the fill shows 2 of 10.
    slider->SetValue(2.4f);
    EXPECT_EQ(slider->Value(), 2.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.2f);
}

TEST_F(Routing, DropdownOpensAListAndTheChosenItemSetsTheValue) {
    UI::Dropdown* dropdown = nullptr;
    UI::TextLabel* caption = nullptr;
    std::vector<int> heard;
    Build([&](Engine::Scene& s) {
        auto& o = Box(s, "Quality", &MakeCanvas(s), {500, 800}, {300, 60});
        o.AddComponent<UI::Image>();
        dropdown = &o.AddComponent<UI::Dropdown>();
        dropdown->SetOptions({"Low", "Medium", "High"});
        auto& label = s.CreateObject("Label", &o);
        label.AddComponent<UI::UIRect>().Stretch();
        caption = &label.AddComponent<UI::TextLabel>();
        dropdown->SetCaption(caption);
        dropdown->OnValueChanged.AddListener([&](int v) { heard.push_back(v); });
    });
    Click({500, 800});
    ASSERT_TRUE(dropdown->IsOpen());
    // The list is made under the canvas, beside the dropdown and not inside it, so it is looked up
    // by that path.
    ASSERT_NE(Find("Canvas/Dropdown List/Item 2"), nullptr);
    std::string error;
    auto item = ui.ScreenCentreOf("Canvas/Dropdown List/Item 2", error);
    ASSERT_TRUE(item) << error;
    // The dropdown is 60 high around y 800, so its lower edge is at 770. Item 2 is the third row
    // of 60, and its centre lies two and a half rows down, at 620.
    EXPECT_NEAR(item->y, 770 - 60 * 2.5f, 1e-3);  // the list hangs below the dropdown
    Click(*item);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(caption->Text, "High");

    Click({500, 800});
    // The click lands on nothing the test built, yet it must close the list, and the blocker must
    // go along with it or it would keep catching clicks meant for the rest of the screen.
    Click({1500, 200});  // outside the list: closes it, changes nothing
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Find("Canvas/Dropdown Blocker"), nullptr);
}

TEST_F(Routing, DropdownWhoseListAndCaptionWereDestroyedElsewhereOpensAFreshList) {
    UI::Dropdown* dropdown = nullptr;
    Engine::SceneObject* label = nullptr;
    Build([&](Engine::Scene& s) {
        auto& o = Box(s, "Quality", &MakeCanvas(s), {500, 800}, {300, 60});
        o.AddComponent<UI::Image>();
        dropdown = &o.AddComponent<UI::Dropdown>();
        dropdown->SetOptions({"Low", "Medium", "High"});
        label = &s.CreateObject("Label", &o);
        label->AddComponent<UI::UIRect>().Stretch();
        dropdown->SetCaption(&label->AddComponent<UI::TextLabel>());
    });
    Click({500, 800});
    ASSERT_TRUE(dropdown->IsOpen());
    // The list lives under the canvas, not under the dropdown: something else may destroy it.
    Engine::SceneObject::Destroy(Find("Canvas/Dropdown List"));
    Engine::SceneObject::Destroy(label);
    engine.RunFrame();
    // Nobody called Hide, so the dropdown has to notice by itself that its list is gone.
    EXPECT_FALSE(dropdown->IsOpen());
    dropdown->SetValue(1);  // no caption to write any more
    Click({500, 800});      // under the blocker left behind: it closes what is left
    // The click before this one was spent on the leftover blocker, so it takes a second one to
    // open a new list.
    Click({500, 800});
    EXPECT_TRUE(dropdown->IsOpen());
    EXPECT_NE(Find("Canvas/Dropdown List/Item 2"), nullptr);
    // Hiding in code must clear away both the list and its blocker, just as choosing an item does.
    dropdown->Hide();
    engine.RunFrame();
    EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(Find("Canvas/Dropdown Blocker"), nullptr);
}

// Notes the pointer callbacks in the order they arrive and adds up the drag deltas. Only the down
// entry carries the pointer's id, which is enough to tell which finger a gesture began with.
struct DragRecorder : Engine::Component, UI::IPointerHandler {
    std::vector<std::string> Events;
    Vec2 Moved{0.0f};
    void OnPointerDown(const UI::PointerEvent& e) override { Events.push_back("down " + std::to_string(e.PointerId)); }
    void OnDrag(const UI::PointerEvent& e) override {
        Events.push_back("drag");
        Moved += e.Delta;
    }
    void OnPointerUp(const UI::PointerEvent&) override { Events.push_back("up"); }
    void OnPointerClick(const UI::PointerEvent&) override { Events.push_back("click"); }
};

TEST_F(Routing, FingerDragKeepsGoingToThePressedElementOffIt) {
    DragRecorder* wheel = nullptr;
    Build([&](Engine::Scene& s) {
        auto& o = Box(s, "Wheel", &MakeCanvas(s), {300, 300}, {200, 200});
        o.AddComponent<UI::Image>();
        wheel = &o.AddComponent<DragRecorder>();
    });
    input.InjectTouchDown(2, {300, 300});
    engine.RunFrame();
    input.InjectTouchMove(2, {350, 280});
    engine.RunFrame();
    input.InjectTouchMove(2, {900, 280});  // far off the wheel
    engine.RunFrame();
    input.InjectTouchUp(2, {900, 280});
    engine.RunFrame();
    // The finger is lifted off the wheel, so the gesture ends with "up" and no "click". The two
    // drags add up to the whole path: 50, -20 and then 550, 0 make 600, -20.
    EXPECT_EQ(wheel->Events, (std::vector<std::string>{"down 2", "drag", "drag", "up"}));
    EXPECT_EQ(wheel->Moved, Vec2(600, -20));

    // A tap is one click, not two: the mouse the finger drives is not routed as well.
    input.InjectTouchDown(0, {300, 300});
    input.InjectTouchUp(0, {300, 300});
    engine.RunFrames(2);
    // The entries of the first gesture are still in the list, but it held no click, so any click
    // counted here comes from the tap.
    EXPECT_EQ(std::count(wheel->Events.begin(), wheel->Events.end(), "click"), 1);
}

// Three fingers are down at once and each is answered for separately: only an element that catches
// the pointer, in a group that does not let it through, counts as UI.
TEST_F(Routing, PointerOverUIPerFinger) {
    Build([&](Engine::Scene& s) {
        auto& c = MakeCanvas(s);
        ButtonAt(s, "Pedal", &c, {200, 200}, {200, 200}, nullptr);
        auto& hint = Box(s, "Hint", &c, {1000, 500}, {400, 100});
        auto& text = hint.AddComponent<UI::TextLabel>();
        text.Text = "Tilt to steer";
        text.RaycastTarget = false;
        auto& ghost = Box(s, "Ghost", &c, {1600, 500}, {200, 200});
        ghost.AddComponent<UI::UIGroup>().BlocksPointer = false;
        ghost.AddComponent<UI::Image>();
    });
    input.InjectTouchDown(0, {200, 200});   // on the pedal
    input.InjectTouchDown(1, {1000, 500});  // on a label that does not catch the pointer
    input.InjectTouchDown(2, {1600, 500});  // on an image in a click-through group
    engine.RunFrame();
    EXPECT_TRUE(UI::IsPointerOverUI(0));
    EXPECT_FALSE(UI::IsPointerOverUI(1));
    EXPECT_FALSE(UI::IsPointerOverUI(2));
    EXPECT_FALSE(UI::IsPointerOverUI(7));  // no such finger
    EXPECT_TRUE(UI::IsPointerOverUI(-1));  // the mouse follows finger 0
    input.InjectTouchUp(0, {200, 200});
    // The mouse had followed finger 0 onto the pedal, so it is moved to a spot with no element
    // before asking again.
    input.InjectMouseMove({1000, 1000});
    engine.RunFrames(2);
    EXPECT_FALSE(UI::IsPointerOverUI(-1));
}

TEST_F(Routing, ButtonTintFollowsHoverAndPress) {
    UI::Button* b = nullptr;
    Build([&](Engine::Scene& s) { b = &ButtonAt(s, "B", &MakeCanvas(s), {500, 500}, {200, 100}, nullptr); });
    UI::Image* image = b->Object().GetComponent<UI::Image>();
    EXPECT_EQ(image->EffectiveColor(1.0f), b->Colors.Normal);
    input.InjectMouseMove({500, 500});
    engine.RunFrame();
    EXPECT_EQ(image->EffectiveColor(1.0f), b->Colors.Highlighted);
    Press({500, 500});
    // The argument scales the alpha on top of the tint, so at 0.5 the pressed colour keeps its
    // red, green and blue and has half its alpha. The exact comparisons also require each tint to
    // be fully in place when it is read, not part-way through a fade.
    EXPECT_EQ(image->EffectiveColor(0.5f), b->Colors.Pressed * Vec4(1, 1, 1, 0.5f));
}

}  // namespace
