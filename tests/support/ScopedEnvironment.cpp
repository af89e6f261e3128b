/*
 * The constructor saves the old value before overwriting it, and the destructor writes it back.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace testing_support {

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : variable(name) {
    // Copied, since setenv may invalidate getenv's pointer.
    if (const char* old = std::getenv(name)) previous = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (previous)
        ::setenv(variable.c_str(), previous->c_str(), 1);
    else
        ::unsetenv(variable.c_str());
}

}  // namespace testing_support
