#pragma once

#include <string>

namespace platform {

// How one HTTPS exchange ended: the reply when the server answered, else the reason it did not.
struct HttpsReply {
    // The HTTP status, 0 when no reply arrived (refused, timed out, untrusted certificate, too large).
    long status = 0;
    std::string body;
    // Empty when the server answered with a 2xx status; else what went wrong, for the log.
    std::string error;

    // Whether the server answered with a 2xx status and the whole body arrived.
    bool Ok() const { return error.empty(); }
};

}  // namespace platform
