/*
 * Logs an exception that escapes a routine instead of passing it on to whoever resumed it.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"

#include <exception>

namespace Torvik::Engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception so the handlers can match its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine failed and was stopped: {}", e.what());
    } catch (...) {
        Log::Error("A routine failed with an unknown error and was stopped.");
    }
}

}  // namespace Torvik::Engine
