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

}  // namespace testing_support
