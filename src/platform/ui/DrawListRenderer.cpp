/*
 * Turns a frame of ImGui draw data into a short list of GL draw calls and issues them. Render
 * saves the GL state, has PlanFrame sort triangles into batches, lets Upload refresh the buffers,
 * then walks the planned draws and restores the state. Planning touches no GL, while everything
 * else depends on Ensure having made the programs and buffers for the current context generation.
 * The plan's indices and the uploaded vertices must number the vertices alike, with all lists laid
 * end to end.
 */
#include "platform/ui/DrawListRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/Shaders.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace Torvik::UI {

namespace {

namespace gl = Render::detail;

// Both programs share this source and differ by the TEXTURED define. The attribute locations 0, 1
// and 2 must match the pointers set in Ensure.
const char* const VertexSource = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Projection;
out vec4 v_Color;
#ifdef TEXTURED
layout(location = 1) in vec2 a_Uv;
out vec2 v_Uv;
#endif
void main() {
#ifdef TEXTURED
    v_Uv = a_Uv;
#endif
    v_Color = a_Color;
    gl_Position = u_Projection * vec4(a_Position, 0.0, 1.0);
}
)";

const char* const FragmentSource = R"(
precision mediump float;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
#ifdef TEXTURED
uniform sampler2D u_Texture;
in vec2 v_Uv;
#endif
void main() {
#ifdef TEXTURED
    o_Color = v_Color * texture(u_Texture, v_Uv);
#else
    o_Color = v_Color;
#endif
}
)";

}  // namespace

