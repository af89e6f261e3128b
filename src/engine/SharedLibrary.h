#pragma once

#include <dlfcn.h>

#include <optional>
#include <string>

namespace engine {

// A system library opened by its file name while the game runs rather than linked in, so that a run which
// never needs it never loads it. It is never closed: its threads and what it handed out may outlive any
// owner of the handle.
class SharedLibrary {
public:
    // Opens the library; nothing, with `problem` saying why, when the system has none it can load.
    static std::optional<SharedLibrary> Open(const char* file, std::string& problem) {
        void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) return SharedLibrary(handle);
        const char* reason = ::dlerror();
        problem = reason != nullptr ? reason : std::string(file) + " is not found";
        return std::nullopt;
    }

    // Points `function` at the library's function of that name; false, leaving it null, when there is none.
    template <typename Function> bool Find(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* opened) : handle(opened) {}

    void* handle;
};

}  // namespace engine
