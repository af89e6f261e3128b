// The reward-point stand-in service for trying the game's panel by hand:
//   qp_service --cert cert.pem --key key.pem [--port 8443] [--link GAME_ACCOUNT_ID]...
// Point the game's rewards.accountHost, rewards.loginHost and rewards.linkHost at the printed address and
// rewards.caFile at cert.pem. Opening the link page in a browser links the account it names.
#include "QPService.h"

#include "platform/Settings.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

std::int64_t Serial(const std::string& key) { return std::stoll(platform::Settings::GetString(key, "0")); }

}  // namespace

int main(int argc, char** argv) {
    std::string cert;
    std::string key;
    int port = 8443;
    std::vector<std::string> links;
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == "--cert") cert = words[i + 1];
        else if (words[i] == "--key") key = words[i + 1];
        else if (words[i] == "--port") port = std::atoi(words[i + 1].c_str());
        else if (words[i] == "--link") links.push_back(words[i + 1]);
    }
    if (cert.empty() || key.empty() || words.size() % 2 != 0) {
        std::cerr << "usage: qp_service --cert cert.pem --key key.pem [--port 8443] [--link GAME_ACCOUNT_ID]...\n";
        return 2;
    }

    // The serial numbers and the shared key are the game's own defaults.
    platform::Settings::Load({platform::Settings::DefaultFile()});
    tools::QPService service({cert, key, Serial("rewards.csn"), Serial("rewards.gsn"),
                              platform::Settings::GetString("rewards.authKey")});
    for (const auto& id : links) service.Link(id);
    if (!service.Start(port)) {
        std::cerr << "cannot serve on 127.0.0.1:" << port << " with " << cert << "\n";
        return 1;
    }
    std::cout << "listening on " << service.Address() << std::endl;
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    while (!stopRequested) pause();
    return 0;
}
