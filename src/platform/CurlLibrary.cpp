#include "platform/CurlLibrary.h"

#include "engine/Log.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <mutex>

namespace platform {
namespace {

std::atomic<long> askedFlags = CURL_GLOBAL_DEFAULT;

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The library's functions, or nothing when it or one of them is missing.
const CurlLibrary::Calls* Load() {
    static CurlLibrary::Calls calls;
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::Log::Warning("No exchange with a server is possible: libcurl cannot be opened ({})", ::dlerror());
        return nullptr;
    }
    const bool whole = Find(library, "curl_global_init", calls.globalInit) &&
                       Find(library, "curl_easy_init", calls.easyInit) &&
                       Find(library, "curl_easy_cleanup", calls.easyCleanup) &&
                       Find(library, "curl_easy_setopt", calls.easySetopt) &&
                       Find(library, "curl_easy_perform", calls.easyPerform) &&
                       Find(library, "curl_easy_getinfo", calls.easyGetinfo) &&
                       Find(library, "curl_easy_strerror", calls.easyStrerror) &&
                       Find(library, "curl_slist_append", calls.slistAppend) &&
                       Find(library, "curl_slist_free_all", calls.slistFreeAll);
    if (!whole) {
        engine::Log::Warning("No exchange with a server is possible: this libcurl lacks a function the game calls");
        return nullptr;
    }
    if (CURLcode code = calls.globalInit(askedFlags.load()); code != CURLE_OK) {
        engine::Log::Warning("No exchange with a server is possible: libcurl's set-up failed ({})",
                             calls.easyStrerror(code));
        return nullptr;
    }
    return &calls;
}

}  // namespace

void CurlLibrary::AskForGlobalInit(long flags) { askedFlags = flags; }

const CurlLibrary::Calls* CurlLibrary::Open() {
    static std::once_flag once;
    static const Calls* calls = nullptr;
    std::call_once(once, [] { calls = Load(); });
    return calls;
}

}  // namespace platform

// libcurl's functions as the game calls them, handed on to the library once it is open.
extern "C" {

CURLcode curl_global_init(long flags) {
    platform::CurlLibrary::AskForGlobalInit(flags);
    return CURLE_OK;
}

CURL* curl_easy_init() {
    const auto* curl = platform::CurlLibrary::Open();
    return curl ? curl->easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    if (handle) platform::CurlLibrary::Open()->easyCleanup(handle);
}

// These two keep libcurl's own signatures, whose named parameter before the arguments is an enumeration, and
// read their arguments as libcurl itself does; the compilers' warning about starting a list after a promoted
// parameter does not apply to an enumeration whose type is int.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// The one argument after the option is a long, a pointer, a function or a curl_off_t, as the option's number
// range says; it is passed on as what it is.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const auto* curl = platform::CurlLibrary::Open();
    if (!curl || !handle) return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl->easySetopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl->easySetopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl->easySetopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl->easySetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl->easySetopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    const auto* curl = platform::CurlLibrary::Open();
    return curl && handle ? curl->easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer after `info`.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const auto* curl = platform::CurlLibrary::Open();
    if (!curl || !handle) return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl->easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

#pragma GCC diagnostic pop

const char* curl_easy_strerror(CURLcode code) {
    const auto* curl = platform::CurlLibrary::Open();
    return curl ? curl->easyStrerror(code) : "libcurl is not available";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const auto* curl = platform::CurlLibrary::Open();
    return curl ? curl->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (list) platform::CurlLibrary::Open()->slistFreeAll(list);
}

}  // extern "C"
