/*
 * Maps a pointer position to a value in a range and shows that value through a fill amount and a
 * handle's anchors. Presses and drags become a 0..1 fraction, then pass through SetValue, which
 * constrains, stores, updates the visuals and notifies, in that order. Listeners therefore see the
 * slider already up to date.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/Template.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Torvik::UI {

float Slider::Constrain(float v) const {
    // The ends may come reversed (min 10, max 0); std::clamp needs them in order.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (_max == _min) return 0.0f;
    // Works for reversed ranges too: min 10, max 0, value 2.5 gives -7.5 / -10 = 0.75.
    return Engine::Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value, bool notify) {
    float v = Constrain(value);
    if (v == _value) {
        // The value may stand still while the range moves: 5 in 0..10 sits at 0.5, in 0..20 at
        // 0.25.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(_min + (_max - _min) * Engine::Clamp01(t), notify); }

void Slider::SetFill(Image* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandle(UIRect* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::PointerTo(Engine::Vec2 pixels) {
    Rect r = Object().GetComponent<UIRect>() ? Object().GetComponent<UIRect>()->ScreenRect() : Rect{};
    float width = r.Max.x - r.Min.x;
    if (width <= 0) return;
    // With a rect from x = 100 to 300, a pointer at 150 gives 0.25, so 2.5 in a range 0..10.
    // Positions past the edges clamp to the ends.
    SetNormalizedValue((pixels.x - r.Min.x) / width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) PointerTo(e.Position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable() && IsPressed()) PointerTo(e.Position);
}

void Slider::OnWake() {
    Selectable::OnWake();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (auto* fill = _fill.Get()) fill->SetFillAmount(t);
    if (auto* handle = _handle.Get()) handle->AnchorMin.x = handle->AnchorMax.x = t;
}

void Slider::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    ConfigureSelectable(f, context);
    _min = f.value("min", _min);
    _max = f.value("max", _max);
    _wholeNumbers = f.value("wholeNumbers", _wholeNumbers);
    // Read after the range and the rounding flag, which Constrain uses. Assigned directly, so
    // loading calls no listeners.
    _value = Constrain(f.value("value", _value));
    if (f.contains("fill")) context.ResolveComponent(f["fill"], _fill);
    if (f.contains("handle")) context.ResolveComponent(f["handle"], _handle);
    if (f.contains("onValueChanged")) OnValueChanged.Configure(f["onValueChanged"], context);
}

}  // namespace Torvik::UI
