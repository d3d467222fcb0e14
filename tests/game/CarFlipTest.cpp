// The flip button: only an overturned car is set upright, always facing the world's forward axis.
#include "GameFixture.h"

#include "game/CarFlip.h"

namespace TorvikTest {
namespace {

class CarFlipTest : public GameTest {};

TEST_F(CarFlipTest, OnlyACarMoreUpsideDownThanTheThresholdIsSetUpright) {
    struct Case {
        const char* what;
        Vec3 euler;
        bool flipped;
    };
    // With x at 0, d in these labels is minus the cosine of z: 140 gives 0.77 and 110 gives 0.34,
    // on either side of the 0.5 set below, which corresponds to 120 degrees.
    const Case cases[] = {
        {"on its roof, heading east", {0, 90, 180}, true},
        {"on its roof, heading south-west", {0, 225, 180}, true},
        {"steeply tipped over the roof (d about 0.77)", {0, 30, 140}, true},
        {"on its side (d about 0)", {0, 30, 90}, false},
        {"tipped past its side but not enough (d about 0.34)", {0, 0, 110}, false},
        {"upright, turned", {0, 120, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* car = nullptr;
        Game::CarFlip* flip = nullptr;
        Load([&](Scene& s) {
            car = &MakeCar(s, {5, 1, -3});
            flip = &s.CreateObject("Flip Button").AddComponent<Game::CarFlip>();
            flip->_flipMagnitude = 0.5f;
        });
        engine.RunFrame();
        // Turned after the frame and flipped with no frame in between, so no update can move the
        // car before Flip() sees it.
        car->GetTransform().SetEulerAngles(c.euler);
        const Quat before = car->GetTransform().Rotation();
        flip->Flip();
        const Quat after = car->GetTransform().Rotation();
        if (c.flipped) {
            // Up and forward together fix the whole orientation; 0.999 allows each about 2.6
            // degrees of error.
            EXPECT_GT(glm::dot(after * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.999f) << "upright";
            EXPECT_GT(glm::dot(after * Vec3(0, 0, 1), Vec3(0, 0, 1)), 0.999f) << "facing the world's forward axis";
        } else {
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped.
            EXPECT_GT(std::abs(glm::dot(after, before)), 0.9999f) << "left as it was";
        }
        EXPECT_LT(glm::length(car->GetTransform().Position() - Vec3(5, 1, -3)), 1e-4f) << "where it lies";
    }
}

TEST_F(CarFlipTest, AButtonWhoseCarWasDestroyedFlipsTheNextCar) {
    SceneObject* car = nullptr;
    Game::CarFlip* flip = nullptr;
    Load([&](Scene& s) {
        car = &MakeCar(s);
        flip = &s.CreateObject("Flip Button").AddComponent<Game::CarFlip>();
    });
    engine.RunFrame();
    SceneObject::Destroy(car);
    // The car is gone after this frame and its pointer must not be used again; the test continues
    // with the next one.
    engine.RunFrame();  // freed
    SceneObject& next = MakeCar(*Engine::SceneManager::Active(), {2, 1, 2});
    engine.RunFrame();
    // The threshold keeps its default here; a roll of 180 puts d at 1, the largest value it can
    // have.
    next.GetTransform().SetEulerAngles({0, 90, 180});
    flip->Flip();
    EXPECT_GT(glm::dot(next.GetTransform().Rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.999f) << "the new car is upright";
}

}  // namespace
}  // namespace TorvikTest
