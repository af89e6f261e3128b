/*
 * Keeps the round in progress in the stored game state, so that it can be resumed after a restart.
 * Start decodes and checks a stored round and only offers it; the controller's started event then
 * restores it, unless StartFresh has dropped it first. From there each drop, power-up change,
 * finished clearing and application pause leads to Keep, which captures the round and stores it if
 * the game is at rest. Game over clears the store again. Capture and Restore mirror each other, so
 * a value added to one needs its place in the other.
 */
#include "screens/RoundKeeper.h"

#include "ads/AdsController.h"
#include "ads/HammerAdsButton.h"
#include "ads/PowerUp.h"
#include "board/Block.h"
#include "board/CellGrid.h"
#include "board/Figures1010.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "rotation/Cube.h"
#include "rotation/FaceClearing.h"
#include "state/GameState.h"

#include <algorithm>

namespace screens {
namespace {

using state::GameState;

// The first cell of block k: the block table lists every block's cells, and a block's cells share one colour.
board::CellGrid::Cell FirstCell(const board::CellGrid& grid, std::size_t block) { return grid.LinkBlock()[block].front(); }

}  // namespace

void RoundKeeper::Start() {
    GameState::Init();
    if (controller) {
        Listen(controller->started, [this] {
            if (!offered) return;
            // Copied out before the offer is cleared: Restore works on the copy, and a later start
            // finds nothing left to restore.
            const play::Round round = *offered;
            offered.reset();
            Restore(round);
        });
        Listen(controller->dropEnded, [this] { Keep(); });
        // A grant or a hammer's strike changes the round as much as a drop does, and is kept at once as well.
        if (ads) {
            Listen(ads->Granted(), [this] { Keep(); });
            if (ads->hammerAdsButton) Listen(ads->hammerAdsButton->Changed(), [this] { Keep(); });
        }
        if (controller->block)
            if (auto* clearing = controller->block->GetComponent<rotation::FaceClearing>())
                Listen(clearing->ClearingDone(), [this] { Keep(); });
    }
    // An empty list means that no round is stored, which is also what Forget writes.
    const std::vector<int> stored = GameState::StoredRound();
    if (stored.empty() || !controller || !controller->theme) return;
    // A tutorial under way starts as it always does; nothing is resumed before it has been played.
    if (GameState::Tutorial() < GameState::tutorialFinish) {
        Forget();
        return;
    }
    std::string problem;
    // The numbers of known figures and theme colours bound the stored indices, which may come from
    // damaged data.
    const play::Round::Limits limits{int(board::Figures1010::Figures().size()), int(controller->theme->spriteColors.size())};
    std::optional<play::Round> round = play::Round::Decode(stored, limits, problem);
    if (round) {
        // A full face would wait for a clearing that never comes: the game writes a round only once its faces
        // are cleared.
        board::CellGrid grid;
        // The blocks are laid on a scratch grid first, so the real board stays untouched until the
        // round is accepted.
        for (std::size_t k = 0; k < round->blocks.size(); ++k) {
            const auto cell = FirstCell(grid, k);
            grid.SetCellColor(cell[0], cell[1], cell[2], round->blocks[k]);
        }
        for (int face = 0; face < board::CellGrid::kFaceCount && round; ++face)
            if (grid.CheckSide(face)) {
                problem = "face " + std::to_string(face) + " is full";
                round.reset();
            }
    }
    // Reached both when decoding failed and when a face was full; the damaged data is cleared so
    // that it is not met again at the next start.
    if (!round) {
        engine::Log::Warning("The stored round in progress is damaged and was dropped: {}", problem);
        Forget();
        return;
    }
    offered = *round;
    engine::Log::Info("A round in progress is offered: score {}", round->score);
}

void RoundKeeper::Update() {
    // Game over, or the player left the game for the home screen: the round is over.
    if (running && GameState::EndGame()) Forget();
    if (newGameButton && newGameButton->ActiveSelf() != Offered()) newGameButton->SetActive(Offered());
    if (playButton) {
        // The play button makes room for the new-game button while a round is offered, and is
        // moved only when its place differs.
        const glm::vec2 at = Offered() ? playBeside : playAlone;
        if (playButton->AnchoredPosition() != at) playButton->SetAnchoredPosition(at);
    }
}

void RoundKeeper::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Keep may decline to write, but the flush follows either way, since the application may not
    // run again after a pause.
    Keep();
    GameState::Flush();
}

// Has to run before the controller's started event, whose listener would otherwise restore the
// offer.
void RoundKeeper::StartFresh() {
    if (!offered) return;
    offered.reset();
    Forget();
    engine::Log::Info("The round in progress was left for a new game");
}

// Stores the round only in a state that Restore can rebuild. Whenever a check fails, the round
// stored last stays as it is, so a pause in the middle of a move falls back to the state before
// it.
void RoundKeeper::Keep() {
    if (!controller || !controller->GetGameObject().ActiveInHierarchy()) return;
    if (GameState::Tutorial() < GameState::tutorialFinish || GameState::EndGame() || !GameState::CanTouch()) return;
    const auto& full = GameState::IsFullSide();
    // Start rejects a round with a full face, so none is written while one waits to be cleared.
    if (std::any_of(full.begin(), full.end(), [](bool f) { return f; })) return;
    const play::Round round = Capture();
    // With every offer placed, a resumed game would have no figure left to play.
    if (std::all_of(round.offers.begin(), round.offers.end(), [](const auto& offer) { return offer.placed; }))
        return;
    GameState::SetStoredRound(round.Encode());
    // Only from here on does Update forget the round at game over; before the first Keep, an
    // end-of-game flag already set at start leaves the offered round alone.
    running = true;
}

