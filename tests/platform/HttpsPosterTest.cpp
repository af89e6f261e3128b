// An exchange with the reward service must end by itself: libcurl takes a time-out of 0 as none at all and
// refuses a negative one, so an exchange whose time-outs cannot be set is not made.

#include "platform/HttpsPoster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace {

// The reply of one exchange with `options` to a port on this machine where nothing listens.
platform::HttpsReply ExchangeWith(const platform::HttpsPoster::Options& options) {
    platform::HttpsPoster poster(options);
    platform::HttpsReply got;
    poster.Post("https://127.0.0.1:1/", "{}", "application/json", [&](const platform::HttpsReply& reply) { got = reply; });
    while (poster.Pending() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        poster.Deliver();
    }
    return got;
}

TEST(HttpsPosterTest, AnExchangeWhoseTimeOutsCannotBeSetIsNotMade) {
    struct Case {
        double connect, total;
        bool made;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {Case{0.0, 10.0, false}, Case{5.0, 0.0, false}, Case{-1.0, 10.0, false}, Case{5.0, -0.5, false},
                         Case{5.0, 1e300, false}, Case{nan, 10.0, false}, Case{0.0005, 10.0, true},
                         Case{0.5, 1.0, true}}) {
        SCOPED_TRACE(std::to_string(c.connect) + " / " + std::to_string(c.total));
        const auto reply = ExchangeWith({c.connect, c.total, {}});
        EXPECT_FALSE(reply.Ok());
        EXPECT_EQ(reply.error.find("time-outs") == std::string::npos, c.made) << reply.error;
    }
}

}  // namespace
