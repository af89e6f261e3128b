#include "play/GameController.h"

#include "audio/SoundManager.h"
#include "board/Block.h"
#include "board/Figures1010.h"
#include "board/NumberedBrick.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "play/FigureController.h"
#include "platform/Haptics.h"
#include "rotation/Cube.h"
#include "screens/GameOverPopup.h"
#include "screens/ScoreText.h"
#include "services/AnalyticsMgr.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (gameOverPopup && gameOverPopup->popupPanel) gameOverPopup->popupPanel->SetActive(false);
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
    if (GameState::EndGame() && blockScoreText) blockScoreText->InitScore();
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
    figures.assign(figureControllers.size(), 0);
    const int shapes = int(board::Figures1010::Figures().size());
    const int colours = int(theme->spriteColors.size());
    for (std::size_t i = 0; i < figureControllers.size();) {
        int f = engine::Random::Range(0, shapes);
        float r = 90.0f * float(engine::Random::Range(0, 4));
        int c = engine::Random::Range(1, colours);
        figures[i] = f;
        bool clash = false;
        for (std::size_t j = 0; j < i; ++j)
            clash = clash || f == figures[j] || c == figureControllers[j]->colorIndex;
        if (clash) continue;
        SpawnFigure(*figureControllers[i], f, r, c);
        ++i;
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
    if (gameOverPopup && gameOverPopup->popupPanel) gameOverPopup->popupPanel->SetActive(true);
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

bool GameController::IsConnect(const std::vector<glm::ivec2>& coord, int brickCount) {
    for (auto& column : table) column.fill(0);
    for (const auto& c : coord) table[std::size_t(c.x)][std::size_t(c.y)] = 1;
    return !coord.empty() && ConnectCount(coord[0]) == brickCount;
}

int GameController::ConnectCount(glm::ivec2 p) {
    table[std::size_t(p.x)][std::size_t(p.y)] = 2;
    int count = 1;
    for (glm::ivec2 n : {glm::ivec2(p.x - 1, p.y), glm::ivec2(p.x + 1, p.y), glm::ivec2(p.x, p.y + 1), glm::ivec2(p.x, p.y - 1)})
        if (n.x >= 0 && n.x < 4 && n.y >= 0 && n.y < 4 && table[std::size_t(n.x)][std::size_t(n.y)] == 1) count += ConnectCount(n);
    return count;
}

void GameController::FigureOnPointerUp(FigureController& slot) {
    if (!UI || !UI->ActiveInHierarchy()) return;
    const int front = GameState::SideNumber()[2];
    std::vector<glm::ivec2> coord(slot.bricks.size());
    for (std::size_t i = 0; i < slot.bricks.size(); ++i) {
        auto& brickRect = static_cast<engine::RectTransform&>(slot.bricks[i]->GetTransform());
        coord[i] = BrickPositionToCoords(brickRect.Position(), brickRect.Pivot());
        if (coord[i].x < 0 || coord[i].y < 0 || coord[i].x > 3 || coord[i].y > 3) {
            IsFail();
            return;
        }
        // Tutorial stage 4 takes figures only on the face it started on.
        if (int(GameState::Tutorial()) == 4 && front != GameState::StartSide()) return;
        glm::ivec2 cell = cube->RotateIndex(coord[i]);
        if (block->Cells().ColorAt(front, cell.x, cell.y) != 0) {
            IsFail();
            return;
        }
    }
    if (!IsConnect(coord, int(slot.bricks.size()))) {
        IsFail();
        return;
    }

    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = 0.0f, maxY = 0.0f;
    for (std::size_t j = 0; j < slot.bricks.size(); ++j) {
        glm::ivec2 cell = cube->RotateIndex(coord[j]);
        block->Fill(front, cell.x, cell.y, slot.bricks[j]->ColorIndex());
        OffBrick(*slot.bricks[j]);
        GameState::AddScore(1);
        minX = std::min(minX, float(coord[j].x));
        maxX = std::max(maxX, float(coord[j].x));
        minY = std::min(minY, float(coord[j].y));
        maxY = std::max(maxY, float(coord[j].y));
        if (GameState::Tutorial() == 3.1f) GameState::SetTutorial(3.2f);
    }

    IsSuccess();
    const float stage = GameState::Tutorial();
    if (blockScoreText)
        blockScoreText->ShowScore(int(slot.bricks.size()), CoordsToBrickPosition({(minX + maxX) / 2, (minY + maxY) / 2}));
    // The first figures of the tutorial lead to the next one.
    auto makeUsable = [&](std::size_t index) { figureControllers[index]->isUse = true; };
    if (stage == 0.0f) {
        GameState::SetTutorial(0.1f);
        SpawnTutorialFigure(5, 0, 5);
        makeUsable(1);
    } else if (stage == 0.1f) {
        GameState::SetTutorial(0.2f);
        SpawnTutorialFigure(5, 0, 2);
        makeUsable(2);
    } else if (stage == 0.2f) {
        GameState::SetTutorial(0.3f);
        SpawnTutorialFigures();
        return;
    } else if (stage == 0.3f) {
        GameState::SetTutorial(0.4f);
        SpawnTutorialFigure(1, 0, 4);
        makeUsable(1);
    } else if (stage == 0.4f) {
        GameState::SetTutorial(0.5f);
        SpawnTutorialFigure(0, 0, 6);
        makeUsable(2);
    }
    if (GameState::Tutorial() == 2.1f || GameState::Tutorial() == 3.3f) cube->AllowAllTurns();
    const int bonus = block->EmptySide();
    GameState::AddScore(bonus);
    const auto index = std::size_t(std::find(figureControllers.begin(), figureControllers.end(), &slot) - figureControllers.begin());
    if (index < figures.size()) figures[index] = -1;
    if (bonus > 0 && GameState::Tutorial() < GameState::tutorialFinish) {
        const float next = std::floor(GameState::Tutorial()) + 1.0f;
        GameState::SetTutorial(next);
        float delay = next < 3 ? 0.8f : next == 3 ? 1.7f : next == 4 ? 2.6f : (next == 5 || next == 6) ? 0.8f : -1.0f;
        if (delay >= 0) Invoke("DoTutorial", delay, [this] { DoTutorial(); });
    }
    slot.bricks.clear();
    slot.ResetPosition();
    if (int(GameState::Tutorial()) < 6) return;
    bool allEmpty = std::all_of(figureControllers.begin(), figureControllers.end(), [](auto* s) { return s->bricks.empty(); });
    if (allEmpty) SpawnNewFigures();
    if (GameState::Tutorial() >= GameState::tutorialFinish) CheckFinish();
}

}  // namespace play
