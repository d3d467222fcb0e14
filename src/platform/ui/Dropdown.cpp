/*
 * Runs a dropdown whose open list is built on demand under the canvas's object, not under the
 * dropdown. Show creates a full-canvas blocker and a list with one item per option; clicking an
 * item sets the value and closes, and clicking the blocker just closes. The dropdown and these
 * helpers refer to each other, so Hide and the destroy hooks clear the links from both sides,
 * whichever goes first.
 */
#include "platform/ui/Dropdown.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace Torvik::UI {

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // With three options a value of 5 becomes 2; with none it becomes 0. Listeners are not told of
    // this change.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (IsOpen()) Hide();
    UpdateCaption();
}

void Dropdown::SetValue(int value, bool notify) {
    int v = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    // Compared after clamping, so an out-of-range request that lands on the current value changes
    // nothing and notifies no one.
    if (v == _value) return;
    _value = v;
    UpdateCaption();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::SetCaption(TextLabel* caption) {
    _caption = caption;
    UpdateCaption();
}

void Dropdown::UpdateCaption() {
    // The bound check covers an empty list, where _value is 0 and there is no option to show.
    if (auto* caption = _caption.Get(); caption && _value < static_cast<int>(_options.size()))
        caption->SetText(_options[_value]);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (IsOpen()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsOpen() || _options.empty()) return;
    auto* rect = GetComponent<UIRect>();
    Canvas* canvas = rect ? rect->GetCanvas() : Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    Engine::SceneObject& root = canvas->Object();
    Rect mine = rect ? rect->CanvasRect() : Rect{};
    Hide();  // what is left of a list destroyed from outside

    auto& blocker = Engine::SceneObject::Create("Dropdown Blocker", &root);
    blocker.AddComponent<UIRect>().Stretch();
    // Fully transparent, but the image gives the pointer something to hit.
    blocker.AddComponent<Image>().Color = Vec4(0.0f);
    auto& blockerHandler = blocker.AddComponent<DropdownBlocker>();
    blockerHandler.Owner = this;
    _blocker = &blocker;
    _blockerHandler = &blockerHandler;

    auto& list = Engine::SceneObject::Create("Dropdown List", &root);
    _list = &list;
    auto& listRect = list.AddComponent<UIRect>();
    float height = ItemHeight * static_cast<float>(_options.size());
    listRect.AnchorMin = listRect.AnchorMax = Vec2(0.0f);
    listRect.Size = Vec2(mine.Size().x, height);
    // Below the dropdown, or above it when there is no room below.
    bool below = mine.Min.y - height >= 0.0f;
    // The pivot is the corner that touches the dropdown. With its bottom at 100 and three items of
    // 40, 100 - 120 is below 0, so the list stands on the top edge instead.
    listRect.Pivot = below ? Vec2(0.0f, 1.0f) : Vec2(0.0f, 0.0f);
    listRect.Position = below ? Vec2(mine.Min.x, mine.Min.y) : Vec2(mine.Min.x, mine.Max.y);
    list.AddComponent<Image>().Color = ListColor;

    _items.clear();
    for (size_t i = 0; i < _options.size(); ++i) {
        auto& item = Engine::SceneObject::Create("Item " + std::to_string(i), &list);
        auto& r = item.AddComponent<UIRect>();
        r.AnchorMin = Vec2(0.0f, 1.0f);
        r.AnchorMax = Vec2(1.0f, 1.0f);
        r.Pivot = Vec2(0.5f, 1.0f);
        r.Size = Vec2(0.0f, ItemHeight);
        // Items hang from the list's top edge: at a height of 40, item 2 sits at -80.
        r.Position = Vec2(0.0f, -ItemHeight * static_cast<float>(i));
        item.AddComponent<Image>().Color = static_cast<int>(i) == _value ? SelectedColor : ItemColor;
        auto& handler = item.AddComponent<DropdownItem>();
        handler.Owner = this;
        handler.Index = static_cast<int>(i);
        _items.push_back(&handler);

        auto& label = Engine::SceneObject::Create("Label", &item);
        auto& lr = label.AddComponent<UIRect>();
        lr.Stretch();
        lr.Size = Vec2(-24.0f, 0.0f);  // a margin each side
        auto& text = label.AddComponent<TextLabel>();
        text.Text = _options[i];
        text.FontSize = FontSize;
        text.Color = TextColor;
        text.Wrap = false;
        // The label must not take the pointer, so that a click lands on the item with the handler.
        text.RaycastTarget = false;
    }
}

// Owners are cleared before the objects are destroyed, so the handlers' OnDestroyed finds no owner
// and leaves the dropdown's fields alone.
void Dropdown::Hide() {
    for (const auto& ref : std::vector(_items))
        if (auto* item = ref.Get()) item->Owner = nullptr;
    _items.clear();
    if (auto* handler = _blockerHandler.Get()) handler->Owner = nullptr;
    _blockerHandler = nullptr;
    if (auto* list = _list.Get()) Engine::SceneObject::Destroy(list);
    if (auto* blocker = _blocker.Get()) Engine::SceneObject::Destroy(blocker);
    _list = _blocker = nullptr;
}

void Dropdown::OnWake() {
    Selectable::OnWake();
    UpdateCaption();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    if (IsOpen()) Hide();
}

void Dropdown::OnDestroyed() {
    // The list hangs under the canvas and would not go with the dropdown's own object, so it is
    // removed here.
    Hide();
    Selectable::OnDestroyed();
}

void Dropdown::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    ConfigureSelectable(f, context);
    if (f.contains("options")) _options = f["options"].get<std::vector<std::string>>();
    // Options are read first because the value is clamped against them. The caption is left for
    // OnWake to write.
    _value = std::clamp(f.value("value", _value), 0, std::max(0, static_cast<int>(_options.size()) - 1));
    ItemHeight = f.value("itemHeight", ItemHeight);
    FontSize = f.value("fontSize", FontSize);
    ListColor = Engine::JsonColor(f.value("listColor", Engine::Json()), ListColor);
    ItemColor = Engine::JsonColor(f.value("itemColor", Engine::Json()), ItemColor);
    SelectedColor = Engine::JsonColor(f.value("selectedColor", Engine::Json()), SelectedColor);
    TextColor = Engine::JsonColor(f.value("textColor", Engine::Json()), TextColor);
    if (f.contains("caption")) context.ResolveComponent(f["caption"], _caption);
    if (f.contains("onValueChanged")) OnValueChanged.Configure(f["onValueChanged"], context);
}

void DropdownItem::OnPointerClick(const PointerEvent&) {
    // The local pointer is needed, since Hide clears Owner. Listeners run inside SetValue, while
    // the list is still open.
    Dropdown* owner = Owner.Get();
    if (!owner || !IsInteractable()) return;
    owner->SetValue(Index);
    owner->Hide();
}

void DropdownItem::OnDestroyed() {
    // Matters when an item is destroyed while the list is open; after Hide the owner is already
    // null.
    if (auto* owner = Owner.Get()) std::erase_if(owner->_items, [this](const auto& item) { return item.Get() == this; });
    Owner = nullptr;
    Selectable::OnDestroyed();
}

void DropdownBlocker::OnPointerClick(const PointerEvent&) {
    if (auto* owner = Owner.Get()) owner->Hide();
}

void DropdownBlocker::OnDestroyed() {
    // The identity check leaves a newer blocker's handler registered.
    if (auto* owner = Owner.Get(); owner && owner->_blockerHandler.Get() == this) owner->_blockerHandler = nullptr;
    Owner = nullptr;
}

}  // namespace Torvik::UI
