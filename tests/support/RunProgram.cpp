#include "support/RunProgram.h"

#include "support/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

ProgramResult RunProgram(const std::string& commandLine) {
    const TempFolder errFolder("stderr");
    const std::string errFile = (errFolder.Path() / "err.txt").string();
    ProgramResult result;
    FILE* pipe = ::popen((commandLine + " 2>" + errFile).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

std::string VirtualScreen(const std::string& screen) {
    // Displays 100 to 4099, in steps of 8 per call and per process, leave room for -a to move up from a
    // number another run holds.
    static std::atomic<unsigned> calls{0};
    const unsigned start = 100 + (unsigned(::getpid()) * 40 + calls++ * 8) % 4000;
    return "xvfb-run -a -n " + std::to_string(start) + " -s '-screen 0 " + screen + "'";
}

}  // namespace testing_support
