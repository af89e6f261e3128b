#include "platform/HttpsPoster.h"

#include "engine/AtomicFile.h"
#include "platform/CurlLibrary.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Where Append puts the reply. `overflow` lets Transfer tell a reply past the cap from other write
// errors, since curl reports both with the same code.
struct Sink {
    std::string* body;
    bool overflow = false;
};

// Appends a chunk of the reply; refusing a chunk past the cap makes curl stop with a write error.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the cap; a reply of exactly
    // kMaxReplyBytes still fits.
    if (sink.body->size() + bytes > HttpsPoster::kMaxReplyBytes) {
        sink.overflow = true;
        return 0;
    }
    sink.body->append(data, bytes);
    return bytes;
}

// Stops the transfer once the poster is going away.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes curl abort the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Adds the certificates of a PEM text to the ones the connection trusts, keeping the system's.
CURLcode TrustExtra(CURL*, void* context, void* user) {
    const auto& pem = *static_cast<const std::string*>(user);
    std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    int added = 0;
    // Reads one certificate per pass until the text yields no more. The store takes its own
    // reference, so this one is freed whether or not the add worked.
    while (X509* certificate = PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, certificate) == 1) ++added;
        X509_free(certificate);
    }
    // A text that adds no certificate fails the connection here, instead of going on with the
    // system's certificates alone.
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// A time-out in libcurl's milliseconds; zero or less (which libcurl takes as no time-out at all, or refuses),
// and anything past a day, is out of the poster's range and gives nothing.
std::optional<long> Milliseconds(double seconds) {
    constexpr double kLongestSeconds = 24.0 * 60.0 * 60.0;
    if (!(seconds > 0.0) || seconds > kLongestSeconds) return std::nullopt;
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

// Sets the connect and total time-outs; false when either is out of range or refused.
bool SetTimeOuts(const CurlLibrary::Calls& curl, CURL* handle, const HttpsPoster::Options& options) {
    const auto connectMs = Milliseconds(options.connectTimeoutSeconds);
    const auto totalMs = Milliseconds(options.timeoutSeconds);
    return connectMs && totalMs && curl.setLong(handle, CURLOPT_CONNECTTIMEOUT_MS, *connectMs) == CURLE_OK &&
           curl.setLong(handle, CURLOPT_TIMEOUT_MS, *totalMs) == CURLE_OK;
}

// Aims the transfer at `url` over HTTPS alone, with the peer's certificate and name checked against the
// system's certificates and the PEM text `extraTrust` (empty: none).
void SetAddress(const CurlLibrary::Calls& curl, CURL* handle, const std::string& url, const std::string& extraTrust) {
    curl.setText(handle, CURLOPT_URL, url.c_str());
    curl.setText(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl.setLong(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.setLong(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (extraTrust.empty()) return;
    curl.setSslContextFunction(handle, &TrustExtra);
    curl.setPointer(handle, CURLOPT_SSL_CTX_DATA, &extraTrust);
}

// Makes the transfer one POST of `body` with `headers`.
void SetRequest(const CurlLibrary::Calls& curl, CURL* handle, const std::string& body, curl_slist* headers) {
    // Signals cannot interrupt name lookups on a worker thread; the time-outs still hold without them.
    curl.setLong(handle, CURLOPT_NOSIGNAL, 1L);
    curl.setLong(handle, CURLOPT_POST, 1L);
    // The body is not copied: libcurl reads it from the caller's string during the transfer.
    curl.setPointer(handle, CURLOPT_POSTFIELDS, body.data());
    curl.setOffset(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl.setPointer(handle, CURLOPT_HTTPHEADER, headers);
}

// Gathers the reply into `sink` up to the cap, stops when `cancelled` is set, and keeps libcurl's
// description of a failure in `message` (CURL_ERROR_SIZE bytes).
void SetReceiver(const CurlLibrary::Calls& curl, CURL* handle, Sink& sink, const std::atomic<bool>& cancelled,
                 char* message) {
    curl.setOffset(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(HttpsPoster::kMaxReplyBytes));
    curl.setWriteFunction(handle, &Append);
    curl.setPointer(handle, CURLOPT_WRITEDATA, &sink);
    curl.setLong(handle, CURLOPT_NOPROGRESS, 0L);
    curl.setProgressFunction(handle, &Progress);
    curl.setPointer(handle, CURLOPT_XFERINFODATA, &cancelled);
    curl.setPointer(handle, CURLOPT_ERRORBUFFER, message);
}

// Sets the reply's error from how the transfer ended: a failed transfer keeps no status and no part of a
// body, and a status outside 2xx is an error with the body kept.
void Conclude(const CurlLibrary::Calls& curl, CURLcode result, bool overflow, const char* message,
              HttpsReply& reply) {
    if (result != CURLE_OK) {
        if (overflow || result == CURLE_FILESIZE_EXCEEDED)
            reply.error = fmt::format("the reply is larger than {} bytes", HttpsPoster::kMaxReplyBytes);
        else
            reply.error = message[0] != '\0' ? message : curl.easyStrerror(result);
        reply.status = 0;
        reply.body.clear();
    } else if (reply.status < 200 || reply.status > 299) {
        reply.error = fmt::format("HTTP status {}", reply.status);
    }
}

}  // namespace

HttpsPoster::HttpsPoster(Options settings) : options(std::move(settings)) {}

HttpsPoster::~HttpsPoster() {
    // Raised before the first join, so all the workers begin to stop together instead of one after
    // another.
    cancelled = true;
    for (auto& exchange : exchanges)
        if (exchange->worker.joinable()) exchange->worker.join();
}

void HttpsPoster::Post(const std::string& url, std::string body, const std::string& contentType, Completion done,
                       double timeoutSeconds) {
    auto exchange = std::make_unique<Exchange>();
    exchange->options = options;
    if (timeoutSeconds > 0.0) {
        // The limit can shorten the configured time-outs but not lengthen them: with 5 and 10
        // seconds configured, a limit of 8 gives 5 and 8, and a limit of 3 gives 3 and 3.
        exchange->options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, timeoutSeconds);
        exchange->options.timeoutSeconds = std::min(options.timeoutSeconds, timeoutSeconds);
    }
    exchange->url = url;
    exchange->body = std::move(body);
    exchange->contentType = contentType;
    exchange->done = std::move(done);
    // The list holds pointers, so the exchange keeps its address while others are added or
    // removed, and the worker can use this reference until it is joined.
    Exchange& started = *exchange;
    exchanges.push_back(std::move(exchange));
    started.worker = std::thread([this, &started] {
        // Nothing may leave a worker thread: an escaping exception would end the whole game.
        try {
            started.reply = Transfer(started.options, started.url, started.body, started.contentType, cancelled);
        } catch (const std::exception& e) {
            started.reply = HttpsReply{0, {}, e.what()};
        }
        // Set last, after the reply is complete: the atomic store makes the reply visible to the
        // thread that sees `finished` as true.
        started.finished = true;
    });
}

void HttpsPoster::Deliver() {
    // Stops at the first exchange still running. If the second of three finishes first, it waits
    // here until the first is done.
    while (!exchanges.empty() && exchanges.front()->finished) {
        std::unique_ptr<Exchange> exchange = std::move(exchanges.front());
        // Taken off the list before its completion runs, so Pending no longer counts it and a Post
        // from the completion finds the queue consistent. The join is short, as setting `finished`
        // was the worker's last step.
        exchanges.pop_front();
        exchange->worker.join();
        // A completion may post the next exchange; it is queued behind the ones still running.
        exchange->done(exchange->reply);
    }
}

int HttpsPoster::Pending() const { return static_cast<int>(exchanges.size()); }

bool HttpsPoster::Finished() const { return !exchanges.empty() && exchanges.front()->finished; }

HttpsReply HttpsPoster::Transfer(const Options& options, const std::string& url, const std::string& body,
                                 const std::string& contentType, const std::atomic<bool>& cancelled) {
    HttpsReply reply;
    std::string extraTrust;
    if (!options.caFile.empty()) {
        auto pem = engine::AtomicFile::Read(options.caFile);
        if (!pem) {
            reply.error = fmt::format("the certificate file {} cannot be read", options.caFile);
            return reply;
        }
        extraTrust = std::move(*pem);
    }
    const CurlLibrary::Calls* curl = CurlLibrary::Open();
    CURL* handle = curl ? curl->easyInit() : nullptr;
    if (!handle) {
        reply.error = "libcurl could not start a transfer";
        return reply;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> transfer(handle, curl->easyCleanup);
    // An exchange without its time-outs could hang the game's popup for good: it is not made.
    if (!SetTimeOuts(*curl, handle, options)) {
        reply.error = fmt::format("the time-outs ({} s to connect, {} s in all) cannot be set",
                                  options.connectTimeoutSeconds, options.timeoutSeconds);
        return reply;
    }
    SetAddress(*curl, handle, url, extraTrust);
    const std::string contentHeader = "Content-Type: " + contentType;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl->slistAppend(nullptr, contentHeader.c_str()),
                                                               curl->slistFreeAll);
    SetRequest(*curl, handle, body, headers.get());
    Sink sink{&reply.body};
    char message[CURL_ERROR_SIZE] = {};
    SetReceiver(*curl, handle, sink, cancelled, message);
    const CURLcode result = curl->easyPerform(handle);
    curl->getLong(handle, CURLINFO_RESPONSE_CODE, &reply.status);
    Conclude(*curl, result, sink.overflow, message, reply);
    return reply;
}

}  // namespace platform
