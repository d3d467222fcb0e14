/*
 * Reads the steady clock in seconds, unaffected by changes to the system time.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace Torvik::Engine {

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Torvik::Engine
