#pragma once
// A value between min and max picked by pressing or dragging across the slider's
// rect (left = min). A change calls onValueChanged(value). The fill image's fill
// amount and the handle rect's horizontal anchors follow the value.
//
// Content: {"type":"Slider","min":0,"max":1,"value":0.5,"wholeNumbers":false,
//           "fill":"Fill#Image","handle":"Handle#UIRect",
//           "onValueChanged":[{"target":"/Audio#Volume","method":"SetVolume"}], ...Selectable fields}

#include "platform/engine/DesignerEvent.h"
#include "platform/ui/Selectable.h"

namespace Torvik::UI {

class Image;

class Slider : public Selectable {
public:
    Engine::DesignerEvent<float> OnValueChanged;

    float Min() const { return _min; }
    float Max() const { return _max; }
    float Value() const { return _value; }
    bool WholeNumbers() const { return _wholeNumbers; }
    /// Where the value sits between min and max, 0..1.
    float NormalizedValue() const;

    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    /// Clamps (and rounds for whole numbers); listeners hear of a change only (and only when `notify`).
    void SetValue(float value, bool notify = true);
    void SetNormalizedValue(float t, bool notify = true);
    /// The image whose fill amount and the rect whose horizontal anchors follow the value (either may be null).
    void SetFill(Image* fill);
    void SetHandle(UIRect* handle);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    float Constrain(float v) const;
    void PointerTo(Engine::Vec2 pixels);
    void UpdateVisuals();

    float _min = 0.0f, _max = 1.0f, _value = 0.0f;
    bool _wholeNumbers = false;
    Engine::ComponentRef<Image> _fill;
    Engine::ComponentRef<UIRect> _handle;
};

}  // namespace Torvik::UI
