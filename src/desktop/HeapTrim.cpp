/*
 * Spaces out heap trims by the caller's own tick counts; no clock is read here.
 */
#include "desktop/HeapTrim.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace desktop {

void HeapTrim::AfterFrame(std::uint64_t now, std::uint64_t frequency) {
    if (!started) {
        started = true;
        last = now;
        return;
    }
    // At 1000 ticks a second, 4999 elapsed ticks return here and 5000 trim.
    if (double(now - last) < kSeconds * double(frequency)) return;
    last = now;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace desktop
