// The page's SaveWriter: a page has no threads to spare, and its files live in memory until the flusher
// copies them into IndexedDB, so a handed-over write runs at once, inside the frame's end.
#include "platform/SaveWriter.h"

#include <utility>

namespace platform {

SaveWriter::SaveWriter() = default;

SaveWriter::~SaveWriter() = default;

void SaveWriter::Hand(std::function<void()> write) { write(); }

void SaveWriter::Wait() {}

void SaveWriter::Run() {}

}  // namespace platform
