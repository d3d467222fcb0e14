#include "platform/render/detail/GlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/MeshUpload.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace Torvik::Render::detail {

using Engine::CameraClear;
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

Vec3 Linear(const Vec4& c) { return glm::pow(Vec3(c), Vec3(2.2f)); }

int KindOrder(const Material& m) { return static_cast<int>(m.GetShader().GetKind()); }

}  // namespace

bool GlRenderer::Init() {
    if (!_lit.Build("Lit", "") || !_unlit.Build("Unlit", "#define UNLIT\n") ||
        !_reflective.Build("Reflective", "#define REFLECTIVE\n") || !_sky.Build()) {
        Shutdown();
        return false;
    }
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);
    _white = SolidTexture(255, 255, 255, 255);
    _black = SolidTexture(0, 0, 0, 255);
    CheckGlErrors("renderer start-up");
    return true;
}

void GlRenderer::Shutdown() {
    _lit.Release();
    _unlit.Release();
    _reflective.Release();
    _sky.Release();
    if (GlGeneration()) {
        if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
        if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
        if (_white) glDeleteTextures(1, &_white);
        if (_black) glDeleteTextures(1, &_black);
        if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
        if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
        if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
    }
    _emptyVao = _instanceBuffer = _white = _black = _msaaFbo = _msaaColor = _msaaDepth = 0;
    _instanceCapacity = 0;
    _msaaSamples = 0;
}

void GlRenderer::BeginScreenFrame(int width, int height, int samples, bool clear) {
    _screenWidth = width;
    _screenHeight = height;
    if (samples > 0) {
        GLint max = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max);
        samples = std::min(samples, static_cast<int>(max));
    }
    if (samples != _msaaSamples || (samples > 0 && (width != _msaaWidth || height != _msaaHeight))) {
        if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
        if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
        if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
        _msaaFbo = _msaaColor = _msaaDepth = 0;
        _msaaSamples = 0;
        if (samples > 0) {
            glGenFramebuffers(1, &_msaaFbo);
            glGenRenderbuffers(1, &_msaaColor);
            glGenRenderbuffers(1, &_msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                _msaaSamples = samples;
                _msaaWidth = width;
                _msaaHeight = height;
            } else {
                Log::Warning("Anti-aliasing with {} samples is not available here; drawing without it.", samples);
                glDeleteFramebuffers(1, &_msaaFbo);
                glDeleteRenderbuffers(1, &_msaaColor);
                glDeleteRenderbuffers(1, &_msaaDepth);
                _msaaFbo = _msaaColor = _msaaDepth = 0;
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaSamples ? _msaaFbo : 0);
    if (clear) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::FinishScreenFrame() {
    if (_msaaSamples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _msaaWidth, _msaaHeight, 0, 0, _msaaWidth, _msaaHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _screenWidth, _screenHeight);
}

bool GlRenderer::BindTarget(const CameraPass& pass) {
    if (pass.Target) return pass.Target->BindAsTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, _msaaSamples ? _msaaFbo : 0);
    return true;
}

const MeshProgram* GlRenderer::ProgramFor(const Material& m) const {
    switch (m.GetShader().GetKind()) {
        case Shader::Kind::Unlit: return &_unlit;
        case Shader::Kind::Reflective: return &_reflective;
        case Shader::Kind::Lit: return &_lit;
        case Shader::Kind::SkyGradient: return nullptr;  // only drawn as a sky
    }
    return nullptr;
}

void GlRenderer::SetCameraUniforms(const MeshProgram& p, const CameraPass& pass) {
    Mat4 vp = pass.Projection * pass.View;
    glUniformMatrix4fv(p.ViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.CameraPos, 1, glm::value_ptr(pass.Eye));
    glUniform3fv(p.LightDir, 1, glm::value_ptr(pass.LightToward));
    glUniform3fv(p.LightColor, 1, glm::value_ptr(pass.LightColor));
    Vec3 ambient = Linear(pass.Env->AmbientLight);
    glUniform3fv(p.Ambient, 1, glm::value_ptr(ambient));
    glUniform1i(p.VertexLit, pass.VertexLit ? 1 : 0);
    const Environment& e = *pass.Env;
    int mode = !e.Fog ? 0 : e.Mode == FogMode::Linear ? 1 : e.Mode == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.FogMode, mode);
    Vec3 fog = Linear(e.FogColor);
    glUniform3fv(p.FogColor, 1, glm::value_ptr(fog));
    glUniform3f(p.FogParams, e.FogStart, e.FogEnd, e.FogDensity);
}

