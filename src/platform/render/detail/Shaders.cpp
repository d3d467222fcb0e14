/*
 * Holds the GLSL for meshes, the sky and the shadow map, and turns it into linked GL programs. A
 * MeshVariant becomes a block of #define lines that Compile puts in front of the same two mesh
 * sources, so one pair of texts yields many programs. BuildProgram compiles and links both stages,
 * and the Build methods then keep the uniform locations for the drawing code. A failure is logged,
 * travels up as program 0 and ends as false from Build. Build needs a current GL context and
 * overwrites Program without deleting an earlier one, so Release comes first when rebuilding.
 */
#include "platform/render/detail/Shaders.h"

#include "platform/engine/Log.h"

#include <vector>

namespace Torvik::Render::detail {

// Colours arrive as sRGB (as picked); lighting and fog run in linear light and the
// result is encoded back to sRGB on output. Each program is built for one variant
// (see MeshVariant), so a surface pays only for what it uses: no texture fetch on an
// untextured material, no highlight at zero gloss, lighting per vertex on the lowest
// levels, and gamma 2 (a multiply and a square root) instead of pow where asked.
// Glass and paint may mirror the sky (a small cube map drawn from it) and paint may carry
// a clear coat's second highlight; both only where the light is per pixel.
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
uniform vec3 u_CameraPos;
uniform vec4 u_MainTexST;
uniform vec3 u_LightDir;    // toward the light
uniform vec3 u_LightColor;  // linear, times intensity
uniform vec3 u_Ambient;     // linear

out vec4 v_Color;   // linear albedo; lit already when VERTEX_LIT
out vec3 v_ToEye;   // from the surface to the eye
#ifdef TEXTURED
out vec2 v_Uv;
#endif
#ifdef SURFACES
uniform vec4 u_Surface;  // side layer, top layer, metres per tile, lowest storey's layer (-1: none)
flat out float v_Layer;
flat out float v_Ground;
out float v_Height;
#endif
#ifdef SURFACE_MEANS
uniform vec3 u_SurfaceSide;  // the mean colours of the side and top layers
uniform vec3 u_SurfaceTop;
#endif
#if !defined(UNLIT) && !defined(VERTEX_LIT)
out vec3 v_Normal;
#endif
#ifdef REFLECTIVE
out vec4 v_ClipPos;
#endif
#ifdef SHADOWS
uniform mat4 u_ShadowViewProj;
uniform vec3 u_ShadowParams;  // texel of the map (uv), fade-out distance, normal offset (world units)
out vec3 v_ShadowPos;
#endif

vec3 Linear(vec3 c) {
#ifdef GAMMA_2
    return c * c;
#else
    return pow(c, vec3(2.2));
#endif
}

void main() {
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    vec4 c = i_Color * a_Color;
    vec3 albedo = Linear(c.rgb);
#ifdef SURFACE_MEANS
    vec3 faceAxis = abs(mat3(model) * a_Normal);
    albedo *= Linear(faceAxis.y >= max(faceAxis.x, faceAxis.z) ? u_SurfaceTop : u_SurfaceSide);
#endif
#ifndef UNLIT
    // Inverse-transpose of a rotation-and-scale matrix without building it: divide by the squared scales.
    mat3 m = mat3(model);
    vec3 invScaleSq = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (a_Normal * invScaleSq));
#ifdef VERTEX_LIT
    // Sky above, ground bounce below.
    vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
    albedo *= ambient + u_LightColor * max(dot(n, u_LightDir), 0.0);
#else
    v_Normal = n;
#endif
#ifdef SHADOWS
    // Pushed out along the normal by about a texel: no self-shadowing stripes on lit faces.
    v_ShadowPos = (u_ShadowViewProj * vec4(world.xyz + n * u_ShadowParams.z, 1.0)).xyz * 0.5 + 0.5;
#endif
#endif
    v_Color = vec4(albedo, c.a);
    v_ToEye = u_CameraPos - world.xyz;
#if defined(SURFACES)
    // World space by the face's main axis, so a box of any size tiles evenly; up and down
    // faces take the top layer.
    vec3 axis = abs(mat3(model) * a_Normal);
    bool top = axis.y >= max(axis.x, axis.z);
    v_Uv = (top ? world.xz : axis.x > axis.z ? world.zy : world.xy) / u_Surface.z;
    v_Layer = top ? u_Surface.y : u_Surface.x;
    v_Ground = top ? -1.0 : u_Surface.w;
    v_Height = world.y;
#elif defined(TEXTURED)
    v_Uv = a_Uv * u_MainTexST.xy + u_MainTexST.zw;
#endif
    gl_Position = u_ViewProj * world;
#ifdef REFLECTIVE
    v_ClipPos = gl_Position;
#endif
}
)";

