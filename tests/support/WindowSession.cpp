/*
 * Plays the game as a child process: script lines go down one pipe, its printed answers come back
 * up another, and its error output goes to a file. The constructor spawns it, Run writes lines and
 * gathers answers through ReadLine, and Quit ends it and keeps the exit code. A positive `child`
 * marks a process not yet waited for; otherwise Run returns nothing and Quit only repeats the
 * stored code.
 */
#include "support/WindowSession.h"

#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// Longest silence of the game while an answer is awaited: real-time waits of a loaded machine fit well inside.
constexpr int kLongestSilenceMs = 120000;

// Whether a script line prints one line of output.
bool Answers(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    return command == "state" || command == "locate";
}

}  // namespace

WindowSession::WindowSession(const std::string& folder, const std::string& size, const std::string& screen)
    : errorFile(folder + "/errors.txt") {
    // A game that died must fail the test through its answers, not end the test process on a write.
    std::signal(SIGPIPE, SIG_IGN);
    int toGame[2], fromGame[2];
    // Close-on-exec keeps the child from inheriting the test's pipe ends; the copies made by
    // adddup2 below lose the flag and stay open in it.
    if (::pipe2(toGame, O_CLOEXEC) != 0) return;
    if (::pipe2(fromGame, O_CLOEXEC) != 0) {
        ::close(toGame[0]);
        ::close(toGame[1]);
        return;
    }
    const std::string command = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + VirtualScreen(screen) +
                                " " SIXFOLD_BINARY " --size " + size + " --seed 1 --data-dir " + folder + "/data" +
                                " --script - 2>" + errorFile;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that the virtual server and the game go together when the game hangs.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own process id the group id, which is why Quit can signal -child.
    posix_spawnattr_setpgroup(&attributes, 0);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (::posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ) != 0) child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    // With the game's ends closed on this side, ReadLine sees end of file once the last process
    // writing to the pipe has gone.
    input = toGame[1];
    output = fromGame[0];
}

WindowSession::~WindowSession() {
    if (child > 0) Quit();
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
}

std::vector<nlohmann::json> WindowSession::Run(const std::string& lines) {
    std::vector<nlohmann::json> answers;
    if (child <= 0) return answers;
    std::istringstream script(lines);
    std::size_t expected = 0;
    // "press 5 5\nstate\nlocate x" gives 2: only these answers are waited for.
    for (std::string line; std::getline(script, line);) expected += Answers(line) ? 1 : 0;
    std::string text = lines;
    // Without the newline, a last "state" would run into the next line sent and arrive as
    // "statequit".
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(input, text.data() + sent, text.size() - sent);
        if (n <= 0) return answers;
        sent += std::size_t(n);
    }
    // The count is tested first, so a script that asks nothing never waits for output; lines not
    // starting with '{' are skipped.
    for (std::string line; answers.size() < expected && ReadLine(line);)
        if (!line.empty() && line[0] == '{') answers.push_back(nlohmann::json::parse(line));
    return answers;
}

bool WindowSession::ReadLine(std::string& line) {
    for (;;) {
        // One read may bring several lines or a part of one; the rest stays in `pending` for the
        // next call.
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        pollfd ready{output, POLLIN, 0};
        // The limit starts anew with each chunk, so it bounds silence, not the whole wait.
        if (::poll(&ready, 1, kLongestSilenceMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, std::size_t(n));
    }
}

int WindowSession::Quit() {
    if (child <= 0) return exitCode;
    if (input >= 0) {
        static constexpr char kQuit[] = "quit\n";
        [[maybe_unused]] const ssize_t n = ::write(input, kQuit, sizeof kQuit - 1);
        ::close(input);
        input = -1;
    }
    // Unlike in ReadLine, this limit covers the whole wait, however much the game prints.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestSilenceMs);
    int status = 0;
    pid_t done = 0;
    // Output nobody asked for is read away, so that a full pipe cannot hold the game from ending.
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output, POLLIN, 0};
        char buffer[4096];
        // At end of file poll returns at once, so the sleep keeps the loop from spinning.
        if (::poll(&ready, 1, 20) > 0 && ::read(output, buffer, sizeof buffer) <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (done == 0) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
        exitCode = -1;
    } else {
        exitCode = done == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Forgetting the id keeps a second Quit, or the destructor, from waiting for or signalling a
    // process already reaped.
    child = -1;
    return exitCode;
}

std::string WindowSession::Errors() const {
    std::ifstream file(errorFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace testing_support
