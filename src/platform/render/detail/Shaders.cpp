#include "platform/render/detail/Shaders.h"

#include "platform/engine/Log.h"

#include <vector>

namespace Torvik::Render::detail {

// Colours arrive as sRGB (as picked); lighting and fog run in linear light and the
// result is encoded back to sRGB on output.
const char* const MeshVertexSource = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 i_Model0;
layout(location = 5) in vec4 i_Model1;
layout(location = 6) in vec4 i_Model2;
layout(location = 7) in vec4 i_Model3;
layout(location = 8) in vec4 i_Color;

uniform mat4 u_ViewProj;
uniform vec4 u_MainTexST;
uniform vec3 u_LightDir;    // toward the light
uniform vec3 u_LightColor;  // linear, times intensity
uniform int u_VertexLit;

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_ClipPos;
out vec3 v_Diffuse;

void main() {
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without building it: divide by the squared scales.
    mat3 m = mat3(model);
    vec3 invScaleSq = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (a_Normal * invScaleSq));
    v_WorldPos = world.xyz;
    v_Normal = n;
    v_Uv = a_Uv * u_MainTexST.xy + u_MainTexST.zw;
    vec4 c = i_Color * a_Color;
    v_Color = vec4(pow(c.rgb, vec3(2.2)), c.a);
    v_Diffuse = u_VertexLit != 0 ? u_LightColor * max(dot(n, u_LightDir), 0.0) : vec3(0.0);
    gl_Position = u_ViewProj * world;
    v_ClipPos = gl_Position;
}
)";

const char* const MeshFragmentSource = R"(
precision highp float;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_ClipPos;
in vec3 v_Diffuse;

uniform sampler2D u_MainTex;
uniform sampler2D u_ReflectionTex;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform int u_VertexLit;
uniform float u_Glossiness;
uniform float u_Reflectivity;
uniform int u_FogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogColor;    // linear
uniform vec3 u_FogParams;   // start, end, density

layout(location = 0) out vec4 o_Color;

void main() {
    vec4 tex = texture(u_MainTex, v_Uv);
    vec3 albedo = v_Color.rgb * pow(tex.rgb, vec3(2.2));
    float alpha = v_Color.a * tex.a;
    vec3 color = albedo;
#ifndef UNLIT
    vec3 n = normalize(v_Normal);
    // Sky above, ground bounce below.
    vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
    if (u_VertexLit != 0) {
        color = albedo * (ambient + v_Diffuse);
    } else {
        float ndl = max(dot(n, u_LightDir), 0.0);
        vec3 v = normalize(u_CameraPos - v_WorldPos);
        vec3 h = normalize(u_LightDir + v);
        float power = exp2(3.0 + 8.0 * u_Glossiness);
        float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(h, v), 0.0), 5.0);
        float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0 * fresnel * u_Glossiness * ndl;
        color = albedo * (ambient + u_LightColor * ndl) + u_LightColor * specular;
    }
#endif
#ifdef REFLECTIVE
    vec2 screen = v_ClipPos.xy / v_ClipPos.w * 0.5 + 0.5;
    vec3 reflection = pow(texture(u_ReflectionTex, screen).rgb, vec3(2.2));
    color = mix(color, reflection, u_Reflectivity);
#endif
    if (u_FogMode != 0) {
        float d = length(u_CameraPos - v_WorldPos);
        float visible;
        if (u_FogMode == 1) visible = clamp((u_FogParams.y - d) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
        else if (u_FogMode == 2) visible = exp(-u_FogParams.z * d);
        else visible = exp(-(u_FogParams.z * d) * (u_FogParams.z * d));
        color = mix(u_FogColor, color, visible);
    }
    o_Color = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), alpha);
}
)";

