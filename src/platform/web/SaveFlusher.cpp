// The page's SaveFlusher: the browser has no worker thread to spare and no disk to flush; a save is
// durable once the page has copied the data folder into IndexedDB. A short while after a save (a step of
// the main loop, not a thread) the page is asked to copy it, so that a burst of saves costs one copy.
#include "platform/SaveFlusher.h"

#include <emscripten.h>

#include <algorithm>
#include <set>

namespace platform {
namespace {

// Starts the page's copy of the data folder into IndexedDB; the page gathers requests made meanwhile.
void CopyToIndexedDb() {
    EM_ASM({
        if (Module.sixfoldPersist) Module.sixfoldPersist();
    });
}

// The flushers alive: a gathering step finds its flusher here, or nothing when it went before the step.
std::set<SaveFlusher*>& Live() {
    static std::set<SaveFlusher*> live;
    return live;
}

}  // namespace

SaveFlusher::SaveFlusher(std::filesystem::path savedFile) : file(std::move(savedFile)) { Live().insert(this); }

SaveFlusher::~SaveFlusher() {
    Live().erase(this);
    if (requested > durable) CopyToIndexedDb();
}

void SaveFlusher::Request() {
    ++requested;
    if (held) return;
    // The first request of a burst sets the step; the others meet in its copy.
    if (requested - durable > 1) return;
    emscripten_async_call(
        [](void* arg) {
            auto* flusher = static_cast<SaveFlusher*>(arg);
            if (Live().count(flusher) != 0 && !flusher->held) flusher->Flush();
        },
        this, int(kGatherTime.count()));
}

void SaveFlusher::Flush() {
    if (requested == durable) return;
    CopyToIndexedDb();
    durable = requested;
    ++flushes;
}

std::uint64_t SaveFlusher::Pending() const { return requested - durable; }

std::uint64_t SaveFlusher::Flushes() const { return flushes; }

void SaveFlusher::Hold(bool hold) {
    held = hold;
    if (!hold) Flush();
}

}  // namespace platform
