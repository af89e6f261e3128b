#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/Paths.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A folder of its own for each test, a cache file in it, and the warnings logged while the test runs.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache = folder / "remote-config.json";
        engine::Log::StartCapture();
    }
    void TearDown() override { engine::Log::StopCapture(); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    std::string FileUrl(const std::string& name) const { return "file://" + (folder / name).string(); }
    // The marker keeps a cache that does not exist apart from one that is empty.
    std::string CacheText() const { return engine::AtomicFile::Read(cache).value_or("<missing>"); }

    static std::vector<std::string> Warnings() {
        std::vector<std::string> warnings;
        // rfind with position 0 can match at the start of the line and nowhere else, so this is a
        // prefix test.
        for (const auto& line : engine::Log::Captured())
            if (line.rfind("warning:", 0) == 0) warnings.push_back(line);
        return warnings;
    }

    // Comes before `folder`, which is initialised from its path, and is destroyed after it.
    const testing_support::TempFolder folderGuard{"remote-config"};
    const std::filesystem::path folder = folderGuard.Path();
    std::filesystem::path cache;
};

TEST_F(RemoteConfigTest, NoUrlMeansNoValuesAndNoFetch) {
    Write("remote-config.json", R"({"AOS_version": 18})");
    Write("served.json", R"({"AOS_version": 19})");
    platform::RemoteConfig config(cache, "");
    EXPECT_EQ(config.GetInt("AOS_version", -1), -1) << "an old cache does not count without a URL";
    config.Fetch();
    EXPECT_FALSE(config.Fetching());
    // Waiting must also return when no fetch was started; otherwise the test would hang here.
    config.WaitForFetch();
    EXPECT_EQ(CacheText(), R"({"AOS_version": 18})");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RemoteConfigTest, CachedIntegersAreTheValuesAndEverythingElseFallsBack) {
    // Five thousand million lies beyond the largest 32-bit integer, 2147483647, so "huge" and
    // "tiny" must yield the fallback rather than a wrapped number. Values of the wrong kind are
    // passed over without a warning.
    Write("remote-config.json", R"({"AOS_version": 18, "Interstitial_side": 30, "Interstitial_count": -2,
        "name": "x", "ratio": 1.5, "flag": true, "huge": 5000000000, "tiny": -5000000000, "list": [1]})");
    platform::RemoteConfig config(cache, FileUrl("unused.json"));
    EXPECT_EQ(config.GetInt("AOS_version", 0), 18);
    EXPECT_EQ(config.GetInt("Interstitial_side", 0), 30);
    EXPECT_EQ(config.GetInt("Interstitial_count", 0), -2);
    for (const char* key : {"name", "ratio", "flag", "huge", "tiny", "list", "absent"})
        EXPECT_EQ(config.GetInt(key, 7), 7) << key;
    EXPECT_TRUE(Warnings().empty());
}

// A first start has no cache, so its absence is normal and stays silent, unlike the damaged one in
// the next test.
TEST_F(RemoteConfigTest, MissingCacheGivesFallbacksSilently) {
    platform::RemoteConfig config(cache, FileUrl("unused.json"));
    EXPECT_EQ(config.GetInt("AOS_version", 4), 4);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RemoteConfigTest, DamagedCacheGivesFallbacksAndOneWarning) {
    // Covers an object cut short, valid JSON that is no object, an empty file and bytes that are
    // not text. An empty file counts as damaged, not as missing.
    for (const char* text : {R"({"AOS_version": 18)", "[18, 30]", "18", "", "\x01\xff garbage"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        engine::Log::StartCapture();
        Write("remote-config.json", text);
        platform::RemoteConfig config(cache, FileUrl("unused.json"));
        EXPECT_EQ(config.GetInt("AOS_version", 4), 4);
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(cache.string()), std::string::npos);
    }
}

TEST_F(RemoteConfigTest, FetchCachesForTheNextRunButNotThisOne) {
    Write("remote-config.json", R"({"AOS_version": 18, "Interstitial_side": 30})");
    Write("served.json", R"({"AOS_version": 19, "Interstitial_count": 3, "note": "ignored"})");
    platform::RemoteConfig config(cache, FileUrl("served.json"));
    // The fetch changes the file and not the values in memory: this client keeps 18 until it is
    // destroyed, while one constructed afterwards reads 19.
    config.Fetch();
    config.WaitForFetch();
    EXPECT_FALSE(config.Fetching());
    EXPECT_EQ(config.GetInt("AOS_version", 0), 18) << "values read at start stay for the whole run";
    EXPECT_EQ(config.GetInt("Interstitial_count", 0), 0);
    EXPECT_TRUE(Warnings().empty());

    platform::RemoteConfig nextRun(cache, FileUrl("served.json"));
    EXPECT_EQ(nextRun.GetInt("AOS_version", 0), 19);
    EXPECT_EQ(nextRun.GetInt("Interstitial_count", 0), 3);
    EXPECT_EQ(nextRun.GetInt("Interstitial_side", 0), 0) << "the fetched object replaces the cache whole";
    EXPECT_EQ(nextRun.GetInt("note", -1), -1);
    EXPECT_TRUE(Warnings().empty());
}

