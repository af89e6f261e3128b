#include "platform/CurlLibrary.h"

#include "engine/Log.h"
#include "engine/SharedLibrary.h"

#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

// The library's two functions that take their value as a variable argument, which the typed calls of the
// table pass on as the type the option or information reads.
struct ArgumentFunctions {
    CURLcode (*setopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*getinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
};
ArgumentFunctions argumentFunctions;

// Whether `option` lies in the number range libcurl gives options of the kind [first, end).
constexpr bool InRange(CURLoption option, int first, int end) { return option >= first && option < end; }

template <int kFirst, int kEnd, typename Value> CURLcode Set(CURL* handle, CURLoption option, Value value) {
    if (!handle || !InRange(option, kFirst, kEnd)) return CURLE_BAD_FUNCTION_ARGUMENT;
    return argumentFunctions.setopt(handle, option, value);
}

// libcurl's pointer options are untyped: whether it reads the value or writes it is the option's to say.
CURLcode SetPointer(CURL* handle, CURLoption option, const void* value) {
    return Set<CURLOPTTYPE_OBJECTPOINT, CURLOPTTYPE_FUNCTIONPOINT>(handle, option, const_cast<void*>(value));
}

template <CURLoption kOption, typename Function> CURLcode SetFunction(CURL* handle, Function function) {
    return handle ? argumentFunctions.setopt(handle, kOption, function) : CURLE_BAD_FUNCTION_ARGUMENT;
}

CURLcode GetLong(CURL* handle, CURLINFO info, long* value) {
    if (!handle || !value || (info & CURLINFO_TYPEMASK) != CURLINFO_LONG) return CURLE_BAD_FUNCTION_ARGUMENT;
    return argumentFunctions.getinfo(handle, info, value);
}

// The table's calls that the library provides as they are; false when one is missing.
bool FindDirect(const engine::SharedLibrary& library, CurlLibrary::Calls& calls) {
    return library.Find("curl_easy_init", calls.easyInit) && library.Find("curl_easy_cleanup", calls.easyCleanup) &&
           library.Find("curl_easy_perform", calls.easyPerform) &&
           library.Find("curl_easy_strerror", calls.easyStrerror) &&
           library.Find("curl_slist_append", calls.slistAppend) &&
           library.Find("curl_slist_free_all", calls.slistFreeAll) &&
           library.Find("curl_easy_setopt", argumentFunctions.setopt) &&
           library.Find("curl_easy_getinfo", argumentFunctions.getinfo);
}

void FillTyped(CurlLibrary::Calls& calls) {
    calls.setLong = &Set<CURLOPTTYPE_LONG, CURLOPTTYPE_OBJECTPOINT, long>;
    calls.setOffset = &Set<CURLOPTTYPE_OFF_T, CURLOPTTYPE_BLOB, curl_off_t>;
    calls.setText = &Set<CURLOPTTYPE_STRINGPOINT, CURLOPTTYPE_FUNCTIONPOINT, const char*>;
    calls.setPointer = &SetPointer;
    calls.setWriteFunction = &SetFunction<CURLOPT_WRITEFUNCTION, curl_write_callback>;
    calls.setProgressFunction = &SetFunction<CURLOPT_XFERINFOFUNCTION, curl_xferinfo_callback>;
    calls.setSslContextFunction = &SetFunction<CURLOPT_SSL_CTX_FUNCTION, curl_ssl_ctx_callback>;
    calls.getLong = &GetLong;
}

// The library's functions, or nothing when it or one of them is missing or its set-up fails.
const CurlLibrary::Calls* Load() {
    static CurlLibrary::Calls calls;
    std::string problem;
    const std::optional<engine::SharedLibrary> library = engine::SharedLibrary::Open("libcurl.so.4", problem);
    if (!library) {
        engine::Log::Warning("No exchange with a server is possible: libcurl cannot be opened ({})", problem);
        return nullptr;
    }
    CURLcode (*globalInit)(long flags) = nullptr;
    if (!library->Find("curl_global_init", globalInit) || !FindDirect(*library, calls)) {
        engine::Log::Warning("No exchange with a server is possible: this libcurl lacks a function the game calls");
        return nullptr;
    }
    if (CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        engine::Log::Warning("No exchange with a server is possible: libcurl's set-up failed ({})",
                             calls.easyStrerror(code));
        return nullptr;
    }
    FillTyped(calls);
    return &calls;
}

}  // namespace

const CurlLibrary::Calls* CurlLibrary::Open() {
    static std::once_flag once;
    static const Calls* calls = nullptr;
    std::call_once(once, [] { calls = Load(); });
    return calls;
}

}  // namespace platform
