#pragma once
// The kit's car selector: which car of the line-up the player has in front of them. It keeps
// the installed car-id key ("CarID", KitKeys) (the number the kit's upgrade and paint readers append to their keys) equal to the
// selected car, and remembers whether that car may be driven and upgraded (the game owns it).
// Listeners hear every change, in the frame it happens.
//
// Content: {"type": "CarSelector"}

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

namespace Torvik::Vehicle {

class CarSelector : public Engine::Component {
public:
    /// Selects car `id` and writes "CarID" when it differs from the stored value.
    void Select(int id);
    /// Writes "CarID" without a selector at hand (a scene being torn down).
    static void StoreCarId(int id);
    /// Whether the selected car may be driven and upgraded.
    void SetAvailable(bool available);

    int SelectedId() const { return _id; }
    bool IsAvailable() const { return _available; }

    /// Raised after Select or SetAvailable changed something.
    Engine::DesignerEvent<> OnChanged;

    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    int _id = 0;
    bool _available = true;
};

}  // namespace Torvik::Vehicle
