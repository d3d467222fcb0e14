// The driving scene's cameras: the follow camera's view and lag, the on-screen camera
// switch, the trailer zone's camera lock and the fixed rig.
#include "GameFixture.h"

#include "game/CameraSwitch.h"
#include "game/CarCameraRig.h"
#include "game/SmoothFollow.h"
#include "game/TrailerCamera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/InputDevices.h"
#include "platform/vehicle/CameraManager.h"

namespace TorvikTest {
namespace {

using Game::SmoothFollow;

// One metre per second is 2.2369363 mph, so 70 mph times this is about 31.3 m/s.
constexpr float MphToMs = 1.0f / 2.2369363f;

// The pointers below are borrowed from the loaded scene and set by LoadFollow, so a test must call
// it first. A second call in the same test loads a new scene under the same name and points them
// all at it; nothing taken from the old scene may be kept across that.
class FollowCameraTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
    }
    /// A car at `position` with heading `yaw`, gliding at `velocity` (no gravity, nothing to touch),
    /// and the follow camera with its view at 90 degrees.
    void LoadFollow(Vec3 position, float yaw, Vec3 velocity, Vec3 offset = Vec3(0.0f)) {
        Load([&](Scene& s) {
            SceneObject& c = MakeCar(s, position, yaw);
            car = &c.GetTransform();
            body = c.GetComponent<Physics::Rigidbody>();
            body->SetVelocity(velocity);
            SceneObject& cam = s.CreateObject("Main Camera");
            lens = &cam.AddComponent<Render::Camera>();
            // Ninety lies outside the 60 to 74 that the speed cases expect, so a camera that left
            // its lens alone would fail them.
            lens->SetFieldOfView(90.0f);
            follow = &cam.AddComponent<SmoothFollow>();
            follow->_offset = offset;  // designer-set, before the scene wakes
            view = &cam.GetTransform();
        });
    }
    float ViewHeading() const { return HeadingOf(view->Forward()); }

    Engine::Transform* car = nullptr;
    Engine::Transform* view = nullptr;
    Physics::Rigidbody* body = nullptr;
    Render::Camera* lens = nullptr;
    SmoothFollow* follow = nullptr;
};

// The expected angles fit 60 degrees plus 0.2 for each mph, held from 70 mph on: 35 mph gives 60 +
// 7 = 67, 70 gives 74, and 100 would give 80 but stays at 74.
TEST_F(FollowCameraTest, FieldOfViewSettlesByTheCarsSpeed) {
    struct Case {
        float mph, fov;
    };
    for (const Case& c : {Case{0.0f, 60.0f}, Case{35.0f, 67.0f}, Case{70.0f, 74.0f}, Case{100.0f, 74.0f}}) {
        SCOPED_TRACE(testing::Message() << c.mph << " mph");
        // The car faces +z but glides along +x, so the expected speed comes out only if the camera
        // takes the velocity's length and not its part along the car's nose.
        LoadFollow({0.0f, 0.0f, 0.0f}, 0.0f, {c.mph * MphToMs, 0.0f, 0.0f});
        engine.RunFrames(60);
        EXPECT_NEAR(lens->FieldOfView(), c.fov, 0.01f);
        EXPECT_NEAR(follow->_speed, c.mph, 0.01f);
    }
}

