/*
 * Turns a check that does not hold into an exception carrying its promise.
 */
#include "FuzzCheck.h"

#include <stdexcept>
#include <string>

namespace fuzzing {

void FuzzCheck::That(bool held, std::string_view promise) {
    if (!held) throw std::logic_error("Broken promise: " + std::string(promise));
}

}  // namespace fuzzing
