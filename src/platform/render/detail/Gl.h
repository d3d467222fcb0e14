#pragma once
// The GL entry points (through GLEW) and the life of the current GL context.
// GPU objects remember the context generation they were made in: once that
// context is gone, its objects went with it and must not be deleted again.

#include <GL/glew.h>

namespace Torvik::Render::detail {

/// Generation of the live GL context; 0 while there is none.
unsigned GlGeneration();
/// A context was made current (a new generation starts) or is about to go.
void GlContextCreated();
void GlContextLost();

/// A GL object name tied to the context it was made in.
struct GlName {
    GLuint Name = 0;
    unsigned Generation = 0;
    /// Live in the current context.
    bool Valid() const { return Name != 0 && Generation != 0 && Generation == GlGeneration(); }
};

/// Logs GL errors raised since the last check (debug aid; cheap when there are none).
void CheckGlErrors(const char* where);

}  // namespace Torvik::Render::detail