// Heading 90 is +x, so ten behind the car means x = 3 - 10 = -7, and five above it y = 1 + 5 = 6,
// with z unchanged at 4.
TEST_F(FollowCameraTest, StartsBehindTheCarAndAtRestOnlyItsHeightFollows) {
    LoadFollow({3.0f, 1.0f, 4.0f}, 90.0f, Vec3(0.0f));
    engine.RunFrame();  // placed at the end of the first frame
    ASSERT_TRUE(follow->_initialRotationSet);
    Vec3 placed = view->Position();
    EXPECT_NEAR(placed.x, 3.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(placed.y, 1.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(placed.z, 4.0f, 1e-3f);
    EXPECT_NEAR(ViewHeading(), 90.0f, 1e-2f);

    // Turned and lifted by hand (as the flip control does) while standing still.
    car->SetPosition({3.0f, 3.0f, 4.0f});
    // The car now points 110 degrees away from the view. With any turning at rest the camera would
    // swing round over the next 240 frames; instead x stays at -7 and only the height climbs, from
    // 6 to 8.
    car->SetEulerAngles({0.0f, 200.0f, 0.0f});
    engine.RunFrames(240);
    EXPECT_NEAR(ViewHeading(), 90.0f, 1e-2f) << "no heading lag is made up at rest";
    EXPECT_NEAR(view->Position().x, 3.0f - 10.0f, 1e-2f);
    EXPECT_NEAR(view->Position().y, 3.0f + 5.0f, 1e-2f);
}

TEST_F(FollowCameraTest, OffsetTurnsWithTheCarForPlaceAndLookPoint) {
    // Heading east, the offset's right (x) points south and its forward (z) east.
    LoadFollow({3.0f, 1.0f, 4.0f}, 90.0f, Vec3(0.0f), {0.5f, 1.0f, 2.0f});
    engine.RunFrame();
    ASSERT_TRUE(follow->_initialRotationSet);
    // Turned by 90 degrees the offset (0.5, 1, 2) becomes (2, 1, -0.5) in the world, so the look
    // point is (5, 2, 3.5) and the camera belongs at (-5, 7, 3.5).
    const Vec3 lookPoint{3.0f + 2.0f, 1.0f + 1.0f, 4.0f - 0.5f};
    auto expectView = [&](Vec3 at) {
        EXPECT_NEAR(view->Position().x, at.x, 1e-3f);
        EXPECT_NEAR(view->Position().y, at.y, 1e-2f);
        EXPECT_NEAR(view->Position().z, at.z, 1e-3f);
        // Both vectors have length one, so their dot product reaches 1 only when the camera faces
        // the look point; this tolerance allows about a quarter of a degree.
        EXPECT_NEAR(glm::dot(view->Forward(), glm::normalize(lookPoint - view->Position())), 1.0f, 1e-5f);
    };
    expectView({lookPoint.x - 10.0f, lookPoint.y + 5.0f, lookPoint.z});
    engine.RunFrames(30);  // the per-frame step keeps the same frame
    expectView({lookPoint.x - 10.0f, lookPoint.y + 5.0f, lookPoint.z});
}

// From 350 to 10 is 20 degrees through north or 340 the other way. The car keeps gliding at 20 m/s
// throughout, because at rest the view would not turn at all.
TEST_F(FollowCameraTest, TurnsTheShortWayThroughNorth) {
    LoadFollow(Vec3(0.0f), 350.0f, {0.0f, 0.0f, 20.0f});
    engine.RunFrame();
    // DeltaAngle from zero gives a signed heading, 350 as -10 and 10 as 10, so the whole turn can
    // be compared without a jump at 360.
    EXPECT_NEAR(Engine::DeltaAngle(0.0f, ViewHeading()), -10.0f, 1e-2f);
    car->SetEulerAngles({0.0f, 10.0f, 0.0f});
    float previous = -10.0f;
    for (int i = 0; i < 180; ++i) {
        engine.RunFrame();
        float now = Engine::DeltaAngle(0.0f, ViewHeading());
        // No frame may step back or go past the car's heading. A turn the long way would drop
        // below -10 at its start and stop here.
        ASSERT_GE(now, previous - 1e-3f) << "frame " << i;
        ASSERT_LE(now, 10.0f + 1e-3f) << "frame " << i;
        previous = now;
    }
    EXPECT_NEAR(previous, 10.0f, 0.05f);
}

TEST_F(FollowCameraTest, HoldsStillOnceTheCarIsDestroyed) {
    LoadFollow(Vec3(0.0f), 0.0f, {0.0f, 0.0f, 20.0f});
    engine.RunFrames(10);
    SceneObject::Destroy(&car->Object());
    // Destroy only marks the object and a frame frees it, so the resting view is read after two
    // frames.
    engine.RunFrames(2);
    const Vec3 left = view->Position();
    const float fov = lens->FieldOfView();
    // A car made afterwards, in the old one's memory as like as not, is not followed.
    SceneObject& next = SceneObject::Create("Next Car");
    next.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    next.AddComponent<Physics::Rigidbody>().SetUseGravity(false);
    next.AddComponent<Physics::BoxCollider>();
    next.AddComponent<Vehicle::VehicleController>();
    engine.RunFrames(30);
    EXPECT_EQ(view->Position(), left);
    EXPECT_EQ(lens->FieldOfView(), fov);
}

TEST(FollowCameraHeading, StepIsTheShorterTurn) {
    struct Case {
        float from, to, step;
    };
    // The step lies above -180 and goes up to 180 inclusive: 0 to 180 stays +180, while 0 to 190
    // becomes 190 - 360 = -170. Whole turns in the input drop out, as 720 to 5 gives 5.
    for (const Case& c : {Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f}, Case{0.0f, 180.0f, 180.0f},
                          Case{0.0f, 190.0f, -170.0f}, Case{-30.0f, 30.0f, 60.0f}, Case{45.0f, 45.0f, 0.0f},
                          Case{720.0f, 5.0f, 5.0f}}) {
        EXPECT_NEAR(SmoothFollow::HeadingStep(c.from, c.to), c.step, 1e-3f) << c.from << " to " << c.to;
    }
}

class CameraSwitchTest : public GameTest {};

TEST_F(CameraSwitchTest, CyclesThroughItsEntriesWithTheMainCameraFirst) {
    SceneObject *main = nullptr, *placed = nullptr;
    std::vector<SceneObject*> views;
    Game::CameraSwitch* button = nullptr;
    Load([&](Scene& s) {
        main = &s.CreateObject("Main Camera");
        placed = &s.CreateObject("Designer's First");
        for (const char* n : {"Top", "Hood"}) views.push_back(&s.CreateObject(n));
        button = &s.CreateObject("Camera Button").AddComponent<Game::CameraSwitch>();
        // Set before the scene wakes. Once it runs, the button has put the main camera in place of
        // the first entry, so the list keeps its three entries and "Designer's First" drops out of
        // the cycle.
        button->cameras = {placed, views[0], views[1]};
    });
    engine.RunFrame();
    ASSERT_EQ(button->cameras.size(), 3u);
    EXPECT_EQ(button->cameras[0].Get(), main);
    auto active = [&] {
        std::string on;
        for (auto* c : {main, views[0], views[1]}) on += c->ActiveSelf() ? "1" : "0";
        return on;
    };
    // From the main camera, three presses visit top and hood and wrap back to main; the fourth
    // shows that the cycle goes on. By the first press the hood camera must be off too, though no
    // press has reached it yet.
    for (const char* want : {"010", "001", "100", "010"}) {
        button->NextCamera();
        EXPECT_EQ(active(), want);
    }
    EXPECT_TRUE(placed->ActiveSelf()) << "the replaced entry is no longer switched";
}

// No physics system is added: the tests call the zone's trigger methods themselves, so entering
// and leaving happen exactly when a test says.
class TrailerZoneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load([&](Scene& s) {
            SceneObject& rig = s.CreateObject("Cameras");
            manager = &rig.AddComponent<Vehicle::CameraManager>();
            for (const char* n : {"Chase", "Top", "Trailer View"}) views.push_back(&s.CreateObject(n, &rig));
            manager->SetCameras(views);
            checkpoints = &s.CreateObject("Checkpoints");
            arrow = &s.CreateObject("Help Arrow");
            SceneObject& zone = s.CreateObject("Trailer Zone");
            zone.AddComponent<Physics::BoxCollider>().SetTrigger(true);
            trailer = &zone.AddComponent<Game::TrailerCamera>();
            trailer->cameraIndex = 2;
            trailer->helpArrow = arrow;
            trailer->checkPoints = checkpoints;
            SceneObject& car = s.CreateObject("Car");
            // This car has no body or vehicle controller, unlike one from MakeCar, so the zone has
            // to know it by other marks such as this tag.
            car.SetTag("Player");
            carCollider = &car.AddComponent<Physics::BoxCollider>();
            SceneObject& cone = s.CreateObject("Cone");
            coneCollider = &cone.AddComponent<Physics::BoxCollider>();
        });
        engine.RunFrame();
    }
    Vehicle::CameraManager* manager = nullptr;
    std::vector<SceneObject*> views;
    SceneObject *checkpoints = nullptr, *arrow = nullptr;
    Game::TrailerCamera* trailer = nullptr;
    Physics::Collider *carCollider = nullptr, *coneCollider = nullptr;
};

