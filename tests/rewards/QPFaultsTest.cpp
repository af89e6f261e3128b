#include "rewards/RewardsRig.h"

#include "rewards/QPMgr.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using rewards_testing::Certificate;
using rewards_testing::RewardsRig;

// A loopback TCP socket bound to a free port; listening or not.
class RawSocket {
public:
    // The address leaves its port at 0, which makes bind pick a free one; getsockname then reads
    // back the port chosen. It arrives in network byte order, hence ntohs.
    explicit RawSocket(bool listening) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        if (listening) {
            EXPECT_EQ(listen(fd, 8), 0);
        }
    }
    ~RawSocket() { close(fd); }
    // The object owns its descriptor; a copy would close the same number a second time, perhaps
    // after it had been given to another socket.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    int fd;
    int port = 0;
};

// The ways a server can fail a client; each must end within the client's time-outs.
enum class Fault { NoListener, NeverAnswers, Trickles, HugeReply, UntrustedCertificate };

// A purpose-built server with one fault, on loopback.
class FaultServer {
public:
    FaultServer(Fault fault, const Certificate& trusted) {
        switch (fault) {
        case Fault::NoListener:
            // Bound but never listening: connections are refused.
            socketHeld = std::make_unique<RawSocket>(false);
            port = socketHeld->port;
            break;
        case Fault::NeverAnswers:
            // The kernel accepts the connection into the backlog; nothing ever reads or answers it.
            socketHeld = std::make_unique<RawSocket>(true);
            port = socketHeld->port;
            break;
        case Fault::Trickles:
        // These two use the certificate the client accepts, so the handshake succeeds and the
        // fault shows only in the reply.
        case Fault::HugeReply: Serve(fault, trusted); break;
        case Fault::UntrustedCertificate: Serve(fault, untrusted); break;
        }
    }
    // The order matters. The flag lets a trickling reply leave its loop within about a tenth of a
    // second, stop() makes the listening call return, and the join must finish before the members
    // the thread uses are destroyed. With a raw socket there is neither server nor thread, so both
    // steps are skipped.
    ~FaultServer() {
        stopping = true;
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }

    std::string Address() const {
        return "https://127.0.0.1:" + std::to_string(port);
    }

private:
    void Serve(Fault fault, const Certificate& certificate) {
        server = std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str());
        const auto handler = [this, fault](const httplib::Request&, httplib::Response& response) {
            // 10 x 1024 x 1024 is 10485760 bytes, ten times the 1048576 named in the expected
            // warning.
            if (fault == Fault::HugeReply) return response.set_content(std::string(10 * 1024 * 1024, 'x'), "text/plain");
            // What is left is the untrusted certificate. It gets a well-formed reply, so the
            // certificate is the only thing to object to.
            if (fault != Fault::Trickles) return response.set_content(R"({"result":1,"data":null})", "application/json");
            // One byte a second, for far longer than the client waits.
            response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                for (int second = 0; second < 60 && !stopping; ++second) {
                    // A failed write means the client has gone, and returning false ends the reply
                    // early.
                    if (!sink.write("{", 1)) return false;
                    // The second is slept in ten steps of 100 ms so that a shutdown need not wait
                    // for all of it.
                    for (int tick = 0; tick < 10 && !stopping; ++tick)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                sink.done();
                return true;
            });
        };
        for (const char* path : {"/GameGetDAccountLwcry", "/GameQPUPDLwcry", "/DailyLogin"}) server->Post(path, handler);
        // Binding happens here and not on the thread, so the port is known when the constructor
        // returns and Address() can be used at once.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
    }

    Certificate untrusted{"qp-untrusted"};
    std::unique_ptr<RawSocket> socketHeld;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // Atomic because the destructor sets it while a handler may be reading it on one of the
    // server's threads.
    std::atomic<bool> stopping = false;
    int port = 0;
};

struct Case {
    Fault fault;
    const char* name;
    // A part of the warning that says what went wrong.
    const char* warning;
    // The client waits for its time-outs, frames coming all the while.
    bool waits;
};

// Each text tells its fault from the others: a silent server fails during the TLS handshake, a
// trickling one only after it, when the reply takes too long.
const Case kCases[] = {
    {Fault::NoListener, "no listener", "Couldn't connect", false},
    {Fault::NeverAnswers, "never answers", "SSL connection timeout", true},
    {Fault::Trickles, "trickles", "timed out", true},
    {Fault::HugeReply, "10 MB reply", "larger than 1048576 bytes", false},
    {Fault::UntrustedCertificate, "untrusted certificate", "SSL certificate problem", false},
};

bool Warned(const std::string& part) {
    const auto warnings = RewardsRig::Warnings();
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(QPFaultsTest, AFailingServerAtStartUpEndsInItsTimeOutsWithAWarning) {
    for (const auto& fault : kCases) {
        SCOPED_TRACE(fault.name);
        RewardsRig rig;
        FaultServer server(fault.fault, rig.Cert());
        // Both hosts are set before Start, so the very first exchanges already meet the faulty
        // server.
        rig.SetRewards({{"accountHost", server.Address()}, {"loginHost", server.Address()}});
        rig.Start();
        const int frames = rig.Settle();
        // Frames kept coming while the exchanges waited on the network.
        if (fault.waits) {
            EXPECT_GT(frames, 1);
        }
        EXPECT_EQ(rig.Rewards()["userSN"], -1);
        EXPECT_EQ(rig.Rewards()["lastDate"], 0);
        EXPECT_TRUE(Warned(std::string("Reward account lookup failed: ")));
        EXPECT_TRUE(Warned(fault.warning));
    }
}

TEST(QPFaultsTest, AFailingServerNeverCreditsTwice) {
    for (const auto& fault : kCases) {
        SCOPED_TRACE(fault.name);
        RewardsRig rig;
        rig.Service().Link(RewardsRig::kPlayer);
        rig.Start();
        rig.Settle();
        ASSERT_TRUE(rig.Rewards()["linked"]);
        FaultServer server(fault.fault, rig.Cert());
        const std::string serviceAddress = rig.Client().config.accountHost;
        rig.Client().config.accountHost = server.Address();
        rig.Scene().Run("dev qppoint 3");
        const int frames = rig.Settle();
        if (fault.waits) {
            EXPECT_GT(frames, 1);
        }
        EXPECT_TRUE(Warned("Reward point update failed: "));
        EXPECT_TRUE(Warned(fault.warning));
        EXPECT_TRUE(rig.Rewards()["popup"].is_null());
        EXPECT_TRUE(rig.Rewards()["linked"]);
        // Back on the real service: nothing was sent again, and the next credit goes through after a lookup
        // that brings the key anew, since the lost reply may have carried a new one.
        rig.Client().config.accountHost = serviceAddress;
        rig.Scene().Run("frames 30");
        EXPECT_EQ(rig.Service().Requests("/GameQPUPDLwcry"), 0);
        rig.Scene().Run("dev qppoint 1");
        rig.Settle();
        EXPECT_EQ(rig.Service().Find(RewardsRig::kPlayer)->pointsTotal, 1);
        EXPECT_EQ(rig.Service().Requests("/GameGetDAccountLwcry"), 2);
    }
}

}  // namespace
