#pragma once
// Draws ImGui's draw data with GL, cheaply for a software rasteriser.
//
// Most of the UI is plain colour: ImGui fills a shape with the font atlas's white pixel, so
// its stock renderer samples a texture for every pixel of every panel. Here a triangle is
// Textured (a picture or glyphs: colour × texture, as ImGui's own renderer) or Plain (all three
// corners on the white pixel: the vertex colour alone). The white pixel samples as exactly 1,
// so both draw the pixels the stock renderer would. (Opaque plain triangles drawn unblended
// measured no faster: the change of state cost what the blending saved.)
//
// A software rasteriser also pays for every change of program or blending, and a UI alternates
// panel, text, panel, text. Consecutive touching triangles of one kind form a piece; a piece
// joins the latest batch of its kind that no later batch overlaps (by bounding box) — so
// anything it covers or is covered by keeps its order — and each batch is one draw call.
//
// The buffers are uploaded only when the frame's vertices or planned indices differ from the last.

#include <imgui.h>

#include <vector>

namespace Torvik::UI {

class DrawListRenderer {
public:
    enum class RunKind { Textured, Plain };
    struct Draw {
        RunKind Kind = RunKind::Textured;
        ImTextureID Texture = nullptr;
        ImVec4 Clip;                    // ImGui's clip rect (window pixels, top-left origin)
        unsigned First = 0, Count = 0;  // into the planned indices
        const ImDrawList* CallbackList = nullptr;  // a user callback instead of triangles
        const ImDrawCmd* Callback = nullptr;
    };
    struct Plan {
        std::vector<unsigned> Indices;  // into all lists' vertices one after another
        std::vector<Draw> Draws;
    };

    /// The draw calls for a frame, in order. Triangles of `plainTexture` whose corners all sit at
    /// `plainUv` are plain.
    static void PlanFrame(const ImDrawData& data, ImTextureID plainTexture, ImVec2 plainUv, Plan& out);

    DrawListRenderer() = default;
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Draws into the bound framebuffer over its whole viewport (the current GL context, made by the
    /// renderer) and puts back the GL state it changes. False when the programs cannot be built.
    bool Render(const ImDrawData& data);
    /// Times the buffers were uploaded (a frame like the last uploads nothing).
    int Uploads() const { return _uploads; }
    /// Draw calls of the last frame.
    int LastDrawCalls() const { return _lastDraws; }

private:
    struct Program {
        unsigned Name = 0;
        int Projection = -1;
        int Texture = -1;
    };
    bool Ensure();
    void Release();
    void Upload(const ImDrawData& data);

    Program _textured, _plain;
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    size_t _vboBytes = 0, _eboBytes = 0;  // what the buffers were made to hold
    unsigned _generation = 0;
    bool _failed = false;
    int _uploads = 0;
    int _lastDraws = 0;
    std::vector<ImDrawVert> _vertices;  // what the buffers hold
    std::vector<unsigned> _indices;
    Plan _plan;
};

}  // namespace Torvik::UI
