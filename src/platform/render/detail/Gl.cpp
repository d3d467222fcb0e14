/*
 * Numbers each GL context, so that objects can tell whether theirs is still alive, and logs GL
 * errors up to a limit.
 */
#include "platform/render/detail/Gl.h"

#include "platform/engine/Log.h"

namespace Torvik::Render::detail {

namespace {
unsigned g_generation = 0;
// Kept apart so a number is not reused: 1, then 0 after a loss, then 2.
unsigned g_lastGeneration = 0;
int g_reported = 0;  // a persistent error would otherwise fill the log every frame
}  // namespace

unsigned GlGeneration() { return g_generation; }

void GlContextCreated() { g_generation = ++g_lastGeneration; }

void GlContextLost() { g_generation = 0; }

void CheckGlErrors(const char* where) {
    if (!g_generation) return;
    // Bounded, in case glGetError keeps returning errors.
    for (int i = 0; i < 8; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        if (g_reported < 20 && ++g_reported)
            Engine::Log::Warning("GL error 0x{:x} in {}{}.", static_cast<unsigned>(e), where,
                                 g_reported == 20 ? " (further GL errors are not reported)" : "");
    }
}

}  // namespace Torvik::Render::detail
