#pragma once

#include <curl/curl.h>

namespace platform {

// libcurl, opened at the first transfer rather than at the start: the library and the thirty it brings
// (TLS, Kerberos, LDAP, SSH and more) cost the start some milliseconds and the game some megabytes that a run
// without an exchange never needs. The game calls libcurl's own functions, which this file provides and hands
// on; the global set-up they ask for runs once the library is open. Without the library every transfer fails
// to start.
class CurlLibrary {
public:
    // libcurl's functions that the game calls, as the opened library has them.
    struct Calls {
        CURLcode (*globalInit)(long flags) = nullptr;
        CURL* (*easyInit)() = nullptr;
        void (*easyCleanup)(CURL* handle) = nullptr;
        CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...) = nullptr;
        CURLcode (*easyPerform)(CURL* handle) = nullptr;
        CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
        const char* (*easyStrerror)(CURLcode code) = nullptr;
        curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
        void (*slistFreeAll)(curl_slist* list) = nullptr;
    };

    // The flags of the global set-up the game asked for (curl_global_init), applied when the library opens.
    static void AskForGlobalInit(long flags);
    // Opens the library and runs its global set-up on the first call, from any thread; null when it cannot be
    // opened (logged once).
    static const Calls* Open();
};

}  // namespace platform
