#pragma once

#include <string>

namespace testing_support {

// What a finished program printed and how it ended.
struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line (the test's own, never outside input) and collects its output.
ProgramResult RunProgram(const std::string& commandLine);

// The start of a command line that runs what follows under a virtual X server with one screen of `screen`
// ("WIDTHxHEIGHTxDEPTH"). Each call starts its search for a free display at a number of its own, so that
// tests running side by side do not race for the same display.
std::string VirtualScreen(const std::string& screen);

}  // namespace testing_support
