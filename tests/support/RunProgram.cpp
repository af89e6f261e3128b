#include "support/RunProgram.h"

#include "support/TempFolder.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace testing_support
