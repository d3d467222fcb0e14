#include "platform/render/detail/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/MeshUpload.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace Torvik::Render::detail {

using Render::CameraClear;
using Engine::Log;

namespace {

GLuint SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GLuint t = 0;
    const std::uint8_t px[4] = {r, g, b, a};
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

Vec3 Linear(const Vec4& c, bool gamma2) { return gamma2 ? Vec3(c) * Vec3(c) : glm::pow(Vec3(c), Vec3(2.2f)); }

// Depth is always cleared with the stencil that shares its buffer, though nothing uses the
// stencil: clearing depth alone makes a software renderer keep the stencil bits, a read and a
// write of every pixel instead of a plain fill (an eighth of a frame at the lowest quality).
constexpr GLbitfield DepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// Enough for the city seen from the street without growing.
constexpr std::size_t InitialInstances = 8192;

// Texels a side of each face of the environment cube: the sky is smooth, and what reflects it
// is curved or tinted, so a small cube does.
constexpr int EnvFaceSize = 64;

// The sky program's camera-to-world rotation for each cube face (+x, -x, +y, -y, +z, -z), columns
// first: the face's right, up and back, so its pixels look along the directions GL samples there.
constexpr float EnvFaces[6][9] = {
    {0, 0, -1, 0, -1, 0, -1, 0, 0}, {0, 0, 1, 0, -1, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 1, 0},   {1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, 0, 0, 0, -1, 0, 0, 0, 1},
};

}  // namespace

