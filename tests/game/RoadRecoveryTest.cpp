// The city keeps the car: its edge cannot be crossed, and a car that falls or strays far
// from the streets is put back on the nearest road.
#include "GameFixture.h"

#include "game/RoadRecovery.h"

namespace TorvikTest {
namespace {

// Each place goes to the closest point of a road, with both road directions ending at the
// outermost lines, then 2 m to the right of the way it will face, at height 0.6 whatever height
// the car had.
TEST(RoadRecoveryLane, NearestRoadsRightHandLaneHeadingTheCarsWay) {
    Game::RoadRecovery recovery;
    recovery.roads = {-124.0f, -62.0f, 0.0f, 62.0f, 124.0f};
    struct Case {
        Vec3 at;
        float heading;
        Vec3 lane;
        float laneHeading;
    };
    // First case: the road z = 0 is only 5 m off in z, but it ends at x = 124, so (124, 5) is
    // closer than (124, 0). Heading 80 is nearer 0 than 180, and right is then +x: 124 + 2 = 126.
    // In the last case both outer roads are equally near at their corner (-124, -124), and the one
    // along x = -124 is expected.
    for (const Case& c : {Case{{300.0f, 0.0f, 5.0f}, 80.0f, {126.0f, 0.6f, 5.0f}, 0.0f},     // east of the city, heading north-ish
                          Case{{10.0f, -30.0f, 40.0f}, 100.0f, {-2.0f, 0.6f, 40.0f}, 180.0f},  // fallen, heading south-east
                          Case{{40.0f, 0.0f, 70.0f}, 95.0f, {40.0f, 0.6f, 60.0f}, 90.0f},      // east along z = 62
                          Case{{-200.0f, 0.0f, -300.0f}, 200.0f, {-126.0f, 0.6f, -124.0f}, 180.0f}}) {
        auto place = recovery.NearestLane(c.at, c.heading);
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        EXPECT_NEAR(place.Position.x, c.lane.x, 1e-3f);
        EXPECT_NEAR(place.Position.y, c.lane.y, 1e-3f);
        EXPECT_NEAR(place.Position.z, c.lane.z, 1e-3f);
        // Compared as a wrapped difference, so 360 would pass for 0.
        EXPECT_NEAR(Engine::DeltaAngle(place.Heading, c.laneHeading), 0.0f, 1e-3f);
    }
}

class CityEdgeTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        LoadCity(0);
        car = &Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>()->GetTransform();
        body = car->Object().GetComponent<Physics::Rigidbody>();
    }
    // Clears the spin as well, because one car serves all cases of a loop and would carry motion
    // over.
    void Put(Vec3 at, float heading, Vec3 velocity = Vec3(0.0f)) {
        car->SetPosition(at);
        car->SetEulerAngles({0.0f, heading, 0.0f});
        body->SetVelocity(velocity);
        body->SetAngularVelocity(Vec3(0.0f));
    }
    Engine::Transform* car = nullptr;
    Physics::Rigidbody* body = nullptr;
};

TEST_F(CityEdgeTest, CarCannotDriveOffTheCity) {
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(testing::Message() << "heading " << heading);
        const float r = glm::radians(heading);
        const Vec3 out{std::sin(r), 0.0f, std::cos(r)};
        // Heading 0 starts at (20, 0.6, 126) moving at 25 m/s along +z; with nothing in the way,
        // 180 frames of 1/60 s would take it about 75 m further.
        Put(out * 126.0f + Vec3(0.0f, 0.6f, 0.0f) + Vec3(out.z, 0.0f, -out.x) * 20.0f, heading, out * 25.0f);
        float furthest = 0.0f;
        for (int i = 0; i < 180; ++i) {
            engine.RunFrame();
            // Distance along the outward direction gives all four sides one limit, and the maximum
            // still counts if the car bounces back.
            furthest = std::max(furthest, glm::dot(car->Position(), out));
        }
        EXPECT_LT(furthest, 139.0f) << "stopped by the edge";
    }
}

TEST_F(CityEdgeTest, LostCarIsPutBackOnTheNearestRoad) {
    struct Case {
        Vec3 at;
        float heading;
        Vec3 road;
    };
    for (const Case& c : {Case{{300.0f, 0.6f, 20.0f}, 80.0f, {126.0f, 0.0f, 20.0f}},   // beyond the edge
                          Case{{10.0f, -30.0f, -40.0f}, 0.0f, {2.0f, 0.0f, -40.0f}}}) { // fallen through the ground
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        // The downward speed must be gone after recovery, or the rest check below fails.
        Put(c.at, c.heading, {0.0f, -5.0f, 0.0f});
        engine.RunFrames(60);
        EXPECT_NEAR(car->Position().x, c.road.x, 0.5f);
        EXPECT_NEAR(car->Position().z, c.road.z, 0.5f);
        EXPECT_GT(car->Position().y, -0.5f);
        EXPECT_LT(car->Position().y, 1.5f);
        EXPECT_LT(glm::length(body->Velocity()), 1.0f) << "at rest";
    }
}

}  // namespace
}  // namespace TorvikTest
