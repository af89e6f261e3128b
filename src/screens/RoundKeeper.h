#pragma once

#include "engine/Component.h"
#include "play/Round.h"

#include <glm/vec2.hpp>

#include <optional>

namespace ads {
class AdsController;
}
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace play {
class GameController;
}

namespace screens {

// Keeps the round in progress in the save store so that quitting or a crash never loses it. The round is
// written after every drop (once the faces it filled are cleared), every grant of an advert and every change of
// the hammer (a strike, put away, taken out), at pause and at quit, and forgotten at
// game over and when the player leaves the game for the home screen; the tutorial is never kept. At the
// next start the home screen offers it: the play button resumes it, the new-game button beside it starts
// afresh. A stored round this game cannot have written is dropped with a log line.
class RoundKeeper : public engine::Component {
public:
    play::GameController* controller = nullptr;
    ads::AdsController* ads = nullptr;
    // Shown while a round is offered; the play button then stands left of it.
    engine::GameObject* newGameButton = nullptr;
    engine::RectTransform* playButton = nullptr;
    // Where the play button stands alone and beside the new-game button.
    glm::vec2 playAlone{0.0f};
    glm::vec2 playBeside{0.0f};

    // True while a stored round waits for the play button.
    bool Offered() const { return offered.has_value(); }

    // The new-game button: the offered round is dropped, so that play starts a fresh game.
    void StartFresh();

    // Writes the round in progress when one is being played and stands still (no face waiting to be cleared).
    void Keep();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // The round as the game stands now.
    play::Round Capture() const;
    // Lays the round out on the board, the slots, the cube and the counters.
    void Restore(const play::Round& round);
    // Forgets the stored round.
    void Forget();

    std::optional<play::Round> offered;
    // True from the first write of a round until it is forgotten.
    bool running = false;
};

}  // namespace screens
