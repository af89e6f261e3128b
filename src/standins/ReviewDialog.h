#pragma once

#include "engine/Component.h"
#include "platform/ReviewFlow.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace standins {

// The review prompt of the desktop game: a dialog over everything that asks the player to rate the game
// and can open its store page (the setting "store.page"). Without a store page there is nothing to rate,
// so the request fails. The back key closes it like "not now".
class ReviewDialog : public engine::Component, public platform::ReviewFlow {
public:
    // The dialog (hidden until launched) and its two buttons.
    engine::GameObject* dialog = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* laterButton = nullptr;

    // Wires the two buttons.
    void Start() override;
    // Closes the dialog on the back key.
    void Update() override;

    void RequestReview(std::function<void(bool ok)> done) override;
    void LaunchReview(std::function<void()> finished) override;

    // Whether the dialog is shown.
    bool Shown() const;

private:
    void Close();

    std::function<void()> onClosed;
};

}  // namespace standins