namespace {

// Starts inside out, so the first Add sets all four sides and a box with nothing added meets no
// ordinary box.
struct Box {
    float X0 = FLT_MAX, Y0 = FLT_MAX, X1 = -FLT_MAX, Y1 = -FLT_MAX;
    void Add(const ImVec2& p) {
        X0 = std::min(X0, p.x), Y0 = std::min(Y0, p.y), X1 = std::max(X1, p.x), Y1 = std::max(Y1, p.y);
    }
    void Add(const Box& b) {
        X0 = std::min(X0, b.X0), Y0 = std::min(Y0, b.Y0), X1 = std::max(X1, b.X1), Y1 = std::max(Y1, b.Y1);
    }
    // Touching counts: a pixel on the shared edge may belong to either.
    bool Meets(const Box& b) const { return X0 <= b.X1 && b.X0 <= X1 && Y0 <= b.Y1 && b.Y0 <= Y1; }
};

// A run of consecutive triangles of one kind from one command. Source points into ImGui's own
// index buffer, so a piece is usable only while the draw data lives; emit copies the indices out
// before PlanFrame returns.
struct Piece {
    unsigned FirstIndex, Count;  // the command's own indices, rebased on `Base`
    unsigned Base;
    const ImDrawIdx* Source;
    Box Bounds;
};

// Pieces that go out in one draw call, and so must share program, texture and clip rect. Pieces
// are kept in the order they were placed, which is also their drawing order within the batch.
struct Batch {
    DrawListRenderer::RunKind Kind;
    ImTextureID Texture;
    ImVec4 Clip;
    Box Bounds;
    std::vector<unsigned> Pieces;
    bool Overlaps(const Box& b, const std::vector<Piece>& pieces) const {
        // The union is a quick rejection, but it also spans the gaps between pieces. With pieces
        // at x 0–10 and 90–100, a box at 40–50 meets the union yet neither piece, so the pieces
        // decide.
        if (!Bounds.Meets(b)) return false;
        return std::any_of(Pieces.begin(), Pieces.end(), [&](unsigned p) { return pieces[p].Bounds.Meets(b); });
    }
};

// Compares exactly, since a batch is drawn under one scissor rectangle and even a slightly
// different clip needs its own.
bool SameClip(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void DrawListRenderer::PlanFrame(const ImDrawData& data, ImTextureID plainTexture, ImVec2 plainUv, Plan& out) {
    // Clearing keeps the capacity, so a plan reused from frame to frame seldom allocates.
    out.Indices.clear();
    out.Draws.clear();
    std::vector<Piece> pieces;
    std::vector<Batch> batches;
    size_t open = 0;  // batches before this one are closed by a callback

    // Writes out the batches made since the last callback, each as one contiguous index range,
    // then closes them. Moving `open` forward stops later pieces from joining a batch that must be
    // drawn before the callback.
    auto emit = [&]() {
        for (size_t b = open; b < batches.size(); ++b) {
            const Batch& batch = batches[b];
            Draw d;
            d.Kind = batch.Kind;
            d.Texture = batch.Texture;
            d.Clip = batch.Clip;
            d.First = static_cast<unsigned>(out.Indices.size());
            for (unsigned p : batch.Pieces) {
                const Piece& piece = pieces[p];
                // Makes indices absolute: with Base 100, a source index of 5 becomes 105.
                for (unsigned i = 0; i < piece.Count; ++i)
                    out.Indices.push_back(piece.Base + piece.Source[piece.FirstIndex + i]);
            }
            d.Count = static_cast<unsigned>(out.Indices.size()) - d.First;
            out.Draws.push_back(d);
        }
        open = batches.size();
    };
    // Files the newest piece. Take panel A, text A on it, a distant panel B, and text B on that.
    // Panel B meets nothing and joins panel A's batch; text B then meets that batch, so it may go
    // no earlier, and joins text A's batch right after it. Four runs become two draws, given equal
    // clips and textures.
    auto place = [&](RunKind kind, ImTextureID texture, const ImVec4& clip) {
        const unsigned index = static_cast<unsigned>(pieces.size() - 1);
        const Box& bounds = pieces.back().Bounds;
        size_t lowest = open;  // it must come after the last batch it meets
        // Searches backwards because the latest batch met sets the limit. The piece may join that
        // very batch, as it is appended after the pieces it overlaps there.
        for (size_t b = batches.size(); b-- > open;)
            if (batches[b].Overlaps(bounds, pieces)) {
                lowest = b;
                break;
            }
        for (size_t b = lowest; b < batches.size(); ++b) {
            Batch& batch = batches[b];
            if (batch.Kind == kind && batch.Texture == texture && SameClip(batch.Clip, clip)) {
                batch.Pieces.push_back(index);
                batch.Bounds.Add(bounds);
                return;
            }
        }
        batches.push_back({kind, texture, clip, bounds, {index}});
    };

    // Counts the vertices of the lists already passed. Upload joins the lists in the same order,
    // which is what makes these bases valid.
    unsigned baseVertex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& c : list.CmdBuffer) {
            // A callback splits the frame: what came before it is emitted first. A reset request
            // only closes the batches and adds no draw of its own.
            if (c.UserCallback) {
                emit();
                if (c.UserCallback != ImDrawCallback_ResetRenderState) {
                    Draw d;
                    d.CallbackList = &list;
                    d.Callback = &c;
                    out.Draws.push_back(d);
                }
                continue;
            }
            if (c.ElemCount < 3) continue;
            const ImDrawIdx* idx = list.IdxBuffer.Data;
            const ImDrawVert* vtx = list.VtxBuffer.Data + c.VtxOffset;
            const unsigned base = baseVertex + c.VtxOffset;
            const bool plainTextured = c.TextureId == plainTexture;
            RunKind current = RunKind::Textured;
            bool started = false;
            // Steps by whole triangles; a remainder of one or two indices is ignored.
            for (unsigned i = c.IdxOffset; i + 3 <= c.IdxOffset + c.ElemCount; i += 3) {
                bool plain = plainTextured;
                Box box;
                for (unsigned k = 0; k < 3; ++k) {
                    const ImDrawVert& v = vtx[idx[i + k]];
                    // The match is exact, and one corner off the white pixel makes the whole
                    // triangle Textured.
                    plain = plain && v.uv.x == plainUv.x && v.uv.y == plainUv.y;
                    box.Add(v.pos);
                }
                const RunKind kind = plain ? RunKind::Plain : RunKind::Textured;
                // A quad's two triangles share an edge and become one piece of 6 indices. A
                // triangle that lies apart starts a new piece even when its kind is the same,
                // which keeps bounds tight and leaves more room for batching.
                if (started && kind == current && pieces.back().Bounds.Meets(box)) {
                    pieces.back().Count += 3;
                    pieces.back().Bounds.Add(box);
                    continue;
                }
                // The finished run must be placed before the next piece is pushed, because place
                // reads pieces.back(). Plain runs carry a null texture, which Render does not
                // bind.
                if (started) place(current, current == RunKind::Textured ? c.TextureId : nullptr, c.ClipRect);
                pieces.push_back({i, 3, base, idx, box});
                current = kind;
                started = true;
            }
            // Places the command's last run. Runs end with their command, since the next one may
            // have another clip or texture.
            if (started) place(current, current == RunKind::Textured ? c.TextureId : nullptr, c.ClipRect);
        }
        baseVertex += static_cast<unsigned>(list.VtxBuffer.Size);
    }
    emit();
}