// Destroying a client while its fetch runs stops the fetch and waits for its worker: the cache is then the
// fetched one or none, never a part of one, and nothing is left running.
TEST_F(RemoteConfigTest, DestroyingStopsTheFetchAndWaitsForIt) {
    Write("served.json", R"({"AOS_version": 21})");
    {
        platform::RemoteConfig config(cache, FileUrl("served.json"));
        // The second call may come while the first fetch still runs, so it must neither start
        // trouble nor log a warning.
        config.Fetch();
        config.Fetch();
    }
    // Whether the fetch finished before the destructor stopped it is a matter of timing, so both
    // outcomes pass. A cache that does exist must be complete.
    if (std::filesystem::exists(cache)) {
        // The URL "x" is not fetched. It merely has to be non-empty, since a client without a URL
        // ignores its cache.
        EXPECT_EQ(platform::RemoteConfig(cache, "x").GetInt("AOS_version", 0), 21);
    }
    EXPECT_TRUE(Warnings().empty());
}

// Quitting must not wait out the fetch's ten-second time-out on a server that never answers: a listening
// socket that is never accepted from stalls the connection in its TLS handshake, as such a server would.
TEST_F(RemoteConfigTest, DestroyingCancelsAStalledFetch) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in `address` is still zero, which lets the system pick a free one. getsockname()
    // then writes the chosen port back, so it has to run before the URL is built.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A listening socket is enough for the connection to be made, because the system completes the
    // TCP handshake without accept(). The client then waits for a TLS answer that nobody sends.
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";
    const auto started = std::chrono::steady_clock::now();
    {
        platform::RemoteConfig config(cache, url);
        config.Fetch();
        // Gives the worker time to connect and stall, so the destructor has a fetch in progress to
        // cancel. These 0.3 seconds are part of the time measured below.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(config.Fetching()) << "the server never answers";
    }
    const auto waited = std::chrono::steady_clock::now() - started;
    ::close(listener);
    // Far below the fetch's own time-out, which is what quitting waited before.
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_TRUE(Warnings().empty()) << "a fetch cancelled by quitting is no failure to report";
    EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST_F(RemoteConfigTest, FailedFetchWarnsOnceAndLeavesTheCache) {
    const std::string cached = R"({"AOS_version": 18})";
    Write("not-json.json", "<html>Service unavailable</html>");
    Write("array.json", "[19]");
    // Valid JSON with the padding alone as long as the limit, so the text around it takes the
    // whole over. Only its size can be the reason to refuse it.
    Write("too-big.json", R"({"AOS_version": 19, "pad": ")" +
                              std::string(platform::RemoteConfig::kMaxResponseBytes, 'x') + "\"}");
    struct Case {
        std::string name;
        std::string url;
        std::string reason;
    };
    // Port 1 on this machine: were the refusal of plain HTTP broken, nothing would leave the machine.
    for (const Case& c : {Case{"missing file", FileUrl("missing.json"), "missing.json"},
                          Case{"not JSON", FileUrl("not-json.json"), "parse error"},
                          Case{"not an object", FileUrl("array.json"), "not a JSON object"},
                          Case{"too big", FileUrl("too-big.json"), "larger than"},
                          Case{"plain HTTP", "http://127.0.0.1:1/config.json", "\"http\" not supported"}}) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so a cache damaged by one fetch could not affect the next.
        Write("remote-config.json", cached);
        engine::Log::StartCapture();
        {
            platform::RemoteConfig config(cache, c.url);
            config.Fetch();
            config.WaitForFetch();
            EXPECT_EQ(config.GetInt("AOS_version", 0), 18);
        }
        // Read after the client is gone, so a second warning logged while it shuts down would be
        // counted as well.
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        EXPECT_EQ(CacheText(), cached);
    }
}

// Text that is no configuration. The cache is read at every start and the reply on a worker thread, so
// any of these once ended the game at each start or aborted it mid-game; now each is one warning.
struct BadConfig {
    std::string name;
    std::string text;
};

std::vector<BadConfig> BadConfigs() {
    // Deep enough to be felt, small enough to be a reply the size cap lets through.
    const std::size_t depth = platform::RemoteConfig::kMaxResponseBytes / 2 - 64;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    return {{"empty", ""},
            {"truncated", R"({"AOS_version": 19, "Interstitial_side")"},
            {"a number beyond a double", R"({"a": 1e400})"},
            {"a negative number beyond a double", R"({"AOS_version": 19, "a": -1e400})"},
            {"invalid UTF-8", "{\"AOS_version\": 19, \"n\xffme\": 1}"},
            {"an unpaired surrogate escape", R"({"AOS_version": 19, "n": "\ud800"})"},
            {"deep nesting", deep},
            {"deep nesting in a member", R"({"AOS_version": 19, "a": )" + deep},
            {"an array", "[19]"},
            {"a text", R"("AOS_version")"},
            {"a number", "19"},
            {"null", "null"}};
}

