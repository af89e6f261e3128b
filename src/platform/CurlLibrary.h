#pragma once

#include <curl/curl.h>

namespace platform {

// libcurl, opened at the first transfer rather than at the start: the library and the thirty it brings
// (TLS, Kerberos, LDAP, SSH and more) cost the start some milliseconds and the game some megabytes that a run
// without an exchange never needs. The game calls the library through the typed table that Open returns, and
// the library's global set-up runs once, as it opens. Without the library every transfer fails to start.
class CurlLibrary {
public:
    // libcurl's functions that the game calls. An option is set through the call of its kind, so a value
    // always reaches the library as the type the option reads; a call of the wrong kind for an option
    // (a long for a string option, say) is refused with CURLE_BAD_FUNCTION_ARGUMENT and sets nothing.
    struct Calls {
        CURL* (*easyInit)() = nullptr;
        void (*easyCleanup)(CURL* handle) = nullptr;
        // An option whose value is a number (CURLOPT_TIMEOUT_MS, CURLOPT_SSL_VERIFYPEER, ...).
        CURLcode (*setLong)(CURL* handle, CURLoption option, long value) = nullptr;
        // An option whose value is a size or offset (the ..._LARGE options).
        CURLcode (*setOffset)(CURL* handle, CURLoption option, curl_off_t value) = nullptr;
        // An option whose value is text the library copies (CURLOPT_URL, CURLOPT_PROTOCOLS_STR, ...).
        CURLcode (*setText)(CURL* handle, CURLoption option, const char* value) = nullptr;
        // An option whose value is a pointer the library keeps: data it reads, hands back to a callback, or,
        // for CURLOPT_ERRORBUFFER, writes.
        CURLcode (*setPointer)(CURL* handle, CURLoption option, const void* value) = nullptr;
        // The callbacks, one call for each kind the game sets.
        CURLcode (*setWriteFunction)(CURL* handle, curl_write_callback function) = nullptr;
        CURLcode (*setProgressFunction)(CURL* handle, curl_xferinfo_callback function) = nullptr;
        CURLcode (*setSslContextFunction)(CURL* handle, curl_ssl_ctx_callback function) = nullptr;
        CURLcode (*easyPerform)(CURL* handle) = nullptr;
        // A piece of information that is a number (CURLINFO_RESPONSE_CODE, ...).
        CURLcode (*getLong)(CURL* handle, CURLINFO info, long* value) = nullptr;
        const char* (*easyStrerror)(CURLcode code) = nullptr;
        curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
        void (*slistFreeAll)(curl_slist* list) = nullptr;
    };

    // Opens the library and runs its global set-up on the first call, from any thread; null when it cannot be
    // opened or set up (logged once).
    static const Calls* Open();
};

}  // namespace platform
