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

/// One variant of the mesh program ("#define UNLIT", "#define REFLECTIVE" or none) with its uniform locations.
struct MeshProgram {
    GLuint Program = 0;
    GLint ViewProj = -1, CameraPos = -1, LightDir = -1, LightColor = -1, Ambient = -1, VertexLit = -1;
    GLint FogMode = -1, FogColor = -1, FogParams = -1;
    GLint MainTex = -1, MainTexST = -1, ReflectionTex = -1, Glossiness = -1, Reflectivity = -1;
    bool Build(const char* name, const std::string& defines);
    void Release();
};

struct SkyProgram {
    GLuint Program = 0;
    GLint InvViewRot = -1, ProjParams = -1, Ortho = -1, SkyColor = -1, HorizonColor = -1, GroundColor = -1;
    GLint Exponent = -1, SunDir = -1, SunColor = -1, FogColor = -1, FogAmount = -1;
    bool Build();
    void Release();
};

}  // namespace Torvik::Render::detail
