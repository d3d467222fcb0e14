#include "app/Program.h"

int main(int argc, char** argv) { return Torvik::App::RunProgram(argc, argv); }
