// The page's SaveWriter: a page has no threads to spare, and its files live in memory until the flusher
// copies them into IndexedDB, so a handed-over text is written at once, inside the frame's end.
#include "platform/SaveWriter.h"

#include <utility>

namespace platform {

SaveWriter::SaveWriter(std::function<void(const std::string&)> writeText) : write(std::move(writeText)) {}

SaveWriter::~SaveWriter() = default;

void SaveWriter::Hand(std::string text) { write(text); }

void SaveWriter::Wait() {}

void SaveWriter::Run() {}

}  // namespace platform