// A triangle covering the screen at the far plane; each pixel looks up the sky along its ray.
const char* const SkyVertexSource = R"(
precision highp float;
out vec2 v_Ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SkyFragmentSource = R"(
precision highp float;
in vec2 v_Ndc;
uniform mat3 u_InvViewRot;   // camera space to world, rotation part
uniform vec4 u_ProjParams;   // p00, p11, p20, p21 of the projection
uniform int u_Ortho;
uniform vec3 u_SkyColor;
uniform vec3 u_HorizonColor;
uniform vec3 u_GroundColor;
uniform float u_Exponent;
uniform vec3 u_SunDir;       // toward the sun
uniform vec3 u_SunColor;     // linear
uniform vec3 u_FogColor;     // linear
uniform float u_FogAmount;   // 0..1 haze at the horizon
layout(location = 0) out vec4 o_Color;

vec3 Linear(vec3 c) { return pow(c, vec3(2.2)); }

void main() {
    vec3 eye = u_Ortho != 0 ? vec3(0.0, 0.0, -1.0)
                            : vec3((v_Ndc.x + u_ProjParams.z) / u_ProjParams.x,
                                   (v_Ndc.y + u_ProjParams.w) / u_ProjParams.y, -1.0);
    vec3 dir = normalize(u_InvViewRot * eye);
    float y = dir.y;
    vec3 horizon = Linear(u_HorizonColor);
    vec3 color;
    if (y >= 0.0) color = mix(horizon, Linear(u_SkyColor), pow(y, max(u_Exponent, 0.01)));
    else color = mix(horizon, Linear(u_GroundColor), sqrt(min(-y * 6.0, 1.0)));
    color = mix(color, u_FogColor, u_FogAmount * pow(1.0 - abs(y), 6.0));
    float s = max(dot(dir, u_SunDir), 0.0);
    color += u_SunColor * (pow(s, 2000.0) * 6.0 + pow(s, 40.0) * 0.25 + pow(s, 4.0) * 0.06) * step(0.0, y + 0.02);
    o_Color = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

namespace {

GLuint Compile(GLenum kind, const char* name, const std::string& defines, const char* body) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {ShaderVersionLine, defines.c_str(), body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Engine::Log::Error("The {} shader of \"{}\" does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           name, log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const std::string& defines, const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, defines, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Engine::Log::Error("The shader \"{}\" does not link: {}", name, log.data());
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool MeshProgram::Build(const char* name, const std::string& defines) {
    Program = BuildProgram(name, defines, MeshVertexSource, MeshFragmentSource);
    if (!Program) return false;
    auto u = [this](const char* n) { return glGetUniformLocation(Program, n); };
    ViewProj = u("u_ViewProj");
    CameraPos = u("u_CameraPos");
    LightDir = u("u_LightDir");
    LightColor = u("u_LightColor");
    Ambient = u("u_Ambient");
    VertexLit = u("u_VertexLit");
    FogMode = u("u_FogMode");
    FogColor = u("u_FogColor");
    FogParams = u("u_FogParams");
    MainTex = u("u_MainTex");
    MainTexST = u("u_MainTexST");
    ReflectionTex = u("u_ReflectionTex");
    Glossiness = u("u_Glossiness");
    Reflectivity = u("u_Reflectivity");
    glUseProgram(Program);
    glUniform1i(MainTex, 0);
    glUniform1i(ReflectionTex, 1);
    return true;
}

void MeshProgram::Release() {
    if (Program && GlGeneration()) glDeleteProgram(Program);
    Program = 0;
}

bool SkyProgram::Build() {
    Program = BuildProgram("Skybox/Gradient", "", SkyVertexSource, SkyFragmentSource);
    if (!Program) return false;
    auto u = [this](const char* n) { return glGetUniformLocation(Program, n); };
    InvViewRot = u("u_InvViewRot");
    ProjParams = u("u_ProjParams");
    Ortho = u("u_Ortho");
    SkyColor = u("u_SkyColor");
    HorizonColor = u("u_HorizonColor");
    GroundColor = u("u_GroundColor");
    Exponent = u("u_Exponent");
    SunDir = u("u_SunDir");
    SunColor = u("u_SunColor");
    FogColor = u("u_FogColor");
    FogAmount = u("u_FogAmount");
    return true;
}

void SkyProgram::Release() {
    if (Program && GlGeneration()) glDeleteProgram(Program);
    Program = 0;
}

}  // namespace Torvik::Render::detail
