// The reward service's costs: the payload cipher on a record of the size the game sends, one whole exchange
// with the local stand-in service over loopback HTTPS, and the share of that exchange the main thread pays
// (starting it and applying its result; the network wait is on a worker).

#include "QPService.h"
#include "platform/AES.h"
#include "platform/HttpsPoster.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr const char* kKey = "3F9A07C2B1D64E58A0C7E19B24D3F6A8";

// A record of 200 bytes, as large as an update request with a long account id.
std::string Record() {
    std::string record = R"({"cSN":7001,"gSN":7104,"gameAccountType":0,"gameAccountTypeID":")";
    const std::string tail = R"(","qp":3,"dAccountSN":0,"id":0,"data":null})";
    record += std::string(200 - record.size() - tail.size(), 'f') + tail;
    return record;
}

void EncryptAndDecryptRecord(benchmark::State& state) {
    const std::string record = Record();
    std::string error;
    for (auto _ : state) {
        auto sealed = platform::AES::AESEncrypt256(record, kKey, error);
        auto opened = platform::AES::AESDecrypt256(*sealed, kKey, error);
        benchmark::DoNotOptimize(opened);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(record.size()));
}
BENCHMARK(EncryptAndDecryptRecord);

// The stand-in service with a certificate made for the run, in a folder that goes with it.
struct LocalService {
    LocalService() {
        std::filesystem::create_directories(folder);
        const std::string made = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                 "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                 (folder / "key.pem").string() + " -out " + (folder / "cert.pem").string() +
                                 " 2>/dev/null";
        if (std::system(made.c_str()) != 0) return;
        service = std::make_unique<tools::QPService>(tools::QPService::Config{
            (folder / "cert.pem").string(), (folder / "key.pem").string(), 7001, 7104, kKey});
        service->Link("bench-player");
        if (!service->Start()) service.reset();
    }
    ~LocalService() {
        service.reset();
        std::filesystem::remove_all(folder);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sixfold-bench-rewards";
    std::unique_ptr<tools::QPService> service;
};

// An account lookup's envelope as the client sends it.
std::string LookupBody() {
    std::string error;
    const std::string record =
        R"({"cSN":7001,"gSN":7104,"gameAccountType":0,"gameAccountTypeID":"bench-player","id":0,"data":null})";
    return R"({"id":7104,"data":")" + *platform::AES::AESEncrypt256(record, kKey, error) + R"("})";
}

// Account lookups sent to the stand-in service; `answered` counts the good replies delivered.
struct Lookups {
    explicit Lookups(const LocalService& local)
        : poster({5.0, 10.0, (local.folder / "cert.pem").string()}),
          url(local.service->Address() + "/GameGetDAccountLwcry") {}
    void Send() {
        poster.Post(url, body, "application/json", [this](const platform::HttpsReply& reply) {
            if (reply.Ok()) ++answered;
        });
    }
    platform::HttpsPoster poster;
    const std::string url;
    const std::string body = LookupBody();
    long answered = 0;
};

void WholeLookupExchange(benchmark::State& state) {
    LocalService local;
    if (!local.service) return state.SkipWithError("the stand-in service did not start");
    Lookups lookups(local);
    for (auto _ : state) {
        lookups.Send();
        while (lookups.poster.Pending() > 0) {
            std::this_thread::yield();
            lookups.poster.Deliver();
        }
    }
    if (lookups.answered != state.iterations()) state.SkipWithError("an exchange failed");
}
BENCHMARK(WholeLookupExchange)->UseRealTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Only the main thread's part: starting the exchange and applying the finished result.
void MainThreadShareOfAnExchange(benchmark::State& state) {
    LocalService local;
    if (!local.service) return state.SkipWithError("the stand-in service did not start");
    Lookups lookups(local);
    for (auto _ : state) {
        lookups.Send();
        state.PauseTiming();
        while (lookups.poster.Pending() > 0 && !lookups.poster.Finished()) std::this_thread::yield();
        state.ResumeTiming();
        lookups.poster.Deliver();
    }
    if (lookups.answered != state.iterations()) state.SkipWithError("an exchange failed");
}
BENCHMARK(MainThreadShareOfAnExchange)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