// The order is texture, light, highlights, mirrored picture, fog, then encoding; all blending
// happens in linear light. ndl already carries the shadow, so the highlight and the clear coat
// vanish in shade along with the sunlight. Gloss 0.5 gives a highlight power of exp2(3 + 4) = 128
// and a sky mipmap of 0.5 * 5 = 2.5. With fog from 10 to 110, a point 60 away keeps (110 - 60) /
// 100 = half its colour; the 1e-4 guards against start equal to end. Uniforms also declared in the
// vertex shader must keep the same type in both.
const char* const MeshFragmentSource = R"(
precision highp float;
in vec4 v_Color;
in vec3 v_ToEye;
#if defined(SURFACES)
in vec2 v_Uv;
flat in float v_Layer;
flat in float v_Ground;
in float v_Height;
uniform highp sampler2DArray u_MainTex;
#elif defined(TEXTURED)
in vec2 v_Uv;
uniform sampler2D u_MainTex;
#endif
#if !defined(UNLIT) && !defined(VERTEX_LIT)
in vec3 v_Normal;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_Glossiness;
#endif
#ifdef SKY_REFLECT
uniform samplerCube u_EnvCube;  // the sky round the scene, sRGB like the screen
uniform float u_SkyReflection;  // share reflected when seen face on
#endif
#ifdef CLEAR_COAT
uniform float u_ClearCoat;
#endif
#ifdef REFLECTIVE
in vec4 v_ClipPos;
uniform sampler2D u_ReflectionTex;
uniform float u_Reflectivity;
#endif
uniform vec3 u_FogColor;    // linear
uniform vec3 u_FogParams;   // start, end, density
#ifdef SHADOWS
precision highp sampler2DShadow;
in vec3 v_ShadowPos;
uniform sampler2DShadow u_ShadowMap;
uniform vec3 u_ShadowParams;  // texel of the map (uv), fade-out distance, normal offset

// How much of the sun reaches the fragment: each tap is a 2x2 filtered comparison, and the
// shadow fades out toward the end of its reach so its edge does not show.
float SunVisible() {
    // Past the shadows' reach: no lookups at all.
    if (length(v_ToEye) >= u_ShadowParams.y) return 1.0;
#if SHADOWS == 2
    float t = u_ShadowParams.x;
    float s = 0.25 * (texture(u_ShadowMap, v_ShadowPos + vec3(-t, -t, 0.0)) + texture(u_ShadowMap, v_ShadowPos + vec3(t, -t, 0.0)) +
                      texture(u_ShadowMap, v_ShadowPos + vec3(-t, t, 0.0)) + texture(u_ShadowMap, v_ShadowPos + vec3(t, t, 0.0)));
#else
    float s = texture(u_ShadowMap, v_ShadowPos);
#endif
    return mix(s, 1.0, smoothstep(0.8 * u_ShadowParams.y, u_ShadowParams.y, length(v_ToEye)));
}
#endif

layout(location = 0) out vec4 o_Color;

vec3 Linear(vec3 c) {
#ifdef GAMMA_2
    return c * c;
#else
    return pow(c, vec3(2.2));
#endif
}

vec3 Encode(vec3 c) {
#ifdef GAMMA_2
    return sqrt(c);
#else
    return pow(c, vec3(1.0 / 2.2));
#endif
}