bool GlRenderer::Init() {
    // The programs every scene needs are built now, so a driver that cannot build them is found at once.
    if (!Program(MeshVariant{}) || !Program(MeshVariant{.Kind = MeshKind::Unlit}) || !_sky.Build(false) ||
        !_sky2.Build(true)) {
        Shutdown();
        return false;
    }
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(InstanceBuffers, _instanceBuffers);
    _instanceCapacity = InitialInstances * sizeof(InstanceData);
    for (GLuint b : _instanceBuffers) {
        glBindBuffer(GL_ARRAY_BUFFER, b);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (!_shadow.Build()) Log::Error("The shadow shader cannot be built; the sun casts no shadows.");
    // Without the effects' shaders the game still draws, only without them.
    _postReady = _post.Init();
    if (!_postReady) Log::Error("The image effects' shaders cannot be built; the picture is shown without them.");
    _white = SolidTexture(255, 255, 255, 255);
    _black = SolidTexture(0, 0, 0, 255);
    // Reflections blend across the cube's edges instead of showing its seams.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    CheckGlErrors("renderer start-up");
    return true;
}

void GlRenderer::Shutdown() {
    for (auto& [key, p] : _programs)
        if (p) p->Release();
    _programs.clear();
    _sky.Release();
    _sky2.Release();
    if (GlGeneration()) {
        if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
        if (_instanceBuffers[0]) glDeleteBuffers(InstanceBuffers, _instanceBuffers);
        if (_white) glDeleteTextures(1, &_white);
        if (_black) glDeleteTextures(1, &_black);
        if (_nearestSampler) glDeleteSamplers(1, &_nearestSampler);
    }
    _nearestSampler = 0;
    ReleaseSceneTarget();
    ReleaseShadowMap();
    ReleaseEnvironmentCube();
    _shadow.Release();
    _post.Release();
    _postReady = false;
    _emptyVao = _white = _black = 0;
    for (GLuint& b : _instanceBuffers) b = 0;
    _instanceCapacity = _instanceUsed = 0;
}

MeshProgram* GlRenderer::Program(const MeshVariant& variant) {
    auto [it, fresh] = _programs.try_emplace(variant.Key());
    if (fresh) {
        auto p = std::make_unique<MeshProgram>();
        if (p->Build(variant)) it->second = std::move(p);  // a failure stays cached as nullptr, logged once
    }
    return it->second.get();
}

void GlRenderer::Mark(double PassTimes::*slot) {
    if (!_times) return;
    glFinish();
    auto now = std::chrono::steady_clock::now();
    if (slot) _times->*slot += std::chrono::duration<double, std::milli>(now - _markTime).count();
    _markTime = now;
}

void GlRenderer::ReleaseSceneTarget() {
    if (GlGeneration()) {
        if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
        if (_sceneColor) glDeleteRenderbuffers(1, &_sceneColor);
        if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
        if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
        if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
        if (_effectColor) glDeleteTextures(1, &_effectColor);
    }
    _sceneFbo = _sceneColor = _sceneDepth = _resolveFbo = _resolveColor = _effectColor = 0;
    _sceneSamples = 0;
    _sceneSampleable = false;
    _sceneWidth = _sceneHeight = 0;
}

bool GlRenderer::MakeSceneTarget(int width, int height, int samples, bool sampleable) {
    auto storage = [&](GLuint rb, GLenum format, int n) {
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (n > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    // The colour texture is asked for unsized, with data in the window's byte order, so that a
    // driver free to choose keeps it in that order: a software renderer's fast copy needs both to match.
    auto texture = [&](GLuint& t, GLenum internal, GLenum format, GLenum type, GLenum filter) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    glGenFramebuffers(1, &_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glGenRenderbuffers(1, &_sceneDepth);
    storage(_sceneDepth, GL_DEPTH24_STENCIL8, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (sampleable && samples == 0) {
        texture(_effectColor, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _effectColor, 0);
    } else {
        glGenRenderbuffers(1, &_sceneColor);
        storage(_sceneColor, GL_RGBA8, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0 && sampleable) {
        // The effects read a single-sampled texture: the picture is resolved into it.
        glGenFramebuffers(1, &_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        texture(_effectColor, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _effectColor, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    } else if (ok && samples > 0 && (width != _screenWidth || height != _screenHeight)) {
        // A multisampled buffer cannot be scaled while it is resolved: resolve at its size first.
        glGenFramebuffers(1, &_resolveFbo);
        glGenRenderbuffers(1, &_resolveColor);
        storage(_resolveColor, GL_RGBA8, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
        ReleaseSceneTarget();
        return false;
    }
    _sceneSamples = samples;
    _sceneWidth = width;
    _sceneHeight = height;
    _sceneSampleable = sampleable;
    return true;
}

void GlRenderer::BeginScreenFrame(int width, int height, int samples, bool clear, float scale, bool effects) {
    // The buffer written three frames ago is free again.
    _instanceFrame = (_instanceFrame + 1) % InstanceBuffers;
    _instanceUsed = 0;
    bool resized = width != _screenWidth || height != _screenHeight;
    _screenWidth = width;
    _screenHeight = height;
    if (samples > 0) {
        GLint max = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max);
        samples = std::min(samples, static_cast<int>(max));
    }
    scale = std::clamp(scale, 0.25f, 1.0f);
    int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    effects = effects && _postReady;
    // The 3D always has a buffer of its own, and reaches the window through one textured pass: with
    // no depth buffer in the window and the picture in the window's byte order, a software renderer
    // copies or scales it on its fast path, and the swap can wait for the next frame's 3D.
    // Multisampled with no effect, it is resolved straight into the window instead.
    const bool sampleable = _postReady && (effects || samples == 0);
    const SceneAsk ask{sw, sh, samples, sampleable};
    if (!(_sceneAsked == ask) || resized) {
        _sceneAsked = ask;
        ReleaseSceneTarget();
        if (!MakeSceneTarget(sw, sh, samples, sampleable)) {
            if (samples > 0) Log::Warning("Anti-aliasing with {} samples is not available here; drawing without it.", samples);
            if (!MakeSceneTarget(sw, sh, 0, sampleable) && !(sampleable && MakeSceneTarget(sw, sh, 0, false))) {
                ReleaseSceneTarget();
                Log::Error("No buffer for the 3D can be made here; it is drawn into the window, without depth.");
            }
        }
    }
    if (!_sceneFbo && _beforeWindowDraw) _beforeWindowDraw();
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    if (clear) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, SceneWidth(), SceneHeight());
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | DepthClear);
    }
}

void GlRenderer::FinishScreenFrame(const PostFrame* post) {
    if (_sceneFbo && _beforeWindowDraw) _beforeWindowDraw();
    const bool scaled = _sceneWidth != _screenWidth || _sceneHeight != _screenHeight;
    if (_sceneFbo && _sceneSampleable) {
        if (_sceneSamples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _sceneWidth, _sceneHeight, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        static const PostFrame none;
        const bool whole = scaled && _screenWidth % _sceneWidth == 0 && _screenHeight % _sceneHeight == 0 &&
                           _screenWidth / _sceneWidth == _screenHeight / _sceneHeight;
        // A plain copy at full size, or a sharp scale-up, samples the nearest texel: exact, and the
        // cheapest read a software renderer has.
        const bool sharp = !(post && post->Any()) && (!scaled || (_sharpUpscale && whole));
        if (sharp) {
            if (!_nearestSampler) {
                glGenSamplers(1, &_nearestSampler);
                glSamplerParameteri(_nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glSamplerParameteri(_nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glSamplerParameteri(_nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glSamplerParameteri(_nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            }
            glBindSampler(0, _nearestSampler);
        }
        _post.Run(post ? *post : none, _effectColor, _sceneWidth, _sceneHeight, _screenWidth, _screenHeight,
                  _times ? &_times->Effects : nullptr);
        if (sharp) glBindSampler(0, 0);
    } else if (_sceneFbo) {
        GLuint source = _sceneFbo;
        if (_resolveFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
            glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _sceneWidth, _sceneHeight, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            source = _resolveFbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _screenWidth, _screenHeight, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _screenWidth, _screenHeight);
}

float GlRenderer::OpenSkyAlpha(const CameraPass& pass) const {
    // In the picture the image effects read, alpha 0 marks open sky (nothing drawn in front of
    // it): the sun shafts stream from there only. Only then: where the last pass copies the
    // picture whole (no effect, or squares no glow reaches), the window gets the sky's alpha 1.
    return !pass.Target && _sceneFbo && _sceneSampleable && _markOpenSky ? 0.0f : 1.0f;
}

void GlRenderer::ReleaseShadowMap() {
    if (GlGeneration()) {
        if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
        if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    }
    _shadowFbo = _shadowMap = 0;
    _shadowSize = 0;
}

bool GlRenderer::DrawShadowMap(const Mat4& viewProj, int size, std::vector<DrawItem>& casters, PassStats& stats) {
    if (!_shadow.Program || size <= 0) return false;
    if (size != _shadowSize) {
        ReleaseShadowMap();
        glGenTextures(1, &_shadowMap);
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Compared in the sampler (filtered or not: see DrawRuns).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Outside the map nothing is in shadow.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        glGenFramebuffers(1, &_shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("A shadow map of {} texels cannot be made here; the sun casts no shadows.", size);
            ReleaseShadowMap();
            _shadowSize = -size;  // not tried again every frame
            return false;
        }
        _shadowSize = size;
    }
    if (_shadowSize != size) return false;
    std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(a.MeshData, a.SubMesh) < std::tuple(b.MeshData, b.SubMesh);
    });
    std::size_t first = casters.empty() ? 0 : UploadInstances(casters);
    if (first == SIZE_MAX) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: open shapes (quads, signs) cast too; the slope bias keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_shadow.Program);
    glUniformMatrix4fv(_shadow.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    for (std::size_t i = 0; i < casters.size();) {
        std::size_t j = i + 1;
        while (j < casters.size() && casters[j].MeshData == casters[i].MeshData && casters[j].SubMesh == casters[i].SubMesh) ++j;
        SubMesh sub = casters[i].MeshData->GetSubMesh(casters[i].SubMesh);
        GLuint vao = PrepareMesh(*casters[i].MeshData);
        if (vao && sub.IndexCount > 0) {
            glBindVertexArray(vao);
            PointInstanceAttributes(_instanceBuffers[_instanceFrame], (first + i) * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, sub.IndexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<std::size_t>(sub.IndexStart) * 4),
                                    static_cast<GLsizei>(j - i));
            ++stats.DrawCalls;
            stats.Triangles += static_cast<long long>(sub.IndexCount / 3) * static_cast<long long>(j - i);
        }
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    Mark(&PassTimes::Opaque);  // the shadow map counts with the opaque meshes it shades
    return true;
}

bool GlRenderer::BindTarget(const CameraPass& pass) {
    if (pass.Target) return pass.Target->BindAsTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    return true;
}

void GlRenderer::SetCameraUniforms(const MeshProgram& p, const CameraPass& pass) {
    Mat4 vp = pass.Projection * pass.View;
    glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.CameraPos, 1, glm::value_ptr(pass.Eye));
    glUniform3fv(p.LightDir, 1, glm::value_ptr(pass.LightToward));
    glUniform3fv(p.LightColor, 1, glm::value_ptr(pass.LightColor));
    Vec3 ambient = Linear(pass.Env->AmbientLight, pass.Gamma2);
    glUniform3fv(p.Ambient, 1, glm::value_ptr(ambient));
    const Environment& e = *pass.Env;
    Vec3 fog = Linear(e.FogColor, pass.Gamma2);
    glUniform3fv(p.FogColor, 1, glm::value_ptr(fog));
    glUniform3f(p.FogParams, e.FogStart, e.FogEnd, e.FogDensity);
    if (p.ShadowViewProj >= 0 && pass.ShadowViewProj) {
        glUniformMatrix4fv(p.ShadowViewProj, 1, GL_FALSE, glm::value_ptr(*pass.ShadowViewProj));
        glUniform3f(p.ShadowParams, 1.0f / std::max(1, _shadowSize), pass.ShadowDistance, pass.ShadowTexelWorld * 1.5f);
    }
}

SkyLook GlRenderer::LookOf(const CameraPass& pass) {
    const Material* m = pass.Sky;
    SkyLook k;
    k.Gamma2 = pass.Gamma2;
    k.Sky = Linear(m->GetColor("_SkyColor"), pass.Gamma2);
    k.Horizon = Linear(m->GetColor("_HorizonColor"), pass.Gamma2);
    k.Ground = Linear(m->GetColor("_GroundColor"), pass.Gamma2);
    k.Exponent = m->GetFloat("_Exponent");
    k.SunToward = pass.LightToward;
    k.SunColor = pass.LightColor;
    k.Fog = Linear(pass.Env->FogColor, pass.Gamma2);
    k.FogAmount = pass.Env->Fog ? 1.0f : 0.0f;
    k.CloudCover = pass.Clouds ? std::clamp(m->GetFloat("_CloudCover"), 0.0f, 1.0f) : 0.0f;
    return k;
}

void GlRenderer::SetSkyUniforms(const SkyProgram& sky, const SkyLook& k) {
    glUniform3fv(sky.SkyColor, 1, glm::value_ptr(k.Sky));
    glUniform3fv(sky.HorizonColor, 1, glm::value_ptr(k.Horizon));
    glUniform3fv(sky.GroundColor, 1, glm::value_ptr(k.Ground));
    glUniform1f(sky.Exponent, k.Exponent);
    glUniform3fv(sky.SunDir, 1, glm::value_ptr(k.SunToward));
    glUniform3fv(sky.SunColor, 1, glm::value_ptr(k.SunColor));
    glUniform3fv(sky.FogColor, 1, glm::value_ptr(k.Fog));
    glUniform1f(sky.FogAmount, k.FogAmount);
    glUniform1f(sky.CloudCover, k.CloudCover);
}

void GlRenderer::ReleaseEnvironmentCube() {
    if (GlGeneration()) {
        if (_envFbo) glDeleteFramebuffers(1, &_envFbo);
        if (_envCube) glDeleteTextures(1, &_envCube);
    }
    _envFbo = _envCube = 0;
    _envFailed = false;
}

void GlRenderer::UpdateEnvironmentCube(const CameraPass& pass) {
    if (_envFailed) return;
    SkyLook look = LookOf(pass);
    if (_envCube && look == _envLook) return;
    if (!_envCube) {
        glGenTextures(1, &_envCube);
        glBindTexture(GL_TEXTURE_CUBE_MAP, _envCube);
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, EnvFaceSize, EnvFaceSize, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        // Mipmapped: rougher surfaces read a blurrier sky.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        glGenFramebuffers(1, &_envFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _envFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, _envCube, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("The sky's environment cube cannot be drawn here; glass and paint do not reflect it.");
            ReleaseEnvironmentCube();
            _envFailed = true;  // not tried again every frame
            return;
        }
    }
    const SkyProgram& sky = look.Gamma2 ? _sky2 : _sky;
    glBindFramebuffer(GL_FRAMEBUFFER, _envFbo);
    glViewport(0, 0, EnvFaceSize, EnvFaceSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky.Program);
    SetSkyUniforms(sky, look);
    glUniform4f(sky.ProjParams, 1.0f, 1.0f, 0.0f, 0.0f);  // a square view 90 degrees wide
    glUniform1i(sky.Ortho, 0);
    glUniform1i(sky.Dome, 0);  // each face whole: the reflections see below the horizon too
    glUniform1f(sky.Alpha, 1.0f);
    glBindVertexArray(_emptyVao);
    for (int f = 0; f < 6; ++f) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, _envCube, 0);
        glUniformMatrix3fv(sky.InvViewRot, 1, GL_FALSE, EnvFaces[f]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, _envCube);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_CULL_FACE);
    _envLook = look;
}

void GlRenderer::DrawSky(const CameraPass& pass) {
    const SkyProgram& sky = pass.Gamma2 ? _sky2 : _sky;
    glUseProgram(sky.Program);
    glm::mat3 inv = glm::inverse(glm::mat3(pass.View));
    glUniformMatrix3fv(sky.InvViewRot, 1, GL_FALSE, glm::value_ptr(inv));
    const Mat4& p = pass.Projection;
    glUniform4f(sky.ProjParams, p[0][0], p[1][1], p[2][0], p[2][1]);
    glUniform1i(sky.Ortho, pass.Orthographic ? 1 : 0);
    SetSkyUniforms(sky, LookOf(pass));
    glUniform1f(sky.Alpha, OpenSkyAlpha(pass));
    const bool dome = !pass.Orthographic;
    glUniform1i(sky.Dome, dome ? 1 : 0);
    if (dome) {
        Mat4 rotProj = pass.Projection * Mat4(glm::mat3(pass.View));
        glUniformMatrix4fv(sky.RotProj, 1, GL_FALSE, glm::value_ptr(rotProj));
        glUniform1f(sky.Lowest, SkyDomeLowest);
    }
    // At the far plane behind what is drawn: only the uncovered pixels run the sky.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, dome ? SkyDomeVertices : 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

Vec4 GlRenderer::SkyBelowDome(const CameraPass& pass) const {
    // As the sky's shader works it out there: ground colour, the horizon's haze, no sun, no clouds.
    const SkyLook k = LookOf(pass);
    const float y = SkyDomeLowest;
    Vec3 c = glm::mix(k.Horizon, k.Ground, std::sqrt(std::min(-y * 6.0f, 1.0f)));
    c = glm::max(glm::mix(c, k.Fog, k.FogAmount * std::pow(1.0f - std::abs(y), 6.0f)), Vec3(0.0f));
    Vec3 encoded = pass.Gamma2 ? glm::sqrt(c) : glm::pow(c, Vec3(1.0f / 2.2f));
    return Vec4(encoded, OpenSkyAlpha(pass));
}

std::size_t GlRenderer::UploadInstances(const std::vector<DrawItem>& items) {
    std::size_t bytes = items.size() * sizeof(InstanceData);
    GLuint buffer = _instanceBuffers[_instanceFrame];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (_instanceUsed + bytes > _instanceCapacity) {
        // Rare: grow every buffer. Fresh storage for this one; draws already made keep the old.
        _instanceCapacity = std::max(_instanceCapacity * 2, bytes * 2);
        for (GLuint b : _instanceBuffers) {
            glBindBuffer(GL_ARRAY_BUFFER, b);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        _instanceUsed = 0;
    }
    std::size_t offset = _instanceUsed;
    // Unsynchronised: this range has not been read by any draw since the buffer came round again.
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (!mapped) {
        Log::Error("The instance buffer cannot be written; this camera draws nothing.");
        return SIZE_MAX;
    }
    auto* out = static_cast<InstanceData*>(mapped);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::memcpy(out[i].Model, glm::value_ptr(*items[i].Model), sizeof(float) * 16);
        Vec4 c = items[i].Mat->Color();
        std::memcpy(out[i].Color, glm::value_ptr(c), sizeof(float) * 4);
    }
    glUnmapBuffer(GL_ARRAY_BUFFER);
    _instanceUsed = offset + bytes;
    return offset / sizeof(InstanceData);
}

PassStats GlRenderer::Draw(const CameraPass& pass, std::vector<DrawItem>& items) {
    PassStats stats;
    Mark(&PassTimes::Scene);
    if (pass.SkyReflections && pass.Sky && pass.Env) UpdateEnvironmentCube(pass);
    if (!BindTarget(pass)) return stats;
    ++_passSerial;
    glViewport(pass.X, pass.Y, pass.Width, pass.Height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.X, pass.Y, pass.Width, pass.Height);
    glDepthMask(GL_TRUE);
    bool sky = pass.Clear == CameraClear::Skybox && pass.Sky;
    switch (pass.Clear) {
        case CameraClear::Skybox:
            if (sky && !pass.Orthographic) {
                // The sky's dome, drawn after the opaque meshes, fills what they leave of it; below it
                // the view takes the sky's colour at the dome's edge.
                Vec4 below = SkyBelowDome(pass);
                glClearColor(below.x, below.y, below.z, below.w);
                glClear(GL_COLOR_BUFFER_BIT | DepthClear);
            } else {
                // No colour clear: the sky, drawn after the opaque meshes, fills every pixel they leave.
                glClear(sky ? DepthClear : GL_COLOR_BUFFER_BIT | DepthClear);
            }
            break;
        case CameraClear::SolidColor:
            glClearColor(pass.Background.x, pass.Background.y, pass.Background.z,
                         OpenSkyAlpha(pass) < 1.0f ? 0.0f : pass.Background.w);
            glClear(GL_COLOR_BUFFER_BIT | DepthClear);
            break;
        case CameraClear::DepthOnly: glClear(DepthClear); break;
        case CameraClear::Nothing: break;
    }

    // Opaque first: grouped into batches, each batch and the batches themselves front to
    // back, so the nearest surfaces fill the depth buffer first and hide what is behind
    // them before it is shaded. Then transparent, far to near.
    auto firstTransparent = std::stable_partition(items.begin(), items.end(),
                                                  [](const DrawItem& d) { return !d.Mat->Transparent(); });
    std::sort(items.begin(), firstTransparent, [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(a.MeshData, a.SubMesh, a.SpanStart, a.SpanCount, a.Hash, a.Distance) <
               std::tuple(b.MeshData, b.SubMesh, b.SpanStart, b.SpanCount, b.Hash, b.Distance);
    });
    std::stable_sort(firstTransparent, items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });
    std::size_t opaqueCount = static_cast<std::size_t>(firstTransparent - items.begin());
    _runs.clear();
    for (std::size_t i = 0; i < opaqueCount;) {
        std::size_t j = i + 1;
        while (j < opaqueCount && items[j].SameIndices(items[i]) &&
               items[j].Hash == items[i].Hash && items[j].Mat->SameBatchState(*items[i].Mat))
            ++j;
        _runs.push_back({i, j});
        i = j;
    }
    std::stable_sort(_runs.begin(), _runs.end(),
                     [&](const Run& a, const Run& b) { return items[a.Begin].Distance < items[b.Begin].Distance; });
    _ordered.clear();
    for (const Run& r : _runs) _ordered.insert(_ordered.end(), items.begin() + r.Begin, items.begin() + r.End);
    _ordered.insert(_ordered.end(), firstTransparent, items.end());

    std::size_t firstInstance = 0;
    if (!_ordered.empty()) {
        firstInstance = UploadInstances(_ordered);
        if (firstInstance == SIZE_MAX) return stats;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles run clockwise seen from outside (the world is left-handed), and so they
    // appear in the window; a mirrored view turns them round.
    glFrontFace(pass.InvertCulling ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);

    bool blending = false;
    DrawRuns(pass, _ordered, firstInstance, 0, opaqueCount, stats, blending);
    Mark(&PassTimes::Opaque);
    if (sky) {
        DrawSky(pass);
        Mark(&PassTimes::Sky);
    }
    if (opaqueCount < _ordered.size()) {
        DrawRuns(pass, _ordered, firstInstance, opaqueCount, _ordered.size(), stats, blending);
        Mark(&PassTimes::Transparent);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    return stats;
}

void GlRenderer::DrawRuns(const CameraPass& pass, const std::vector<DrawItem>& items, std::size_t firstInstance,
                          std::size_t from, std::size_t to, PassStats& stats, bool& blending) {
    const int fog = !pass.Env->Fog ? 0 : pass.Env->Mode == FogMode::Linear ? 1 : pass.Env->Mode == FogMode::Exponential ? 2 : 3;
    const int shadows = pass.ShadowViewProj && _shadowMap ? (pass.ShadowFilter >= 2 ? 2 : 1) : 0;
    if (shadows) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, _shadowMap);
        // A filtered lookup blends four comparisons: soft edges, but far dearer in a software renderer.
        GLint filter = pass.ShadowFilter > 0 ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glActiveTexture(GL_TEXTURE0);
    }
    const bool skyReflections = pass.SkyReflections && !pass.VertexLit;
    if (skyReflections && _envCube) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_CUBE_MAP, _envCube);
        glActiveTexture(GL_TEXTURE0);
    }
    const MeshProgram* current = nullptr;
    std::size_t i = from;
    while (i < to) {
        const DrawItem& first = items[i];
        std::size_t j = i + 1;
        while (j < to && items[j].SameIndices(first) &&
               items[j].Hash == first.Hash && items[j].Mat->SameBatchState(*first.Mat))
            ++j;
        const Material& m = *first.Mat;
        Shader::Kind kind = m.GetShader().GetKind();
        SubMesh sub = first.Indices();
        GLuint vao = kind != Shader::Kind::SkyGradient ? PrepareMesh(*first.MeshData) : 0;  // a sky material draws only as the sky
        if (!vao || sub.IndexCount <= 0) {
            i = j;
            continue;
        }
        // Never sample the texture being drawn into (a mirror seen in its own reflection).
        const Texture* main = m.GetTexture("_MainTex");
        const bool surfaces = main && main->IsArray();
        const bool sampled = !surfaces || GraphicsQuality::Current().SurfaceTextures;
        GLuint mainName = main && main != pass.Target && sampled ? main->PrepareForSampling() : 0;
        GLuint reflName = 0;
        if (kind == Shader::Kind::Reflective) {
            const Texture* refl = m.GetTexture("_ReflectionTex");
            reflName = refl && refl != pass.Target ? refl->PrepareForSampling() : 0;
        }
        float gloss = m.GetFloat("_Glossiness");
        MeshVariant v;
        // Without its reflection a reflective surface is a lit one.
        v.Kind = kind == Shader::Kind::Unlit ? MeshKind::Unlit : reflName ? MeshKind::Reflective : MeshKind::Lit;
        v.Textured = mainName != 0;
        v.Surfaces = surfaces;
        v.VertexLit = v.Kind != MeshKind::Unlit && pass.VertexLit;
        v.Specular = v.Kind != MeshKind::Unlit && !v.VertexLit && pass.Specular && gloss > 0.0f;
        v.Gamma2 = pass.Gamma2;
        v.Fog = fog;
        v.Shadows = v.Kind != MeshKind::Unlit && !v.VertexLit ? shadows : 0;
        const bool coated = skyReflections && v.Kind == MeshKind::Lit;
        const float skyReflection = coated ? m.GetFloat("_SkyReflection") : 0.0f;
        const float clearCoat = coated ? m.GetFloat("_ClearCoat") : 0.0f;
        v.SkyReflect = skyReflection > 0.0f && _envCube;
        v.ClearCoat = clearCoat > 0.0f;
        MeshProgram* prog = Program(v);
        if (!prog) {
            i = j;
            continue;
        }
        if (prog != current) {
            glUseProgram(prog->Program);
            current = prog;
            if (prog->PreparedPass != _passSerial) {
                SetCameraUniforms(*prog, pass);
                prog->PreparedPass = _passSerial;
            }
        }
        if (v.Textured) {
            glUniform4fv(prog->MainTexST, 1, glm::value_ptr(m.GetColor("_MainTex_ST")));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(v.Surfaces ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, mainName);
            if (v.Surfaces) glUniform4fv(prog->Surface, 1, glm::value_ptr(m.GetColor("_Surface")));
        }
        if (v.Surfaces && !v.Textured) {
            const auto& array = static_cast<const Texture2DArray&>(*main);
            Vec4 s = m.GetColor("_Surface");
            glUniform3fv(prog->SurfaceSide, 1, glm::value_ptr(Vec3(array.Mean(static_cast<int>(s.x)))));
            glUniform3fv(prog->SurfaceTop, 1, glm::value_ptr(Vec3(array.Mean(static_cast<int>(s.y)))));
        }
        if (prog->Glossiness >= 0) glUniform1f(prog->Glossiness, gloss);
        if (v.SkyReflect) glUniform1f(prog->SkyReflection, skyReflection);
        if (v.ClearCoat) glUniform1f(prog->ClearCoat, clearCoat);
        if (v.Kind == MeshKind::Reflective) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, reflName);
            glUniform1f(prog->Reflectivity, m.GetFloat("_Reflectivity"));
            glActiveTexture(GL_TEXTURE0);
        }
        bool wantBlend = m.Transparent();
        if (wantBlend != blending) {
            if (wantBlend) {
                glEnable(GL_BLEND);
                // Alpha adds up as coverage, so what is seen through glass is still marked covered.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            blending = wantBlend;
        }
        glBindVertexArray(vao);
        PointInstanceAttributes(_instanceBuffers[_instanceFrame], (firstInstance + i) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, sub.IndexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(sub.IndexStart) * 4),
                                static_cast<GLsizei>(j - i));
        ++stats.DrawCalls;
        stats.Instances += static_cast<int>(j - i);
        stats.Triangles += static_cast<long long>(sub.IndexCount / 3) * static_cast<long long>(j - i);
        i = j;
    }
}

std::vector<std::uint8_t> GlRenderer::ReadScreen(int width, int height) const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace Torvik::Render::detail
