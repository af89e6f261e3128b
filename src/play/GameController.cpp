#include "play/GameController.h"

#include "audio/SoundManager.h"
#include "board/Block.h"
#include "board/Figures1010.h"
#include "board/NumberedBrick.h"
#include "board/Placement.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "play/FigureController.h"
#include "play/OfferDraw.h"
#include "platform/Haptics.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <algorithm>
#include <cmath>

namespace play {
namespace {

using state::GameState;

constexpr int kPoolSize = 100;

// A cell index this far from the drop area is as good as any farther one, and fits an int with room to spare.
constexpr float kFarCell = 1.0e6f;

// Rounds to the nearest integer, halves to the even neighbour. Any float is safe: values beyond kFarCell
// (infinities too) saturate there, and NaN, a point nowhere, becomes a cell far below the area.
int RoundHalfEven(float value) {
    if (std::isnan(value)) return -int(kFarCell);
    return int(std::nearbyint(std::clamp(value, -kFarCell, kFarCell)));
}

}  // namespace

void GameController::Start() {
    GameState::SetEndGame(false);
    if (trfScore && block) {
        glm::vec3 p = trfScore->Position();
        block->fieldCenter = {p.x, p.y - 10.0f};
    }
    if (gameOverPanel) gameOverPanel->SetActive(false);
    if (tutorialFinishText) tutorialFinishText->SetActive(false);
    for (auto* slot : figureControllers)
        slot->AddPointerUp([this](FigureController& released) { FigureOnPointerUp(released); });
    SetBrickPool();
    ChangeScreen();
    // Until the tutorial script exists, a first run starts a normal game like every later one.
    FinishTutorial();
    block->Initialize();
    SpawnNewFigures();
}

void GameController::Update() {
    if (GameState::EndGame())
        for (const auto& listener : endedFrame) listener();
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) ChangeScreen();
}

void GameController::SetBrickPool() {
    for (int i = 0; i < kPoolSize; ++i) {
        auto& brick = GetScene().Instantiate(brickTemplate, brickPoolParent);
        brick.SetActive(false);
        poolBrickList.push_back(brick.GetComponent<board::NumberedBrick>());
    }
}

board::NumberedBrick& GameController::PopBrick() {
    for (auto* brick : poolBrickList) {
        if (!brick->GetGameObject().ActiveSelf()) {
            brick->GetGameObject().SetActive(true);
            return *brick;
        }
    }
    auto& copy = GetScene().Instantiate(brickTemplate, nullptr);
    poolBrickList.push_back(copy.GetComponent<board::NumberedBrick>());
    return *poolBrickList.back();
}

void GameController::OffBrick(board::Brick& brick) {
    brick.GetGameObject().SetActive(false);
    brick.GetTransform().SetParent(brickPoolParent, true);
}

void GameController::ChangeScreen() {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    const float side = std::min(195.0f + ((w / h) / 0.5625f) * 520.0f, 715.0f);
    if (fieldTransform) fieldTransform->SetSize({side, side});
    originWidth = w;
    originHeight = h;
}

void GameController::SpawnNewFigures() {
    const OfferDraw offer(int(board::Figures1010::Figures().size()), int(theme->spriteColors.size()));
    const auto offers =
        offer.Deal(figureControllers.size(), [](int low, int high) { return engine::Random::Range(low, high); });
    figures.assign(figureControllers.size(), 0);
    for (std::size_t i = 0; i < figureControllers.size(); ++i) {
        figures[i] = offers[i].figureIndex;
        SpawnFigure(*figureControllers[i], offers[i].figureIndex, offers[i].rotation, offers[i].colorIndex);
    }
    CheckFinish();
}

void GameController::SpawnFigure(FigureController& slot, int figureIndex, float rotation, int colorIndex) {
    auto& rect = slot.Rect();
    rect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    slot.figureIndex = figureIndex;
    slot.colorIndex = colorIndex;
    for (auto* brick : slot.bricks) OffBrick(*brick);
    slot.bricks.clear();
    const auto& shape = board::Figures1010::Figures()[std::size_t(figureIndex)];
    const int rows = int(shape.size()), cols = int(shape.front().size());
    const glm::vec2 size = rect.Size();
    for (int k = 0; k < rows; ++k) {
        for (int col = 0; col < cols; ++col) {
            if (shape[std::size_t(rows - 1 - k)][std::size_t(col)] == 0) continue;
            board::NumberedBrick& brick = PopBrick();
            auto& brickRect = static_cast<engine::RectTransform&>(brick.GetTransform());
            brickRect.SetParent(&rect, false);
            slot.bricks.push_back(&brick);
            brickRect.SetLocalScale(glm::vec3(1.0f));
            brickRect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            brickRect.SetAnchors({0.5f, 0.5f});
            const glm::vec2 pivot = brickRect.Pivot();
            brickRect.SetAnchoredPosition({(float(col) - float(cols) / 2.0f + pivot.x) * size.x / 4.0f,
                                           (float(k) - float(rows) / 2.0f + pivot.y) * size.y / 4.0f});
            brick.SetColorIndex(colorIndex);
        }
    }
    rect.SetLocalEulerAngles({0.0f, 0.0f, rotation});
}

void GameController::CheckFinish() {
    bool fits = false;
    for (std::size_t i = 0; i < figureControllers.size() && !fits; ++i)
        fits = figures[i] >= 0 && block->CanPlaceFigure(figureControllers[i]->figureIndex);
    const auto& full = GameState::IsFullSide();
    if (std::any_of(full.begin(), full.end(), [](bool f) { return f; })) return;
    if (fits) return;
    GameState::SetEndGame(true);
    // The spin runs on this component so that going home, which switches it off, stops it too.
    if (cube) StartRoutine(cube->GameOver());
    StartRoutine(DisplayGameOver());
}

