/*
 * Plays fuzz bytes as a line script against a real reward client in a headless engine, while a
 * model beside it follows what was asked and checks the client after each delivery. Player lines
 * call the client directly; other lines become the reply to a request waiting in the scripted
 * poster. The poster's three hooks tie the parts together, so they are set before the client gets
 * the poster. The model, the client's config and the stored player name share the same constants.
 */
#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "RewardClientModel.h"
#include "ScratchFolder.h"
#include "ScriptedPoster.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "headless/HeadlessBackend.h"
#include "platform/AES.h"
#include "rewards/QPMgr.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>
#include <string>

// The reward client fed a script of the player's actions and the service's replies, one a line:
//   credit N | link | resume | frames N        what the player does (N frames, at most kMostFrames)
//   sealed RESULT PLAIN                        the oldest open request answered with PLAIN sealed under its key
//   fail RESULT | raw BODY | status CODE BODY | lost
//                                              ... answered without data, with a raw body, an HTTP status, or never
namespace fuzzing {
namespace {

constexpr const char* kKey = "3F9A07C2B1D64E58A0C7E19B24D3F6A8";
constexpr const char* kPlayer = "fuzz-player";
constexpr std::int64_t kGsn = 7104;
constexpr std::size_t kMostSteps = 200;
// Together with kMostFrames this bounds the work: 200 lines of at most 240 frames plus the one
// after each line, and the opening frame, make 48,201.
constexpr int kMostFrames = 240;

std::optional<int> Number(std::string_view word) {
    int value = 0;
    // The whole word must be a decimal int: "-5" is taken, while "+5", "12x", an empty word and
    // 99999999999 give nothing.
    const auto [end, failed] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (failed != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The first word of `line` and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
    const auto space = line.find(' ');
    // Splitting twice peels off two words: "status 503 try later" gives "status" and "503 try
    // later", then 503 and "try later".
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

engine::GameObject& Part(engine::Scene& scene, const char* name, engine::Text** text = nullptr) {
    auto& object = scene.CreateUIObject(name);
    if (text) *text = &object.AddComponent<engine::Text>();
    return object;
}

// The reply a line gives the request it answers; nothing when the line answers none.
std::optional<platform::HttpsReply> Reply(std::string_view command, std::string_view rest, const std::string& key) {
    // These two carry no number, so they are answered before one is demanded; a raw body goes out
    // unchanged, even when empty or not JSON.
    if (command == "lost") return platform::HttpsReply{0, {}, "the connection closed before the reply"};
    if (command == "raw") return platform::HttpsReply{200, std::string(rest), {}};
    const auto [first, tail] = Split(rest);
    const auto number = Number(first);
    if (!number) return std::nullopt;
    if (command == "status") {
        // Only 200 to 299 leaves the error empty; 404 carries "HTTP status 404" along with its
        // body.
        const bool ok = *number >= 200 && *number <= 299;
        return platform::HttpsReply{*number, std::string(tail), ok ? "" : "HTTP status " + std::to_string(*number)};
    }
    nlohmann::json envelope{{"result", *number}};
    if (command == "sealed") {
        std::string error;
        const auto sealed = platform::AES::AESEncrypt256(tail, key, error);
        // Text that cannot be sealed still gets an envelope, with null as its data, whereas "fail"
        // has no data member at all.
        envelope["data"] = sealed ? nlohmann::json(*sealed) : nlohmann::json(nullptr);
    } else if (command != "fail") {
        return std::nullopt;
    }
    return platform::HttpsReply{200, envelope.dump(), {}};
}

}  // namespace

int FuzzRewardClient(const std::uint8_t* data, std::size_t size) {
    std::string_view script = FuzzInput::Text(data, size);
    engine::Prefs::Open(ScratchFolder::Fresh() / "prefs.json");
    engine::Prefs::SetString(rewards::QPMgr::PREFS_User, kPlayer);
    // The model outlives the engine, whose teardown drops the poster that calls it.
    RewardClientModel model({kKey, kGsn, kPlayer});
    {
        headless::HeadlessBackend backend;
        engine::Engine engine(backend);
        auto& scene = engine.GetScene();
        auto& client = scene.CreateObject("qpMgr").AddComponent<rewards::QPMgr>();
        client.config.accountHost = client.config.loginHost = client.config.linkHost = "https://qp.test";
        client.config.I_CSN = 7001;
        client.config.I_GSN = kGsn;
        client.config.STR_AuthKey = kKey;
        client.config.region = "KR";
        // A fixed day keeps an input's replay independent of the date it runs on.
        client.today = [] { return 20270101; };
        client.QPPanel = &Part(scene, "QPPanel");
        client.goQPLinked = &Part(scene, "goQPLinked");
        client.goQPUnlinked = &Part(scene, "goQPUnlinked", &client.txtUserSn);
        client.goPpQP = &Part(scene, "goPpQP");
        client.goPpPoint = &Part(scene, "goPpPoint", &client.txtPpPoint);
        client.goPpMsg = &Part(scene, "goPpMsg", &client.txtPpMsg);

        auto sender = std::make_unique<ScriptedPoster>();
        // Taken before the move below empties `sender`; the poster itself stays at the same
        // address.
        ScriptedPoster& poster = *sender;
        poster.onPost = [&model](const ScriptedPoster::Request& request) { model.Posted(request); };
        poster.beforeDelivery = [&model](const ScriptedPoster::Request& request) { model.Delivered(request); };
        poster.afterDelivery = [&model, &client](const ScriptedPoster::Request&) { model.Check(client); };
        client.UsePoster(std::move(sender));
        engine.RunFrame();

        for (std::size_t step = 0; step < kMostSteps && !script.empty(); ++step) {
            const auto end = script.find('\n');
            const std::string_view line = script.substr(0, end);
            script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
            const auto [command, rest] = Split(line);
            if (command == "credit") {
                if (const auto points = Number(rest)) {
                    // The model hears of the points first, so a post made from within the call
                    // already finds them noted.
                    model.Asked(*points);
                    client.GetQPPoint(*points);
                }
            } else if (command == "link") {
                client.LinkQuillpoint();
            } else if (command == "resume") {
                engine.SetPaused(true);
                // One frame passes while paused; the frame after the line is the first one
                // resumed.
                engine.RunFrame();
                engine.SetPaused(false);
            } else if (command == "frames") {
                const auto frames = Number(rest);
                // Zero, negative or unreadable counts run nothing here, and "frames 5" makes six
                // frames with the one below.
                for (int i = 0; frames && i < std::min(*frames, kMostFrames); ++i) engine.RunFrame();
            } else if (auto* open = poster.Unanswered()) {
                // Any other word, known or not, is tried as a reply, but only while a request
                // waits. The model picks the key by request.
                open->reply = Reply(command, rest, model.KeyFor(*open));
            }
            engine.RunFrame();
        }
    }
    // Closed only after the block has torn down the engine and client, so the preferences stay
    // open throughout their lifetime.
    engine::Prefs::Close();
    return 0;
}

}  // namespace fuzzing
