/*
 * Logs and records requested addresses, and reports success without opening them.
 */
#include "headless/HeadlessBackend.h"

#include "engine/Log.h"

namespace headless {

bool HeadlessBackend::OpenUrl(const std::string& url) {
    engine::Log::Info("Open address (headless, not opened): {}", url);
    openedUrls.push_back(url);
    return true;
}

}  // namespace headless