TEST_F(TrailerZoneTest, CarInsideLocksItsCameraAndLeavingReturnsToTheFirst) {
    EXPECT_FALSE(checkpoints->ActiveSelf()) << "hidden until the car first arrives";
    manager->NextCamera();  // the player picked another view before arriving
    ASSERT_EQ(manager->ActiveCamera(), 1);

    trailer->OnTriggerEntered(*coneCollider);
    EXPECT_EQ(manager->ActiveCamera(), 1) << "only the car counts";
    EXPECT_FALSE(checkpoints->ActiveSelf());

    trailer->OnTriggerEntered(*carCollider);
    EXPECT_EQ(manager->ActiveCamera(), 2);
    EXPECT_FALSE(manager->AllowCameraChange());
    EXPECT_TRUE(checkpoints->ActiveSelf());
    // Still in the scene until the next frame, so the pending mark is tested here and the lookup
    // by name only after RunFrame.
    EXPECT_TRUE(arrow->IsDestroyPending());
    manager->NextCamera();
    EXPECT_EQ(manager->ActiveCamera(), 2) << "locked while inside";
    engine.RunFrame();
    EXPECT_EQ(Engine::SceneManager::Active()->Find("Help Arrow"), nullptr);

    // Leaving goes to camera 0, not back to view 1 that was chosen before arriving.
    trailer->OnTriggerExited(*carCollider);
    EXPECT_EQ(manager->ActiveCamera(), 0);
    EXPECT_TRUE(manager->AllowCameraChange());
    EXPECT_TRUE(checkpoints->ActiveSelf()) << "the checkpoints stay once shown";

    // The second visit works as the first, without the arrow.
    trailer->OnTriggerEntered(*carCollider);
    EXPECT_EQ(manager->ActiveCamera(), 2);
    EXPECT_FALSE(manager->AllowCameraChange());
    trailer->OnTriggerExited(*coneCollider);
    EXPECT_FALSE(manager->AllowCameraChange()) << "a cone leaving unlocks nothing";
    trailer->OnTriggerExited(*carCollider);
    EXPECT_EQ(manager->ActiveCamera(), 0);
    EXPECT_TRUE(manager->AllowCameraChange());
}