void GlRenderer::DrawSky(const CameraPass& pass) {
    const Material* m = pass.Sky;
    glUseProgram(_sky.Program);
    glm::mat3 inv = glm::inverse(glm::mat3(pass.View));
    glUniformMatrix3fv(_sky.InvViewRot, 1, GL_FALSE, glm::value_ptr(inv));
    const Mat4& p = pass.Projection;
    glUniform4f(_sky.ProjParams, p[0][0], p[1][1], p[2][0], p[2][1]);
    glUniform1i(_sky.Ortho, pass.Orthographic ? 1 : 0);
    glUniform3fv(_sky.SkyColor, 1, glm::value_ptr(Vec3(m->GetColor("_SkyColor"))));
    glUniform3fv(_sky.HorizonColor, 1, glm::value_ptr(Vec3(m->GetColor("_HorizonColor"))));
    glUniform3fv(_sky.GroundColor, 1, glm::value_ptr(Vec3(m->GetColor("_GroundColor"))));
    glUniform1f(_sky.Exponent, m->GetFloat("_Exponent"));
    glUniform3fv(_sky.SunDir, 1, glm::value_ptr(pass.LightToward));
    glUniform3fv(_sky.SunColor, 1, glm::value_ptr(pass.LightColor));
    Vec3 fog = Linear(pass.Env->FogColor);
    glUniform3fv(_sky.FogColor, 1, glm::value_ptr(fog));
    glUniform1f(_sky.FogAmount, pass.Env->Fog ? 0.7f : 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

PassStats GlRenderer::Draw(const CameraPass& pass, std::vector<DrawItem>& items) {
    PassStats stats;
    if (!BindTarget(pass)) return stats;
    glViewport(pass.X, pass.Y, pass.Width, pass.Height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.X, pass.Y, pass.Width, pass.Height);
    glDepthMask(GL_TRUE);
    switch (pass.Clear) {
        case CameraClear::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(pass);
            break;
        case CameraClear::SolidColor:
            glClearColor(pass.Background.x, pass.Background.y, pass.Background.z, pass.Background.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }

    // Opaque first, grouped into batches; then transparent, far to near.
    auto firstTransparent = std::stable_partition(items.begin(), items.end(),
                                                  [](const DrawItem& d) { return !d.Mat->Transparent(); });
    std::sort(items.begin(), firstTransparent, [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(KindOrder(*a.Mat), a.MeshData, a.SubMesh, a.Hash) <
               std::tuple(KindOrder(*b.Mat), b.MeshData, b.SubMesh, b.Hash);
    });
    std::stable_sort(firstTransparent, items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });

    _instances.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        std::memcpy(_instances[i].Model, glm::value_ptr(*items[i].Model), sizeof(float) * 16);
        Vec4 c = items[i].Mat->Color();
        std::memcpy(_instances[i].Color, glm::value_ptr(c), sizeof(float) * 4);
    }
    if (!items.empty()) {
        std::size_t bytes = items.size() * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 3 / 2);
        // Orphan the old storage so this upload need not wait for draws still reading it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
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

    const MeshProgram* current = nullptr;
    const MeshProgram* prepared[3] = {nullptr, nullptr, nullptr};
    bool blending = false;
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        size_t j = i + 1;
        while (j < items.size() && items[j].MeshData == first.MeshData && items[j].SubMesh == first.SubMesh &&
               items[j].Hash == first.Hash && items[j].Mat->SameBatchState(*first.Mat))
            ++j;
        const Material& m = *first.Mat;
        const MeshProgram* prog = ProgramFor(m);
        GLuint vao = prog ? PrepareMesh(*first.MeshData) : 0;
        SubMesh sub = first.MeshData->GetSubMesh(first.SubMesh);
        if (prog && vao && sub.IndexCount > 0) {
            if (prog != current) {
                glUseProgram(prog->Program);
                current = prog;
                bool ready = false;
                for (auto* p : prepared) ready = ready || p == prog;
                if (!ready) {
                    SetCameraUniforms(*prog, pass);
                    for (auto*& p : prepared)
                        if (!p) {
                            p = prog;
                            break;
                        }
                }
            }
            glUniform4fv(prog->MainTexST, 1, glm::value_ptr(m.GetColor("_MainTex_ST")));
            glUniform1f(prog->Glossiness, m.GetFloat("_Glossiness"));
            const Texture* main = m.GetTexture("_MainTex");
            GLuint mainName = main && main != pass.Target ? main->PrepareForSampling() : 0;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, mainName ? mainName : _white);
            if (prog == &_reflective) {
                // Never sample the texture being drawn into (a mirror seen in its own reflection).
                const Texture* refl = m.GetTexture("_ReflectionTex");
                GLuint reflName = refl && refl != pass.Target ? refl->PrepareForSampling() : 0;
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, reflName ? reflName : _black);
                glUniform1f(prog->Reflectivity, reflName ? m.GetFloat("_Reflectivity") : 0.0f);
                glActiveTexture(GL_TEXTURE0);
            }
            bool wantBlend = m.Transparent();
            if (wantBlend != blending) {
                if (wantBlend) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
                blending = wantBlend;
            }
            glBindVertexArray(vao);
            PointInstanceAttributes(_instanceBuffer, i * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, sub.IndexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<std::size_t>(sub.IndexStart) * 4),
                                    static_cast<GLsizei>(j - i));
            ++stats.DrawCalls;
            stats.Instances += static_cast<int>(j - i);
        }
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    return stats;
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
