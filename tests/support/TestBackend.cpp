/*
 * Swaps the global screen size for as long as the object lives and stubs the rest of the backend;
 * the initialiser list reads the old size before the body overwrites it, so overlapping backends
 * must go in reverse order.
 */
#include "support/TestBackend.h"

namespace testing_support {

TestBackend::TestBackend(int screenWidth, int screenHeight)
    : previousWidth(engine::Screen::Width()), previousHeight(engine::Screen::Height()) {
    engine::Screen::SetSize(screenWidth, screenHeight);
}

TestBackend::~TestBackend() { engine::Screen::SetSize(previousWidth, previousHeight); }

float TestBackend::NextFrameDelta() { return kFrameDelta; }

void TestBackend::PollEvents(engine::Engine&, std::vector<engine::PointerChange>&) {}

void TestBackend::Draw(engine::Engine&) {}

engine::SilentAudioOutput& TestBackend::Audio() { return audio; }

bool TestBackend::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    return false;
}

}  // namespace testing_support