void RoundKeeper::Forget() {
    running = false;
    GameState::SetStoredRound({});
}

play::Round RoundKeeper::Capture() const {
    play::Round round;
    round.score = GameState::Score();
    round.deletedSide = GameState::DeletedSide();
    round.hammerCount = GameState::HammerCount();
    const ads::PowerUpRule::Held hammer = ads::PowerUp::Hammer().Held();
    round.acquiredHammer = hammer.acquired;
    round.acquiredHammerTime = hammer.cooldownLeft;
    round.resetCount = GameState::ResetCount();
    const ads::PowerUpRule::Held refresh = ads::PowerUp::Refresh().Held();
    round.acquiredReset = refresh.acquired;
    round.acquiredResetTime = refresh.cooldownLeft;
    round.continueCount = GameState::ContinueCount();
    round.hammerArmed = ads && ads->hammerAdsButton && ads->hammerAdsButton->canUse;
    round.hammerPutAway = ads && ads->hammerAdsButton && ads->hammerAdsButton->putAway;
    round.sideNumber = GameState::SideNumber();
    for (std::size_t i = 0; i < round.offers.size() && i < controller->figureControllers.size(); ++i) {
        const play::FigureController& slot = *controller->figureControllers[i];
        // A slot counts as placed when it has no entry in figures, a negative entry or no bricks
        // left.
        const bool placed = i >= controller->figures.size() || controller->figures[i] < 0 || slot.bricks.empty();
        // The remainder of a negative number is negative in C++, so -90 becomes (-90 + 360) % 360
        // = 270, and 450 becomes 90.
        round.offers[i] = {slot.figureIndex, (slot.rotation % 360 + 360) % 360, slot.colorIndex, placed};
    }
    const board::CellGrid& grid = controller->block->Cells();
    for (std::size_t k = 0; k < round.blocks.size(); ++k) {
        // One cell stands for its whole block, because all cells of a block share a colour.
        const auto cell = FirstCell(grid, k);
        round.blocks[k] = grid.ColorAt(cell[0], cell[1], cell[2]);
    }
    return round;
}

void RoundKeeper::Restore(const play::Round& round) {
    board::Block& block = *controller->block;
    block.Initialize();
    for (std::size_t k = 0; k < round.blocks.size(); ++k) {
        // Colour 0 is an empty block, which needs no filling after Initialize.
        if (round.blocks[k] == 0) continue;
        const auto cell = FirstCell(block.Cells(), k);
        block.Fill(cell[0], cell[1], cell[2], round.blocks[k]);
    }
    GameState::SetScore(round.score);
    GameState::SetDeletedSide(round.deletedSide);
    GameState::SetHammerCount(round.hammerCount);
    // Hold takes back the pair that Capture read through Held: what was acquired and the cooldown
    // left.
    ads::PowerUp::Hammer().Hold({round.acquiredHammer, round.acquiredHammerTime});
    GameState::SetResetCount(round.resetCount);
    ads::PowerUp::Refresh().Hold({round.acquiredReset, round.acquiredResetTime});
    GameState::SetContinueCount(round.continueCount);
    GameState::SetSideNumber(round.sideNumber);
    if (controller->cube) {
        // The home screen's spin may still be turning the cube; the round's orientation is taken at once.
        controller->cube->StopRoutine("MoveCube");
        controller->cube->ChangeCube(1, round.sideNumber, 0.0f, true);
    }
    // -1 marks a slot without a playable figure, which Capture reads as placed; the loop below
    // overwrites it for each figure still on offer.
    controller->figures.assign(controller->figureControllers.size(), -1);
    for (std::size_t i = 0; i < controller->figureControllers.size(); ++i) {
        play::FigureController& slot = *controller->figureControllers[i];
        // A slot beyond the stored offers gets a default one.
        const play::Round::Offer offer = i < round.offers.size() ? round.offers[i] : play::Round::Offer{};
        controller->SpawnFigure(slot, offer.figureIndex, float(offer.rotation), offer.colorIndex);
        // A placed figure is spawned as well and then stripped of its bricks; the empty list and
        // the -1 kept in figures let the next Capture see it as placed again.
        if (offer.placed) {
            for (auto* brick : slot.bricks) controller->OffBrick(*brick);
            slot.bricks.clear();
        } else {
            controller->figures[i] = offer.figureIndex;
        }
        slot.ResetPosition();
    }
    if (ads) {
        ads->ResumeCooldowns();
        if (round.hammerArmed) ads->ArmHammer();
        if (ads->hammerAdsButton && !round.hammerArmed) ads->hammerAdsButton->putAway = round.hammerPutAway;
    }
    engine::Log::Info("The round in progress was resumed: score {}", round.score);
    // Stores the resumed round through the usual checks and so marks it as running, which lets a
    // later game over clear it.
    Keep();
}

}  // namespace screens
