#include "platform/CurlLibrary.h"

#include "engine/Log.h"

#include <dlfcn.h>

#include <mutex>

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

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The table's calls that the library provides as they are; false when one is missing.
bool FindDirect(void* library, CurlLibrary::Calls& calls) {
    return Find(library, "curl_easy_init", calls.easyInit) && Find(library, "curl_easy_cleanup", calls.easyCleanup) &&
           Find(library, "curl_easy_perform", calls.easyPerform) &&
           Find(library, "curl_easy_strerror", calls.easyStrerror) &&
           Find(library, "curl_slist_append", calls.slistAppend) &&
           Find(library, "curl_slist_free_all", calls.slistFreeAll) &&
           Find(library, "curl_easy_setopt", argumentFunctions.setopt) &&
           Find(library, "curl_easy_getinfo", argumentFunctions.getinfo);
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
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::Log::Warning("No exchange with a server is possible: libcurl cannot be opened ({})", ::dlerror());
        return nullptr;
    }
    CURLcode (*globalInit)(long flags) = nullptr;
    if (!Find(library, "curl_global_init", globalInit) || !FindDirect(library, calls)) {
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