void main() {
    vec3 color = v_Color.rgb;
    float alpha = v_Color.a;
#if defined(SURFACES)
    vec4 tex = texture(u_MainTex, vec3(v_Uv, v_Ground >= 0.0 && v_Height < 3.0 ? v_Ground : v_Layer));
    color *= Linear(tex.rgb);
#elif defined(TEXTURED)
    vec4 tex = texture(u_MainTex, v_Uv);
    color *= Linear(tex.rgb);
    alpha *= tex.a;
#endif
#if !defined(UNLIT) && !defined(VERTEX_LIT)
    vec3 n = normalize(v_Normal);
    // Sky above, ground bounce below.
    vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
    float ndl = max(dot(n, u_LightDir), 0.0);
#ifdef SHADOWS
    ndl *= SunVisible();
#endif
    vec3 lit = color * (ambient + u_LightColor * ndl);
#ifdef SPECULAR
    vec3 v = normalize(v_ToEye);
    vec3 h = normalize(u_LightDir + v);
    float power = exp2(3.0 + 8.0 * u_Glossiness);
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.0 * fresnel * u_Glossiness * ndl;
    lit += u_LightColor * specular;
#endif
#if defined(SKY_REFLECT) || defined(CLEAR_COAT)
    vec3 e = normalize(v_ToEye);
    float edge = 1.0 - max(dot(n, e), 0.0);
    float grazing = edge * edge * edge * edge * edge;
#endif
#ifdef SKY_REFLECT
    // Rougher surfaces see a blurrier sky (a smaller mipmap); all of them mirror it at grazing angles.
    vec3 sky = Linear(textureLod(u_EnvCube, reflect(-e, n), (1.0 - u_Glossiness) * 5.0).rgb);
    lit = mix(lit, sky, u_SkyReflection + (1.0 - u_SkyReflection) * grazing);
#endif
#ifdef CLEAR_COAT
    // The lacquer over the paint: a tight, bright glint of the sun on top of the paint's own broad one.
    float coat = pow(max(dot(n, normalize(u_LightDir + e)), 0.0), 400.0);
    lit += u_LightColor * (coat * (1.6 + 2.0 * grazing) * u_ClearCoat * ndl);
#endif
    color = lit;
#endif
#ifdef REFLECTIVE
    vec2 screen = v_ClipPos.xy / v_ClipPos.w * 0.5 + 0.5;
    vec3 reflection = Linear(texture(u_ReflectionTex, screen).rgb);
    color = mix(color, reflection, u_Reflectivity);
#endif
#if FOG == 1
    float visible = clamp((u_FogParams.y - length(v_ToEye)) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
    color = mix(u_FogColor, color, visible);
#elif FOG == 2
    color = mix(u_FogColor, color, exp(-u_FogParams.z * length(v_ToEye)));
#elif FOG == 3
    float fd = u_FogParams.z * length(v_ToEye);
    color = mix(u_FogColor, color, exp(-fd * fd));
#endif
    o_Color = vec4(Encode(max(color, vec3(0.0))), alpha);
}
)";

// The sky is drawn at the far plane after the opaque geometry with the depth test on, so only
// the pixels nothing covers look up the sky along their ray. A perspective view draws a dome of
// the directions down to SkyDomeLowest below the horizon (the rest of the view is cleared to the
// sky's colour there: it is almost always ground), so the pixels far below the horizon are not
// even tested; an orthographic one draws one triangle over the view. Colours come linear from the CPU.
const char* const SkyVertexSource = R"(
precision highp float;
uniform int u_Dome;
uniform mat4 u_RotProj;  // projection times the view's rotation
uniform float u_Lowest;  // sine of the dome's lowest elevation
out vec2 v_Ndc;
out vec3 v_Dir;
const int Sides = 16;
const int Bands = 4;
void main() {
    if (u_Dome == 0) {
        vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
        v_Ndc = p;
        v_Dir = vec3(0.0);
        gl_Position = vec4(p, 1.0, 1.0);
        return;
    }
    // Two triangles per cell of azimuth and elevation.
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    int dx = corner == 1 || corner == 4 || corner == 5 ? 1 : 0;
    int dy = corner == 2 || corner == 3 || corner == 5 ? 1 : 0;
    float azimuth = float(cell - (cell / Sides) * Sides + dx) * (6.2831853 / float(Sides));
    float lowest = asin(u_Lowest);
    float elevation = mix(lowest, 1.5707963, float(cell / Sides + dy) / float(Bands));
    vec3 dir = vec3(cos(elevation) * sin(azimuth), sin(elevation), cos(elevation) * cos(azimuth));
    v_Dir = dir;
    vec4 clip = u_RotProj * vec4(dir, 1.0);
    v_Ndc = clip.xy / max(abs(clip.w), 1e-6);
    gl_Position = clip.xyww;
}
)";

