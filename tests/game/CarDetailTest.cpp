// Every catalogue car, made from its real template: close up every part of it is drawn at
// any level; down the street the lowest level keeps the body and leaves out the small parts
// (wheels, lamps, mirrors), where the default level still draws them all.
#include "GameFixture.h"

#include "core/SavedKeys.h"
#include "game/InstantiateCar.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderSystem.h"

namespace TorvikTest {
namespace {

class CarDetailTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
        render = &engine.AddSystem<Render::RenderSystem>();
    }
    void TearDown() override {
        Render::GraphicsQuality::Reset();
        GameTest::TearDown();
    }
    Render::RenderSystem* render = nullptr;
};

TEST_F(CarDetailTest, DownTheStreetTheLowestLevelDrawsTheBodyWithoutTheSmallParts) {
    const int lowest = 0, standard = 2;
    ASSERT_EQ(Render::GraphicsQuality::Levels()[standard].Name, "Medium");
    for (int car = 0; car < 6; ++car) {
        SavedState::SetInt(SavedKeys::CarIndexKey, car);
        Game::InstantiateCar* spawner = nullptr;
        SceneObject* eye = nullptr;
        Load([&](Scene& s) {
            spawner = &s.CreateObject("Car Spawner").AddComponent<Game::InstantiateCar>();
            eye = &s.CreateObject("Camera");
            eye->AddComponent<Render::Camera>().SetFieldOfView(60.0f);
        });
        engine.RunFrame();
        ASSERT_NE(spawner->Spawned(), nullptr) << "car " << car;
        const Vec3 at = spawner->Spawned()->GetTransform().Position();
        // Renderers drawn with the eye this far behind the car, at the car's height, looking at it.
        auto drawn = [&](int level, float distance) {
            Render::GraphicsQuality::SetLevel(level);
            eye->GetTransform().SetPosition(at + Vec3(0.0f, 0.0f, -distance));
            engine.RunFrame();
            return render->LastFrameStats().Renderers;
        };
        for (int level : {lowest, standard}) {
            const int close = drawn(level, 6.0f), far = drawn(level, 60.0f);
            const std::string name = Render::GraphicsQuality::Levels()[level].Name;
            if (level == lowest) {
                // Most of a car's parts are small ones.
                EXPECT_LE(far, close / 2) << "car " << car << ", " << name << ": the small parts are drawn far away";
                EXPECT_GE(far, 1) << "car " << car << ", " << name << ": the body is left out too";
            } else {
                EXPECT_EQ(far, close) << "car " << car << ", " << name << ": parts are missing";
            }
        }
    }
}

}  // namespace
}  // namespace TorvikTest