engine::Routine GameController::DisplayGameOver() {
    co_await engine::WaitSeconds{3.0f};
    services::AnalyticsMgr::EventGameOver(GameState::Score());
    if (gameOverPanel) gameOverPanel->SetActive(true);
    if (gpgsController) {
        gpgsController->DoAutoLogin();
        gpgsController->GetDeletedSide();
        gpgsController->GetTopScore();
    }
}

void GameController::ResetGame() {
    GameState::SetEndGame(true);
    GameState::SetScore(0);
    GameState::SetDeletedSide(0);
    GameState::SetAcquiredHammer(0);
    GameState::SetAcquiredHammerTime(0);
    GameState::SetAcquiredReset(0);
    GameState::SetAcquiredResetTime(0);
    GameState::SetContinueCount(0);
    if (cube) cube->AllowAllTurns();
    block->Initialize();
    for (auto* slot : figureControllers) {
        for (auto* brick : slot->bricks) OffBrick(*brick);
        slot->bricks.clear();
    }
    SpawnNewFigures();
    GameState::SetEndGame(false);
    if (ContinueButton) ContinueButton->SetActive(true);
}

void GameController::ContinueGame() {
    // The face at the front when the reward arrives: the cube has turned during the game-over spin.
    block->Empty(GameState::SideNumber()[2]);
    GameState::SetEndGame(false);
}

void GameController::EndGame() {
    ResetGame();
    if (GameState::Tutorial() < GameState::tutorialFinish) {
        FinishTutorial();
        GameState::SetTutorial(GameState::tutorialFinish);
        block->Initialize();
        SpawnNewFigures();
    }
    block->Initialize();
    GameState::SetEndGame(true);
}

void GameController::FinishTutorial() {
    GameState::SetTutorial(GameState::tutorialFinish);
    if (cube) cube->onDrag = true;
    block->Initialize();
    GameState::SetScore(0);
    GameState::SetDeletedSide(0);
    PlayText();
}

void GameController::IsSuccess() {
    if (GameState::VibrationState()) platform::Haptics::Current().Vibrate(50, 50);
    if (soundManager) soundManager->PlayCorrenctBlock();
}

void GameController::IsFail() {
    if (soundManager) soundManager->PlayDeniedBlock();
}

GameController::Grid GameController::FieldGrid() const {
    // Read afresh on every call, so the cells follow any change of the drop area's size or place.
    auto corners = fieldTransform->GetWorldCorners();
    const glm::vec2 c0(corners[0]), c2(corners[2]);
    return {c0, (c2 - c0) / 4.0f};
}

glm::ivec2 GameController::BrickPositionToCoords(glm::vec3 position, glm::vec2 pivot) const {
    const Grid grid = FieldGrid();
    const glm::vec2 cell = (glm::vec2(position) - grid.origin - grid.cell * pivot) / grid.cell;
    return {RoundHalfEven(cell.x), RoundHalfEven(cell.y)};
}

glm::vec2 GameController::CoordsToBrickPosition(glm::vec2 pivot) const {
    const Grid grid = FieldGrid();
    return grid.origin + (pivot + 0.5f) * grid.cell;
}

void GameController::FigureOnPointerUp(FigureController& slot) {
    if (!UI || !UI->ActiveInHierarchy()) return;
    const int front = GameState::SideNumber()[2];
    std::vector<glm::ivec2> coord;
    for (const board::Brick* brick : slot.bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        coord.push_back(BrickPositionToCoords(brickRect.Position(), brickRect.Pivot()));
    }
    // A figure whose first brick lies on the face is aimed at it, whatever becomes of its other bricks.
    if (!coord.empty() && board::Placement::OnFace(coord[0]))
        for (const auto& listener : dropAimed)
            if (!listener(front)) return;
    const board::Placement::Result placement = board::Placement::Test(block->Cells(), front, cube->angle, coord);
    if (placement.outcome != board::Placement::Outcome::Placed) {
        IsFail();
        return;
    }

    for (std::size_t j = 0; j < slot.bricks.size(); ++j) {
        const glm::ivec2 cell = placement.cells[j];
        block->Fill(front, cell.x, cell.y, slot.bricks[j]->ColorIndex());
        OffBrick(*slot.bricks[j]);
        GameState::AddScore(1);
    }
    IsSuccess();
    for (const auto& listener : scored) listener(placement.points, CoordsToBrickPosition(placement.centre));
    bool dealt = false;
    for (const auto& listener : placed) dealt = listener() || dealt;
    if (dealt) return;

    const int bonus = block->EmptySide();
    GameState::AddScore(bonus);
    const auto index = std::size_t(std::find(figureControllers.begin(), figureControllers.end(), &slot) - figureControllers.begin());
    if (index < figures.size()) figures[index] = -1;
    slot.bricks.clear();
    slot.ResetPosition();
    bool dealtElsewhere = false;
    for (const auto& listener : slotEmptied) dealtElsewhere = listener(bonus) || dealtElsewhere;
    if (dealtElsewhere) return;
    bool allEmpty = std::all_of(figureControllers.begin(), figureControllers.end(), [](auto* s) { return s->bricks.empty(); });
    // A new offer is tested for game over as it is dealt; testing the same board again would end the game
    // twice, with two spins and two popups. Until the tutorial is finished only a new offer is tested.
    if (allEmpty)
        SpawnNewFigures();
    else if (GameState::Tutorial() >= GameState::tutorialFinish)
        CheckFinish();
}

}  // namespace play