DrawListRenderer::~DrawListRenderer() { Release(); }

void DrawListRenderer::Release() {
    // Names of a context that is gone went with it.
    if (_generation && _generation == gl::GlGeneration()) {
        if (_textured.Name) glDeleteProgram(_textured.Name);
        if (_plain.Name) glDeleteProgram(_plain.Name);
        if (_vao) glDeleteVertexArrays(1, &_vao);
        if (_vbo) glDeleteBuffers(1, &_vbo);
        if (_ebo) glDeleteBuffers(1, &_ebo);
    }
    _textured = {};
    _plain = {};
    _vao = _vbo = _ebo = 0;
    _vboBytes = _eboBytes = 0;
    _generation = 0;
    // With the copies emptied, the next Upload sees a difference and fills the new buffers. Kept
    // copies could match the frame and leave those buffers without data.
    _vertices.clear();
    _indices.clear();
}

bool DrawListRenderer::Ensure() {
    // The generation tells whether the stored names belong to the current context. When it has
    // changed, everything is dropped and built again.
    if (_generation && _generation == gl::GlGeneration()) return true;
    Release();
    if (_failed || !gl::GlGeneration()) return false;
    auto build = [](Program& p, const char* name, const char* defines) {
        p.Name = gl::BuildProgram(name, defines, VertexSource, FragmentSource);
        if (!p.Name) return false;
        p.Projection = glGetUniformLocation(p.Name, "u_Projection");
        // The plain program has no u_Texture, so its location is -1, which Render checks before
        // setting it.
        p.Texture = glGetUniformLocation(p.Name, "u_Texture");
        return true;
    };
    if (!build(_textured, "UI", "#define TEXTURED\n") || !build(_plain, "UI plain", "")) {
        _failed = true;  // logged by the build; the UI is not shown rather than retried every frame
        Release();
        return false;
    }
    _generation = gl::GlGeneration();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);  // part of the vertex array's state
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    return true;
}

// Needs the plan for this frame and _vao bound, because the index buffer is reached through the
// vertex array.
void DrawListRenderer::Upload(const ImDrawData& data) {
    size_t vertexCount = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) vertexCount += static_cast<size_t>(data.CmdLists[n]->VtxBuffer.Size);
    // Comparing the counts first keeps each memcmp below within _vertices.
    bool sameVertices = vertexCount == _vertices.size();
    for (size_t n = 0, v = 0; sameVertices && n < static_cast<size_t>(data.CmdListsCount); ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        sameVertices = std::memcmp(_vertices.data() + v, list.VtxBuffer.Data, list.VtxBuffer.size_in_bytes()) == 0;
        v += static_cast<size_t>(list.VtxBuffer.Size);
    }
    const bool sameIndices = _plan.Indices == _indices;
    if (sameVertices && sameIndices) return;
    // The vertex array keeps the index buffer bound; the array buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (!sameVertices) {
        _vertices.clear();
        for (int n = 0; n < data.CmdListsCount; ++n)
            _vertices.insert(_vertices.end(), data.CmdLists[n]->VtxBuffer.begin(), data.CmdLists[n]->VtxBuffer.end());
        const size_t bytes = _vertices.size() * sizeof(ImDrawVert);
        if (bytes > _vboBytes) {
            // Allocates for the vector's capacity, not its size, so slow growth does not remake
            // the buffer each time. If 1200 vertices sit in a capacity of 1500, a later frame of
            // 1400 fits. The index buffer grows the same way.
            _vboBytes = _vertices.capacity() * sizeof(ImDrawVert);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    }
    if (!sameIndices) {
        _indices = _plan.Indices;
        const size_t bytes = _indices.size() * sizeof(unsigned);
        if (bytes > _eboBytes) {
            _eboBytes = _indices.capacity() * sizeof(unsigned);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_eboBytes), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _indices.data());
    }
    ++_uploads;
}

