// Paint and the colours as built: saved per car, restored when the car is shown again or the
// garage is entered again, and recorded as hue, saturation and value.
#include "GarageFixture.h"

#include "garage/CarLoad.h"
#include "garage/ColorPicker.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/ColorLoader.h"

namespace TorvikTest {
namespace {

// Reads a car's paint through its ColorLoader, which the car must have because the lookup is not
// checked. The garage test presses real palette buttons and compares the colour shown with the
// CarColor key stored for that car, then enters the garage and the City again to see the paint
// come back. The colours as built go into separate D keys in hue, saturation and value, so the
// conversion is tested alone with plain numbers. The remaining tests build small scenes where each
// material's colour reveals which slot was read.
Engine::Vec4 BodyColour(SceneObject* car) { return car->GetComponent<Vehicle::ColorLoader>()->Color(); }

TEST_F(GarageTest, PaintIsSavedPerCarAndRestored) {
    // Stored before the garage opens, so both cars painted below are owned.
    SavedState::SetInt("BoughtCar1", 1);
    OpenGarage();
    // Copied by value, because the second OpenGarage below enters the scene anew and the expected
    // colours must outlast the first picker.
    const std::vector<Engine::Vec4> palette = Path("Menu/Paint")->GetComponent<Menu::ColorPicker>()->Colors;
    ASSERT_GE(palette.size(), 12u);
    // Taken before any paint is applied, as the reference for the check after the garage is
    // entered again.
    const float builtHue = SavedState::GetFloat("DH0", -1.0f);
    ButtonAt("Menu/Paint/Colour 3").Press();
    EXPECT_EQ(SavedState::GetInt("CarColor0", -1), 3);
    EXPECT_EQ(BodyColour(ShownCar()), palette[3]);
    selection->SelectRight();
    ButtonAt("Menu/Paint/Colour 5").Press();
    EXPECT_EQ(SavedState::GetInt("CarColor1", -1), 5);
    EXPECT_EQ(SavedState::GetInt("CarColor0", -1), 3) << "car 0 keeps its own";
    selection->SelectLeft();
    EXPECT_EQ(BodyColour(ShownCar()), palette[3]);

    OpenGarage();  // the garage entered again
    EXPECT_EQ(BodyColour(ShownCar()), palette[3]);
    EXPECT_FLOAT_EQ(SavedState::GetFloat("DH0", -1.0f), builtHue) << "the colours as built, not the paint";
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
    // A few frames pass so the City can put its car in place before the lookup.
    engine.RunFrames(3);
    auto* car = Engine::SceneManager::Active()->FindFirst<Vehicle::ColorLoader>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Object().Name(), "Hatchback");
    EXPECT_EQ(car->Color(), palette[3]) << "the car drives in its chosen paint";
}

// Hue is a fraction of a full turn, not degrees: magenta lies at 300 degrees, so 300 / 360 = 5/6.
// Grey has no hue and black no saturation either, and both are expected as 0 rather than as the
// result of a division by zero.
TEST(CarColours, HueSaturationValueOfTheStandardConversion) {
    struct Case {
        Engine::Vec4 Rgb;
        Engine::Vec3 Hsv;
    };
    for (const Case& c : std::vector<Case>{{{1, 0, 0, 1}, {0, 1, 1}},
                                           {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
                                           {{0, 0, 0.5f, 1}, {2.0f / 3, 1, 0.5f}},
                                           {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
                                           {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
                                           {{0, 0, 0, 1}, {0, 0, 0}}}) {
        // For the half-bright blue the largest channel is 0.5 and the smallest 0, so value is 0.5,
        // saturation (0.5 - 0) / 0.5 = 1 and hue 240 / 360 = 2/3.
        const Engine::Vec3 hsv = Menu::RgbToHsv(c.Rgb);
        EXPECT_NEAR(hsv.x, c.Hsv.x, 1e-5f);
        EXPECT_NEAR(hsv.y, c.Hsv.y, 1e-5f);
        EXPECT_NEAR(hsv.z, c.Hsv.z, 1e-5f);
    }
}

class CarLoadTest : public GameTest {};

TEST_F(CarLoadTest, RecordsTheChosenSlotOfTheFirstEntriesAndSkipsWhatIsMissing) {
    Load([](Scene& s) {
        SceneObject& car = s.CreateObject("Car");
        auto& body = s.CreateObject("Body", &car).AddComponent<Render::MeshRenderer>();
        body.SetSharedMaterials({std::make_shared<Render::Material>(), std::make_shared<Render::Material>(),
                                 std::make_shared<Render::Material>()});
        // Red in slot 0 and green in slot 2 give hues 0 and 1/3, so the stored hue tells which
        // slot was read.
        body.SharedMaterials()[0]->SetColor({1, 0, 0, 1});
        body.SharedMaterials()[2]->SetColor({0, 1, 0, 1});
        auto& neon = s.CreateObject("Neon", &car).AddComponent<Render::MeshRenderer>();
        neon.SetSharedMaterials({std::make_shared<Render::Material>()});
        neon.SharedMaterials()[0]->SetColor({0, 0, 1, 1});
        auto& slotTwo = car.AddComponent<Menu::CarLoad>();
        slotTwo.SetIndex(4);
        // The second entry would read red, so a stored hue of 1/3 proves that the first entry
        // alone counts.
        slotTwo._carFrameRenderers = {{&body, 2}, {&body, -1}};
        slotTwo._neon = &neon;
        SceneObject& other = s.CreateObject("Other");
        auto& slotZero = other.AddComponent<Menu::CarLoad>();
        slotZero.SetIndex(5);
        slotZero._mirrorRenderers = {{&body, -1}};
        slotZero._neon = &neon;
    });
    engine.RunFrame();
    EXPECT_NEAR(SavedState::GetFloat("DH4", -1), 1.0f / 3, 1e-5f) << "slot 2, the first entry only";
    EXPECT_FALSE(SavedState::HasKey("DWindowH4"));
    EXPECT_NEAR(SavedState::GetFloat("DNH4", -1), 2.0f / 3, 1e-5f);
    EXPECT_FALSE(SavedState::HasKey("DH5")) << "no body renderers, no body keys";
    // The fallback is -1 because 0 is a real hue here: a missing key would otherwise pass for red.
    EXPECT_FLOAT_EQ(SavedState::GetFloat("DWindowH5", -1), 0.0f) << "MeshIndex -1 reads slot 0 (red)";
    EXPECT_FLOAT_EQ(SavedState::GetFloat("DWindowS5", -1), 1.0f);
    EXPECT_NEAR(SavedState::GetFloat("DNH5", -1), 2.0f / 3, 1e-5f);
}

TEST_F(CarLoadTest, PickerWithoutCarIdSavesUnderCarZeroAndRefusesEntriesOutsideThePalette) {
    Menu::ColorPicker* picker = nullptr;
    Vehicle::ColorLoader* loader = nullptr;
    Load([&](Scene& s) {
        SceneObject& car = s.CreateObject("Car");
        car.SetTag("Player");
        auto& body = s.CreateObject("Body", &car).AddComponent<Render::MeshRenderer>();
        body.SetSharedMaterials({std::make_shared<Render::Material>()});
        loader = &car.AddComponent<Vehicle::ColorLoader>();
        picker = &s.CreateObject("Palette").AddComponent<Menu::ColorPicker>();
        picker->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    });
    // Entry 3 is the last of the four colours, so 4 and -1 below are the nearest indices outside
    // either end.
    picker->SetColor(3);
    EXPECT_EQ(SavedState::GetInt("CarColor0", -1), 3);
    EXPECT_EQ(loader->Color(), Engine::Vec4(1, 1, 0, 1));
    Engine::LogCapture log;
    picker->SetColor(4);
    picker->SetColor(-1);
    EXPECT_EQ(SavedState::GetInt("CarColor0", -1), 3);
    EXPECT_EQ(loader->Color(), Engine::Vec4(1, 1, 0, 1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Palette entry 4"));
}

}  // namespace
}  // namespace TorvikTest
