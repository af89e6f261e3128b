#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// The game in its real window under a virtual X server, played line by line through its script input: a
// test starts the window once and writes its next lines from what the earlier ones answered. The game
// runs only while lines come, so nothing moves between two calls.
class WindowSession {
public:
    // Starts the game at `size` ("WxH", the window's drawable size) with seed 1 on a virtual screen `screen`
    // ("WxHxDEPTH"); its data folder is "data" in `folder`, a folder of the test's, and its error output
    // "errors.txt" there.
    WindowSession(const std::string& folder, const std::string& size, const std::string& screen = "1280x1300x24");
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    // Ends a game still running: it is sent "quit", and killed when it does not stop.
    ~WindowSession();

    // Sends script lines and returns the JSON lines printed by their `state` and `locate` commands, one for
    // each; fewer when the game stopped on the way (a refused line, a crash) or went silent for two minutes.
    std::vector<nlohmann::json> Run(const std::string& lines);
    // Sends "quit" and waits for the game to end; its exit code, -1 when it did not exit by itself.
    int Quit();
    // What the game wrote to its error output; whole once it has ended.
    std::string Errors() const;

private:
    // Reads one line of the game's output; false at its end or when none comes in time.
    bool ReadLine(std::string& line);

    std::string errorFile;
    pid_t child = -1;
    int input = -1;
    int output = -1;
    std::string pending;
    int exitCode = -1;
};

}  // namespace testing_support
