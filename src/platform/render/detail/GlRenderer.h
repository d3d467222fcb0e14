#pragma once
// The GL side of drawing one camera: target, clear, sky, then the visible meshes
// sorted into instanced batches (equal mesh, sub-mesh and material state apart
// from the colour, which travels per instance).

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/Shaders.h"

#include <cstdint>
#include <vector>

namespace Torvik::Render {
class Material;
class RenderTexture;
}  // namespace Torvik::Render

namespace Torvik::Render::detail {

struct DrawItem {
    const Mesh* MeshData = nullptr;
    int SubMesh = 0;
    const Material* Mat = nullptr;
    const Mat4* Model = nullptr;
    float Distance = 0.0f;  // from the eye, for transparent ordering
    std::uint64_t Hash = 0;
};

struct CameraPass {
    const RenderTexture* Target = nullptr;  // nullptr: the screen
    int X = 0, Y = 0, Width = 1, Height = 1;
    Engine::CameraClear Clear = Engine::CameraClear::Skybox;
    Vec4 Background{0.0f};
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    bool Orthographic = false;
    Vec3 Eye{0.0f};
    const Material* Sky = nullptr;
    const Environment* Env = nullptr;
    Vec3 LightToward{0.0f, 1.0f, 0.0f};  // toward the sun
    Vec3 LightColor{0.0f};               // linear, times intensity
    bool VertexLit = false;
    bool InvertCulling = false;
};

struct PassStats {
    int DrawCalls = 0;
    int Instances = 0;
};

class GlRenderer {
public:
    bool Init();
    void Shutdown();

    /// Makes the screen's multisample buffer match (samples 0: draw straight to the window).
    void BeginScreenFrame(int width, int height, int samples, bool clear);
    /// Resolves the multisample buffer into the window and leaves the window bound.
    void FinishScreenFrame();
    /// Draws one camera; sorts `items` in place.
    PassStats Draw(const CameraPass& pass, std::vector<DrawItem>& items);

    /// The window's pixels (RGBA, rows bottom to top).
    std::vector<std::uint8_t> ReadScreen(int width, int height) const;

private:
    const MeshProgram* ProgramFor(const Material& m) const;
    void SetCameraUniforms(const MeshProgram& p, const CameraPass& pass);
    void DrawSky(const CameraPass& pass);
    bool BindTarget(const CameraPass& pass);

    MeshProgram _lit, _unlit, _reflective;
    SkyProgram _sky;
    GLuint _emptyVao = 0;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    GLuint _white = 0, _black = 0;
    // screen multisampling
    GLuint _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
    int _msaaSamples = 0, _msaaWidth = 0, _msaaHeight = 0;
    int _screenWidth = 0, _screenHeight = 0;
    std::vector<InstanceData> _instances;
};

}  // namespace Torvik::Render::detail
