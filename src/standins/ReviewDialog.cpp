/*
 * Offers the rating in two steps: RequestReview answers at once whether a prompt is possible, and
 * LaunchReview shows the dialog and keeps the callback. The rate button, the later button and the
 * back key all end in Close, which hides the dialog and reports back.
 */
#include "standins/ReviewDialog.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/Settings.h"

#include <string>
#include <utility>

namespace standins {
namespace {

std::string StorePage() {
    return platform::Settings::GetString("store.page");
}

}  // namespace

void ReviewDialog::Start() {
    if (rateButton)
        rateButton->AddListener([this] {
            engine::Application::OpenUrl(StorePage());
            Close();
        });
    if (laterButton) laterButton->AddListener([this] { Close(); });
}

void ReviewDialog::Update() {
    if (Shown() && engine::Input::GetKeyDown(engine::Key::Escape)) Close();
}

void ReviewDialog::RequestReview(std::function<void(bool ok)> done) {
    const bool ok = dialog && !StorePage().empty();
    if (!ok) engine::Log::Warning("No review prompt: the store page is not set (setting store.page)");
    done(ok);
}

void ReviewDialog::LaunchReview(std::function<void()> finished) {
    onClosed = std::move(finished);
    if (dialog) dialog->SetActive(true);
}

bool ReviewDialog::Shown() const {
    return dialog && dialog->ActiveSelf();
}

void ReviewDialog::Close() {
    if (dialog) dialog->SetActive(false);
    // Emptying onClosed before the call makes it run once, and lets the callback launch again
    // without losing the new one.
    if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

}  // namespace standins