// With z at -1 the projection gives ndc.x = p00 * x - p20, which is why the ray's x is (ndc.x +
// p20) / p00. Below the horizon the ground colour takes over as a square root: half at y = -1/24,
// fully from y = -1/6. The 0.12 in the cloud projection keeps the division finite near the
// horizon, and the noise is skipped altogether at zero cover. The floor of 0.01 on the exponent
// avoids pow(0, 0), which GLSL leaves undefined. Haze is mixed in after the clouds so that it
// covers them too.
const char* const SkyFragmentSource = R"(
precision highp float;
in vec2 v_Ndc;
in vec3 v_Dir;
uniform int u_Dome;
uniform mat3 u_InvViewRot;   // camera space to world, rotation part
uniform vec4 u_ProjParams;   // p00, p11, p20, p21 of the projection
uniform int u_Ortho;
uniform vec3 u_SkyColor;     // linear, as are the other colours
uniform vec3 u_HorizonColor;
uniform vec3 u_GroundColor;
uniform float u_Exponent;
uniform vec3 u_SunDir;       // toward the sun
uniform vec3 u_SunColor;
uniform vec3 u_FogColor;
uniform float u_FogAmount;   // 0..1 haze at the horizon
uniform float u_Alpha;       // 0 where the image effects look for open sky
uniform float u_CloudCover;  // 0: clear; 1: overcast
layout(location = 0) out vec4 o_Color;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Clouds on a flat layer overhead: four octaves of value noise, thinned by the cover.
float Clouds(vec3 dir) {
    vec2 p = dir.xz / (dir.y + 0.12) * 1.6;
    float n = 0.5 * Noise(p) + 0.25 * Noise(p * 2.03 + 7.1) + 0.125 * Noise(p * 4.01 + 3.7) + 0.0625 * Noise(p * 8.05 + 1.3);
    return smoothstep(1.0 - u_CloudCover, 1.15 - u_CloudCover * 0.6, n);
}

void main() {
    vec3 eye = u_Ortho != 0 ? vec3(0.0, 0.0, -1.0)
                            : vec3((v_Ndc.x + u_ProjParams.z) / u_ProjParams.x,
                                   (v_Ndc.y + u_ProjParams.w) / u_ProjParams.y, -1.0);
    // On the dome the interpolated direction is the pixel's ray: the triangles are flat in view space.
    vec3 dir = u_Dome != 0 ? normalize(v_Dir) : normalize(u_InvViewRot * eye);
    float y = dir.y;
    vec3 color;
    if (y >= 0.0) color = mix(u_HorizonColor, u_SkyColor, pow(y, max(u_Exponent, 0.01)));
    else color = mix(u_HorizonColor, u_GroundColor, sqrt(min(-y * 6.0, 1.0)));
    float s = max(dot(dir, u_SunDir), 0.0);
    color += u_SunColor * (pow(s, 2000.0) * 6.0 + pow(s, 40.0) * 0.25 + pow(s, 4.0) * 0.06) * step(0.0, y + 0.02);
    if (u_CloudCover > 0.0 && y > 0.0) {
        float c = Clouds(dir);
        // Lit white, greyer underneath, brighter round the sun; thinner toward the horizon.
        vec3 cloud = mix(u_HorizonColor * 0.85, vec3(1.0), 0.6) * (0.75 + 0.35 * pow(s, 8.0)) + u_SunColor * 0.12;
        color = mix(color, cloud, c * smoothstep(0.0, 0.25, y) * 0.9);
    }
    // The haze at the horizon is the fog's colour, so fogged far geometry melts into the sky.
    color = mix(color, u_FogColor, u_FogAmount * pow(1.0 - abs(y), 6.0));
#ifdef GAMMA_2
    o_Color = vec4(sqrt(max(color, vec3(0.0))), u_Alpha);
#else
    o_Color = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), u_Alpha);
#endif
}
)";

