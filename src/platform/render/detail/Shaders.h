#pragma once
// The renderer's GLSL programs. The sources use only what OpenGL ES 3.0 has too
// (explicit attribute and output locations, precision qualifiers, no desktop-only
// built-ins), so a port changes only ShaderVersionLine to "#version 300 es".

#include "platform/render/detail/Gl.h"

#include <string>

namespace Torvik::Render::detail {

inline constexpr const char* ShaderVersionLine = "#version 330 core\n";

// Vertex attribute locations shared by the mesh programs and the vertex layout.
enum Attribute : GLuint {
    AttribPosition = 0,
    AttribNormal = 1,
    AttribUv = 2,
    AttribColor = 3,
    AttribModel0 = 4,  // 4..7: the instance's model matrix, one column each
    AttribInstanceColor = 8,
};

/// Per-instance data: model matrix columns, then the sRGB colour.
struct InstanceData {
    float Model[16];
    float Color[4];
};

/// Compiles and links; 0 (and the compiler's log in the game log) on failure.
GLuint BuildProgram(const char* name, const std::string& defines, const char* vertex, const char* fragment);

extern const char* const MeshVertexSource;
extern const char* const MeshFragmentSource;
extern const char* const SkyVertexSource;
extern const char* const SkyFragmentSource;
/// Sine of the lowest elevation the sky's dome reaches (15 degrees below the horizon), and its vertex count.
constexpr float SkyDomeLowest = -0.2588190f;
constexpr int SkyDomeVertices = 16 * 4 * 6;

enum class MeshKind { Lit, Unlit, Reflective };

/// What one build of the mesh program does; each distinct value is its own GL program.
struct MeshVariant {
    MeshKind Kind = MeshKind::Lit;
    bool Textured = false;   // samples _MainTex
    bool Surfaces = false;   // _MainTex is the surface array: sampled in world space, or (not Textured) its means
    bool Specular = false;   // highlights (lit, lit per pixel only)
    bool VertexLit = false;  // sun and ambient per vertex
    bool Gamma2 = false;     // gamma 2 instead of 2.2: a square and a square root instead of pow
    int Fog = 0;             // 0 none, 1 linear, 2 exponential, 3 exponential squared
    int Shadows = 0;         // the sun's shadow map: 0 not read, 1 one tap, 2 four (lit per pixel only)
    bool SkyReflect = false; // mixes in the sky's environment cube by Fresnel (lit per pixel only)
    bool ClearCoat = false;  // a second, sharp highlight on top (lit per pixel only)

    std::string Defines() const;
    /// Distinct for distinct variants.
    unsigned Key() const {
        return static_cast<unsigned>(Kind) | (Textured ? 4u : 0u) | (Specular ? 8u : 0u) | (VertexLit ? 16u : 0u) |
               (Gamma2 ? 32u : 0u) | (static_cast<unsigned>(Fog & 3) << 6) | (static_cast<unsigned>(Shadows & 3) << 8) |
               (Surfaces ? 1024u : 0u) | (SkyReflect ? 2048u : 0u) | (ClearCoat ? 4096u : 0u);
    }
};

/// One variant of the mesh program with its uniform locations (-1 for those it does not use).
struct MeshProgram {
    GLuint Program = 0;
    GLint ViewProj = -1, CameraPos = -1, LightDir = -1, LightColor = -1, Ambient = -1;
    GLint FogColor = -1, FogParams = -1;
    GLint MainTex = -1, MainTexST = -1, Surface = -1, SurfaceSide = -1, SurfaceTop = -1, ReflectionTex = -1, Glossiness = -1, Reflectivity = -1;
    GLint ShadowViewProj = -1, ShadowMap = -1, ShadowParams = -1;
    GLint EnvCube = -1, SkyReflection = -1, ClearCoat = -1;
    int PreparedPass = -1;  // the camera pass whose uniforms it holds
    bool Build(const MeshVariant& variant);
    void Release();
};

/// Depth only, from the sun: what the shadow map holds.
struct ShadowProgram {
    GLuint Program = 0;
    GLint ViewProj = -1;
    bool Build();
    void Release();
};

struct SkyProgram {
    GLuint Program = 0;
    GLint InvViewRot = -1, ProjParams = -1, Ortho = -1, SkyColor = -1, HorizonColor = -1, GroundColor = -1;
    GLint Exponent = -1, SunDir = -1, SunColor = -1, FogColor = -1, FogAmount = -1, Alpha = -1, CloudCover = -1;
    GLint Dome = -1, RotProj = -1, Lowest = -1;
    bool Build(bool gamma2);
    void Release();
};

}  // namespace Torvik::Render::detail