class CarCameraRigTest : public GameTest {};

TEST_F(CarCameraRigTest, HoldsStillOnceTheCarIsDestroyed) {
    SceneObject* car = nullptr;
    Engine::Transform* view = nullptr;
    Load([&](Scene& s) {
        car = &MakeCar(s);
        SceneObject& cam = s.CreateObject("Top Camera");
        cam.AddComponent<Game::CarCameraRig>();
        view = &cam.GetTransform();
    });
    engine.RunFrames(30);
    SceneObject::Destroy(car);
    engine.RunFrames(2);
    const Vec3 left = view->Position();
    SceneObject& next = SceneObject::Create("Next Car");
    next.GetTransform().SetPosition({-80.0f, 0.0f, 40.0f});
    next.AddComponent<Physics::Rigidbody>();
    next.AddComponent<Physics::BoxCollider>();
    next.AddComponent<Vehicle::VehicleController>();
    engine.RunFrames(30);
    EXPECT_EQ(view->Position(), left);
}

TEST_F(CarCameraRigTest, RigidRigSitsInTheCarsHeadingFrameAndIgnoresItsRoll) {
    Engine::Transform* car = nullptr;
    Engine::Transform* view = nullptr;
    Load([&](Scene& s) {
        car = &MakeCar(s, {10.0f, 0.0f, 0.0f}, 90.0f).GetTransform();
        SceneObject& cam = s.CreateObject("Top Camera");
        auto& rig = cam.AddComponent<Game::CarCameraRig>();
        rig._offset = {0.0f, 14.0f, -6.0f};
        rig._lookAt = {0.0f, 0.0f, 4.0f};
        // With no damping the rig takes its full place each frame, so a single frame after a
        // change is enough to compare at 1e-3.
        rig._damping = 0.0f;
        view = &cam.GetTransform();
    });
    engine.RunFrames(2);
    // If the roll counted, the 14 m height would lean over by 40 degrees: about 9 m sideways and
    // only 10.7 m up. Heading alone puts the camera at 10 - 6 = 4 and the look point at 10 + 4 =
    // 14 on x.
    car->SetEulerAngles({0.0f, 90.0f, 40.0f});  // heading east, rolled over on its side
    engine.RunFrame();
    Vec3 at = view->Position();
    EXPECT_NEAR(at.x, 10.0f - 6.0f, 1e-3f);
    EXPECT_NEAR(at.y, 14.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    Vec3 toLook = glm::normalize(Vec3(14.0f, 0.0f, 0.0f) - at);
    EXPECT_NEAR(glm::dot(view->Forward(), toLook), 1.0f, 1e-4f);
}

// The real driving scene: the on-screen CAM button and the C key step through the same
// views, one camera drawing at a time, with the listener on an active object.
class CityCameraTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        LoadCity(0);
        auto* scene = Engine::SceneManager::Active();
        button = scene->FindFirst<Game::CameraSwitch>();
        ASSERT_NE(button, nullptr);
    }
    /// The name of the one camera that draws; "none" or "several" otherwise.
    static std::string Drawing() {
        const auto& on = Render::Camera::AllCameras();
        if (on.empty()) return "none";
        if (on.size() > 1) return "several";
        return on[0]->Object().Name();
    }
    // A listener on a camera that gets switched off would go with it. Parents count too, and a
    // scene with no listener fails.
    static bool ListenerOnActiveObject() {
        auto* listener = Engine::SceneManager::Active()->FindFirst<Audio::AudioListener>();
        return listener && listener->Object().ActiveInHierarchy();
    }
    // Returns count + 1 names, the first taken before any step. The listener check is an EXPECT
    // because gtest's ASSERT macros need a function returning void.
    std::vector<std::string> Steps(const std::function<void()>& next, int count) {
        std::vector<std::string> seen{Drawing()};
        for (int i = 0; i < count; ++i) {
            next();
            engine.RunFrames(2);
            seen.push_back(Drawing());
            EXPECT_TRUE(ListenerOnActiveObject()) << "after step " << i + 1 << " (" << seen.back() << ")";
        }
        return seen;
    }
    Game::CameraSwitch* button = nullptr;
};

TEST_F(CityCameraTest, CamButtonAndCKeyStepThroughTheSameViews) {
    const std::vector<std::string> order{"Main Camera", "Top Camera", "Hood Camera", "Camera-4-Orbit", "Main Camera"};
    EXPECT_EQ(Steps([&] { button->NextCamera(); }, 4), order);
    // Back at the chase view: the same walk by keyboard.
    ASSERT_EQ(Drawing(), "Main Camera");
    auto* keys = Input::Input::Devices();
    EXPECT_EQ(Steps([&] {
                  // The press needs a frame of its own while the key is down; the release is then
                  // seen in the frames Steps runs, so the next step counts as a new press.
                  keys->InjectKey(Input::Key::C, true);
                  engine.RunFrame();
                  keys->InjectKey(Input::Key::C, false);
              }, 4),
              order);
}

}  // namespace
}  // namespace TorvikTest