// Drops the flags that the chosen kind or vertex lighting cannot honour, so a caller may set them
// freely. For example, Lit with Textured, Specular, Gamma2, Shadows 1 and Fog 2 gives TEXTURED,
// SPECULAR, GAMMA_2, SHADOWS 1 and FOG 2, one per line. Each entry ends in a newline because a
// preprocessor directive takes up the rest of its line.
std::string MeshVariant::Defines() const {
    std::string d;
    if (Kind == MeshKind::Unlit) d += "#define UNLIT\n";
    if (Kind == MeshKind::Reflective) d += "#define REFLECTIVE\n";
    if (Textured) d += "#define TEXTURED\n";
    // SURFACES is set only together with TEXTURED, since the vertex shader declares v_Uv under
    // TEXTURED and the SURFACES branch writes to it. Without textures the surface is tinted per
    // vertex by its layer's mean colour instead, and the fragment shader fetches nothing.
    if (Surfaces) d += Textured ? "#define SURFACES\n" : "#define SURFACE_MEANS\n";
    // The highlight needs the normal per pixel, and v_Normal does not exist in unlit or vertex-lit
    // programs. Reflective surfaces may still have one.
    if (Specular && Kind != MeshKind::Unlit && !VertexLit) d += "#define SPECULAR\n";
    if (VertexLit) d += "#define VERTEX_LIT\n";
    if (Gamma2) d += "#define GAMMA_2\n";
    // Narrower than the highlight: only the Lit kind qualifies. A Reflective surface mixes in its
    // own picture from u_ReflectionTex after lighting.
    if (SkyReflect && Kind == MeshKind::Lit && !VertexLit) d += "#define SKY_REFLECT\n";
    if (ClearCoat && Kind == MeshKind::Lit && !VertexLit) d += "#define CLEAR_COAT\n";
    // The number itself matters to the shader: 2 averages four filtered taps, any other positive
    // value takes one. At 0 the name stays undefined, which removes the shadow uniforms and the
    // varying from both stages.
    if (Shadows > 0 && Kind != MeshKind::Unlit && !VertexLit) d += "#define SHADOWS " + std::to_string(Shadows) + "\n";
    // Written even when Fog is 0, because the shader compares the value with #if and GLSL ES does
    // not accept an undefined name there. A value outside 1 to 3 matches no branch and leaves the
    // colour unfogged.
    d += "#define FOG " + std::to_string(Fog) + "\n";
    return d;
}

namespace {

// Returns a shader the caller must delete, or 0 after logging the driver's message. The name
// serves the log only.
GLuint Compile(GLenum kind, const char* name, const std::string& defines, const char* body) {
    GLuint s = glCreateShader(kind);
    // GLSL wants the version before any other code, and the defines must stand ahead of the body's
    // #if lines. GL joins the three strings as they are, with nothing between them.
    const char* parts[] = {ShaderVersionLine, defines.c_str(), body};
    // The null lengths tell GL that each string ends at its zero byte. GL copies the text, so the
    // strings need to live only until this call returns.
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the buffer from being empty when the driver reports a length of 0.
        // The vector is zero-filled, so the log then prints as an empty string.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Engine::Log::Error("The {} shader of \"{}\" does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           name, log.data());
        // A failed shader object still exists in GL and has to be deleted, as the caller receives
        // only 0.
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Both stages get the same defines, which keeps the outputs of the vertex shader matched to the
// inputs of the fragment shader. The caller owns the program returned; on failure the result is 0
// and no GL object is left behind.
GLuint BuildProgram(const char* name, const std::string& defines, const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, defines, fragment);
    // Checked only after both compiles, so one run logs the errors of both stages. Either one may
    // have succeeded alone and must then be deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it along with the program. Deleting
    // them before the link check therefore covers the failed link as well.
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

// Many of these uniforms are missing from a given variant; their location is then -1, and GL
// silently ignores a value set there. Drawing code can thus set uniforms without asking which
// variant it holds. On success the new program is left as the current one; on failure Program is 0
// and the locations keep their old values.
bool MeshProgram::Build(const MeshVariant& variant) {
    // Used in error messages only: variants of one kind share a name, so the log does not tell
    // which defines failed.
    std::string name = variant.Kind == MeshKind::Unlit ? "Unlit" : variant.Kind == MeshKind::Reflective ? "Reflective" : "Lit";
    Program = BuildProgram(name.c_str(), variant.Defines(), MeshVertexSource, MeshFragmentSource);
    if (!Program) return false;
    auto u = [this](const char* n) { return glGetUniformLocation(Program, n); };
    ViewProj = u("u_ViewProj");
    CameraPos = u("u_CameraPos");
    LightDir = u("u_LightDir");
    LightColor = u("u_LightColor");
    Ambient = u("u_Ambient");
    FogColor = u("u_FogColor");
    FogParams = u("u_FogParams");
    MainTex = u("u_MainTex");
    MainTexST = u("u_MainTexST");
    Surface = u("u_Surface");
    SurfaceSide = u("u_SurfaceSide");
    SurfaceTop = u("u_SurfaceTop");
    ReflectionTex = u("u_ReflectionTex");
    Glossiness = u("u_Glossiness");
    Reflectivity = u("u_Reflectivity");
    ShadowViewProj = u("u_ShadowViewProj");
    ShadowMap = u("u_ShadowMap");
    ShadowParams = u("u_ShadowParams");
    EnvCube = u("u_EnvCube");
    SkyReflection = u("u_SkyReflection");
    ClearCoat = u("u_ClearCoat");
    // glUniform1i writes to the current program, so this has to come before the sampler units are
    // set.
    glUseProgram(Program);
    // Samplers all start at unit 0, and GL refuses to draw when samplers of different types share
    // a unit, hence one unit each. The program remembers them, so drawing only has to bind
    // textures to units 0 to 3. Unit 0 needs a 2D array texture in SURFACES variants and a plain
    // 2D one in other textured variants.
    glUniform1i(MainTex, 0);
    glUniform1i(ReflectionTex, 1);
    glUniform1i(ShadowMap, 2);
    glUniform1i(EnvCube, 3);
    return true;
}

// When GlGeneration() gives 0 no GL call is made and the handle is merely forgotten. Clearing
// Program makes a second call harmless; the uniform locations stay stale until the next Build.
void MeshProgram::Release() {
    if (Program && GlGeneration()) glDeleteProgram(Program);
    Program = 0;
}

namespace {
// Takes the position and the model matrix at the same attribute locations as the mesh shader (0
// and 4 to 7), so buffers laid out for meshes can feed it. Normals, texture coordinates and
// colours are not read.
const char* const ShadowVertexSource = R"(
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 i_Model0;
layout(location = 5) in vec4 i_Model1;
layout(location = 6) in vec4 i_Model2;
layout(location = 7) in vec4 i_Model3;
uniform mat4 u_ViewProj;
void main() {
    gl_Position = u_ViewProj * (mat4(i_Model0, i_Model1, i_Model2, i_Model3) * vec4(a_Position, 1.0));
}
)";
// Empty on purpose: the rasteriser writes the depth by itself. Nothing is discarded by alpha, so
// whatever is drawn with this casts the shadow of its full shape.
const char* const ShadowFragmentSource = R"(
precision highp float;
void main() {}
)";
}  // namespace

