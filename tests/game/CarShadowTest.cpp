// Every catalogue car, made from its real template, carries a blob shadow that is drawn
// exactly on the quality levels without a shadow map.
#include "GameFixture.h"

#include "core/SavedKeys.h"
#include "game/InstantiateCar.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace TorvikTest {
namespace {

class CarShadowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
    }
    // The quality level is set through static calls and outlives the scene, so it is reset here,
    // or the next test would start on the last level tried.
    void TearDown() override {
        Render::GraphicsQuality::Reset();
        GameTest::TearDown();
    }
};

TEST_F(CarShadowTest, EachCarHasABlobShadowOnlyWhereNoShadowMapIsDrawn) {
    for (int car = 0; car < 6; ++car) {
        // The index is saved before the scene loads because the spawner picks its car from it in
        // the first frame.
        SavedState::SetInt(SavedKeys::CarIndexKey, car);
        Game::InstantiateCar* spawner = nullptr;
        Load([&](Scene& s) { spawner = &s.CreateObject("Car Spawner").AddComponent<Game::InstantiateCar>(); });
        engine.RunFrame();
        ASSERT_NE(spawner->Spawned(), nullptr) << "car " << car;
        SceneObject* blob = spawner->Spawned()->FindChild("Blob Shadow");
        ASSERT_NE(blob, nullptr) << "car " << car << " has no blob shadow";
        auto* renderer = blob->GetComponent<Render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The levels come from the table itself, so one added later is checked too.
        for (int level = 0; level < static_cast<int>(Render::GraphicsQuality::Levels().size()); ++level) {
            Render::GraphicsQuality::SetLevel(level);
            engine.RunFrame();
            // Equality tests both directions: a map size of 0 requires the blob to be enabled, and
            // any other size requires it to be disabled. The frame before it lets the new level
            // take effect.
            EXPECT_EQ(renderer->Enabled(), Render::GraphicsQuality::Current().ShadowMapSize == 0)
                << "car " << car << ", " << Render::GraphicsQuality::Current().Name;
        }
        // Stops here on a missing material, since the next line dereferences it.
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        EXPECT_TRUE(renderer->SharedMaterial()->Transparent()) << "car " << car << ": the blob is not see-through";
    }
}

}  // namespace
}  // namespace TorvikTest
