// Tyre-mark trails: a fixed number at once, and a new one recycles a finished trail before
// one that is still being laid.
#include "platform/render/TrailRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

TEST(Trails, ANewTrailRecyclesAFinishedOneBeforeOneStillBeingLaid) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    Scene& scene = *SceneManager::Active();
    auto& longSkid = scene.CreateObject("Long Skid").AddComponent<TrailRenderer>();
    engine.RunFrame();
    for (int i = 0; i < 3 * TrailRenderer::MaxTrails; ++i) {
        auto& shortSkid = scene.CreateObject("Short Skid").AddComponent<TrailRenderer>();
        engine.RunFrame();
        shortSkid.GetTransform().SetPosition({static_cast<float>(i), 0, 1});
        engine.RunFrame();
        shortSkid.Emitting = false;  // finished, left in the world
        // The long skid goes on all the while.
        longSkid.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        engine.RunFrame();
        ASSERT_LE(static_cast<int>(TrailRenderer::All().size()), TrailRenderer::MaxTrails);
    }
    const auto& all = TrailRenderer::All();
    EXPECT_EQ(static_cast<int>(all.size()), TrailRenderer::MaxTrails);
    ASSERT_NE(std::find(all.begin(), all.end(), &longSkid), all.end()) << "the trail still being laid is kept";
    EXPECT_GT(longSkid.PointCount(), TrailRenderer::MaxTrails);
}

}  // namespace