TEST_F(RemoteConfigTest, BadTextIsRefusedWholeFromMemoryTheCacheAndAReply) {
    const std::string cached = R"({"AOS_version": 18})";
    for (const BadConfig& bad : BadConfigs()) {
        SCOPED_TRACE(bad.name);
        std::string error;
        // Several texts contain a good AOS_version of 19 ahead of the fault. Parse() must still
        // return nothing, and the error text has to say why.
        EXPECT_FALSE(platform::RemoteConfig::Parse(bad.text, error).has_value());
        EXPECT_FALSE(error.empty());

        Write("remote-config.json", bad.text);
        engine::Log::StartCapture();
        {
            platform::RemoteConfig config(cache, FileUrl("unused.json"));
            // The fallback of 4 rather than 19 shows that values read before the fault are not
            // kept.
            EXPECT_EQ(config.GetInt("AOS_version", 4), 4);
            EXPECT_EQ(config.GetInt("a", 4), 4);
        }
        EXPECT_EQ(Warnings().size(), 1u) << "from the cache";

        // Replaces the bad cache with a good one, so the single warning counted next can come from
        // the reply alone.
        Write("remote-config.json", cached);
        Write("served.json", bad.text);
        engine::Log::StartCapture();
        {
            platform::RemoteConfig config(cache, FileUrl("served.json"));
            config.Fetch();
            config.WaitForFetch();
            EXPECT_FALSE(config.Fetching());
        }
        EXPECT_EQ(Warnings().size(), 1u) << "from a reply";
        EXPECT_EQ(CacheText(), cached) << "a bad reply leaves the cache";
    }
    std::string error;
    // 1e300 fits in a double, so the text is accepted and just that member is left out. The 1e400
    // among the bad texts does not fit and spoils the whole.
    auto good = platform::RemoteConfig::Parse(R"({"Interstitial_side": 45, "a": 1e300})", error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(*good, (platform::RemoteConfig::Values{{"Interstitial_side", 45}})) << "a fraction is no integer";
}

TEST_F(RemoteConfigTest, FromSettingsUsesTheUrlSettingAndTheDataFolder) {
    Write("served.json", R"({"Interstitial_side": 45})");
    // The folder and the URL have to be in place before FromSettings() reads them. With a single
    // folder the cache is the same file that the fixture's `cache` names.
    platform::Paths::UseSingleFolder(folder);
    platform::Settings::Set("remoteConfig.url", FileUrl("served.json"));
    auto config = platform::RemoteConfig::FromSettings();
    config->Fetch();
    config->WaitForFetch();
    // Settings and paths are shared by the whole process, so both are put back before a later test
    // can pick them up.
    platform::Settings::Set("remoteConfig.url", "");
    platform::Paths::UseSingleFolder({});
    EXPECT_EQ(platform::RemoteConfig(cache, "x").GetInt("Interstitial_side", 0), 45);
}

}  // namespace

TEST_F(RemoteConfigTest, TheCacheLivesInTheCacheFolderAndAnOldOneInTheDataFolderMovesThere) {
    const testing_support::ScopedEnvironment data("XDG_DATA_HOME", (folder / "data").string());
    const testing_support::ScopedEnvironment cacheHome("XDG_CACHE_HOME", (folder / "cache").string());
    // Creates the data folder alone. The cache folder does not exist yet, so the move has to make
    // it.
    std::filesystem::create_directories(folder / "data/sixfold");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // client looks for it.
    std::ofstream(folder / "data/sixfold/remote-config.json") << R"({"Interstitial_side": 30})";
    // The served file does not exist at this point, which does no harm until Fetch(); a non-empty
    // URL is enough for the old cache to count.
    platform::Settings::Set("remoteConfig.url", FileUrl("served.json"));
    auto config = platform::RemoteConfig::FromSettings();
    EXPECT_EQ(config->GetInt("Interstitial_side", 0), 30) << "the old cache is still read";
    EXPECT_FALSE(std::filesystem::exists(folder / "data/sixfold/remote-config.json"));

    Write("served.json", R"({"Interstitial_side": 45})");
    config->Fetch();
    config->WaitForFetch();
    platform::Settings::Set("remoteConfig.url", "");
    // Reads the new location directly: the fetched 45 has replaced the moved 30 there, and the
    // check after it shows that the fetch did not write to the data folder again.
    EXPECT_EQ(platform::RemoteConfig(folder / "cache/sixfold/remote-config.json", "x").GetInt("Interstitial_side", 0), 45);
    EXPECT_FALSE(std::filesystem::exists(folder / "data/sixfold/remote-config.json"));
}
