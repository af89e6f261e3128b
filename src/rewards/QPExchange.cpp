#include "rewards/QPExchange.h"

#include "platform/AES.h"
#include "platform/Poster.h"
#include "rewards/PacketReq.h"
#include "rewards/PacketRes.h"
#include "rewards/QPReaction.h"

namespace rewards {

QPExchange::QPExchange(platform::Poster& sender, std::string address) : poster(sender), host(std::move(address)) {}

std::optional<std::string> QPExchange::Post(std::string_view path, std::int64_t id, const std::string& record,
                                            const std::string& key,
                                            std::function<void(QPAnswer<std::string>)> opened) const {
    if (host.empty()) return "no account host is set (rewards.accountHost)";
    std::string error;
    auto sealed = platform::AES::AESEncrypt256(record, key, error);
    if (!sealed) return "the sealing key is unusable: " + error;
    // The key is kept as it was at sending: the caller's may move on before the reply comes.
    poster.Post(host + std::string(path), PacketReq{id, std::move(*sealed)}.ToJson(), kContentType,
                [key, opened = std::move(opened)](const platform::HttpsReply& reply) { opened(Open(reply, key)); });
    return std::nullopt;
}

QPAnswer<std::string> QPExchange::Open(const platform::HttpsReply& reply, const std::string& key) {
    using Opened = QPAnswer<std::string>;
    if (!reply.Ok()) return Opened::Failed(reply.error);
    std::string error;
    auto envelope = PacketRes::FromJson(reply.body, error);
    if (!envelope) return Opened::Failed(error);
    if (envelope->result != QPReaction::I_Linked) return Opened::Refused(envelope->result, std::move(envelope->data));
    // A success always holds its data: the envelope is not read otherwise.
    auto plain = platform::AES::AESDecrypt256(*envelope->data, key, error);
    if (!plain) return Opened::Failed("the reply's data does not decrypt: " + error);
    return Opened::Answered(std::move(*plain));
}

}  // namespace rewards