// One program serves every caster, as it takes no defines. Its u_ViewProj has to be the matrix the
// mesh shader gets as u_ShadowViewProj, or the lookups there would land on the wrong texels.
bool ShadowProgram::Build() {
    Program = BuildProgram("Shadow", "", ShadowVertexSource, ShadowFragmentSource);
    if (!Program) return false;
    ViewProj = glGetUniformLocation(Program, "u_ViewProj");
    return true;
}

// Follows the same rule as MeshProgram::Release: no GL call at generation 0, and calling it twice
// does no harm.
void ShadowProgram::Release() {
    if (Program && GlGeneration()) glDeleteProgram(Program);
    Program = 0;
}

// gamma2 should match the Gamma2 of the mesh variants drawn in the same picture. Linear 0.25 is
// encoded as 0.5 by the square root but as about 0.53 by the 1/2.2 power, so fogged geometry would
// otherwise stand out against the haze of the same colour. The sky has no samplers, so the program
// need not be made current here.
bool SkyProgram::Build(bool gamma2) {
    Program = BuildProgram("Skybox/Gradient", gamma2 ? "#define GAMMA_2\n" : "", SkyVertexSource, SkyFragmentSource);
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
    Alpha = u("u_Alpha");
    CloudCover = u("u_CloudCover");
    // Read by both stages through one location. With it set, the vertex shader builds the dome
    // from gl_VertexID alone: 16 sides * 4 bands * 6 corners = 384 vertices; at 0 a draw needs
    // just 3. Vertex 100, for instance, is corner 4 of cell 16, the first cell of the second band.
    Dome = u("u_Dome");
    // Holds no camera translation, so the dome stays centred on the eye wherever the camera moves.
    RotProj = u("u_RotProj");
    // A sine, which the vertex shader passes to asin, so it must lie within -1 to 1. The four
    // bands divide the angle from there up to the zenith evenly.
    Lowest = u("u_Lowest");
    return true;
}

// Has to run while the GL context that built the program is current, since the handle means
// nothing in an unrelated one.
void SkyProgram::Release() {
    if (Program && GlGeneration()) glDeleteProgram(Program);
    Program = 0;
}

}  // namespace Torvik::Render::detail
