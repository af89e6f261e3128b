#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace rewards {

// How a sealed exchange with the reward service ended.
enum class QPEnd {
    // Lost on the way or unreadable: the transport failed, the reply is not an envelope, or it does not open.
    Failed,
    // The service answered with a result code other than success.
    Refused,
    // The service answered with success and its record was read.
    Answered,
};

// The outcome of one sealed exchange, read as its `Record`: the record on success, the result code on a
// refusal, the reason on a failure. Only the members of its end are set.
template <typename Record>
struct QPAnswer {
    QPEnd end = QPEnd::Failed;
    // Failed: what went wrong, for the log.
    std::string error;
    // Refused: the service's result code and its data, a text that is only logged (and may be null).
    std::int32_t result = 0;
    std::optional<std::string> data;
    // Answered: the reply's record; nothing when the service sent the JSON null.
    std::optional<Record> record;

    // An exchange lost or unreadable for `why`.
    static QPAnswer Failed(std::string why) { return {QPEnd::Failed, std::move(why), 0, std::nullopt, std::nullopt}; }
    // An exchange the service refused with `code`.
    static QPAnswer Refused(std::int32_t code, std::optional<std::string> text) {
        return {QPEnd::Refused, {}, code, std::move(text), std::nullopt};
    }
    // An exchange that brought `read` (nothing: the JSON null).
    static QPAnswer Answered(std::optional<Record> read) {
        return {QPEnd::Answered, {}, 0, std::nullopt, std::move(read)};
    }
};

}  // namespace rewards
