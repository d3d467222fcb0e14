#pragma once
// The paint palette: a palette button paints the shown car with its colour and saves the
// choice for the car the kit's selector has ("CarColor" + "CarID").
//
// Content: {"type": "ColorPicker", "Colors": ["#e0492e", "#2c6fc0", ...]}

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Menu {

class ColorPicker : public Engine::Component {
public:
    static constexpr std::string_view CarIdKey = SavedKeys::CarIdKey;
    static constexpr std::string_view CarColorKey = SavedKeys::CarColorPrefix;

    /// Paints with palette entry `id`; an id outside the palette changes nothing.
    void SetColor(int id);

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::Vec4> Colors;
};

}  // namespace Torvik::Menu
