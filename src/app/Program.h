#pragma once
// The program: parses the command line, opens the saved state and the log,
// creates the engine and its systems, and runs frames until asked to stop.

namespace Torvik::App {

int RunProgram(int argc, char** argv);

}  // namespace Torvik::App