bool DrawListRenderer::Render(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // Nothing to draw counts as success; false is kept for programs that are unavailable.
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) return true;
    if (!Ensure()) return false;

    // Put back afterwards what the renderer may rely on.
    GLint lastProgram = 0, lastTexture = 0, lastActive = 0, lastArray = 0, lastVao = 0;
    GLint lastViewport[4], lastScissor[4];
    glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
    // The active unit is read before switching to unit 0, since the texture and sampler queries
    // that follow answer for whichever unit is active.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &lastActive);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastArray);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    glGetIntegerv(GL_SCISSOR_BOX, lastScissor);
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST),
                    stencil = glIsEnabled(GL_STENCIL_TEST), scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint lastSampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &lastSampler);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses GL_ONE so coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // A bound sampler object would override the textures' own filtering and wrapping.
    glBindSampler(0, 0);

    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, with y flipped. For a 1920×1080 display at the origin, (0, 0) maps to (-1, 1)
    // and (1920, 1080) to (1, -1).
    const float projection[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    // Uniforms belong to a program, so both need the projection.
    for (Program* p : {&_textured, &_plain}) {
        glUseProgram(p->Name);
        glUniformMatrix4fv(p->Projection, 1, GL_FALSE, projection);
        if (p->Texture >= 0) glUniform1i(p->Texture, 0);
    }
    glBindVertexArray(_vao);
    // Without an ImGui context there is no atlas to ask; the uv (-1, -1) matches no corner with
    // ordinary 0 to 1 coordinates, so such triangles are planned as Textured.
    const bool ready = ImGui::GetCurrentContext() != nullptr;
    PlanFrame(data, ready ? ImGui::GetIO().Fonts->TexID : nullptr,
              ready ? ImGui::GetIO().Fonts->TexUvWhitePixel : ImVec2(-1.0f, -1.0f), _plan);
    Upload(data);

    const Program* bound = nullptr;
    ImTextureID boundTexture = nullptr;
    // A separate flag, because a null texture is a legal value and would otherwise look already
    // bound on the first draw.
    bool textureBound = false;
    const ImVec2 clipOffset = data.DisplayPos, clipScale = data.FramebufferScale;
    _lastDraws = 0;
    for (const Draw& d : _plan.Draws) {
        if (d.Callback) {
            d.Callback->UserCallback(d.CallbackList, d.Callback);
            // The callback may have bound other things, so the next draw sets its program and
            // texture afresh.
            bound = nullptr;
            textureBound = false;
            continue;
        }
        const float x0 = (d.Clip.x - clipOffset.x) * clipScale.x, y0 = (d.Clip.y - clipOffset.y) * clipScale.y;
        const float x1 = (d.Clip.z - clipOffset.x) * clipScale.x, y1 = (d.Clip.w - clipOffset.y) * clipScale.y;
        // An empty clip shows nothing, and glScissor rejects negative sizes.
        if (x1 <= x0 || y1 <= y0 || d.Count == 0) continue;
        // GL measures the scissor from the bottom. With height 1080, a clip from y 100 to 300
        // starts at 1080 - 300 = 780 and is 200 tall.
        glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0));
        const Program* program = d.Kind == RunKind::Textured ? &_textured : &_plain;
        if (program != bound) glUseProgram((bound = program)->Name);
        if (d.Kind == RunKind::Textured && (!textureBound || boundTexture != d.Texture)) {
            boundTexture = d.Texture;
            textureBound = true;
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(d.Texture)));
        }
        // The last argument is a byte offset into the bound index buffer: First 6 is byte 24 with
        // 4-byte indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.Count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.First) * sizeof(unsigned)));
        ++_lastDraws;
    }

    glUseProgram(static_cast<GLuint>(lastProgram));
    // Texture and sampler go back while unit 0 is still active; only then is the caller's active
    // unit restored.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    glBindSampler(0, static_cast<GLuint>(lastSampler));
    glActiveTexture(static_cast<GLenum>(lastActive));
    glBindVertexArray(static_cast<GLuint>(lastVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastArray));
    glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, blend);
    restore(GL_CULL_FACE, cull);
    restore(GL_DEPTH_TEST, depth);
    restore(GL_STENCIL_TEST, stencil);
    restore(GL_SCISSOR_TEST, scissor);
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
    glScissor(lastScissor[0], lastScissor[1], lastScissor[2], lastScissor[3]);
    return true;
}

}  // namespace Torvik::UI
