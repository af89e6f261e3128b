#include "play/GameController.h"

#include "audio/SoundManager.h"
#include "board/Block.h"
#include "board/Figures1010.h"
#include "board/NumberedBrick.h"
#include "board/Placement.h"
#include "board/RotateIndex.h"
#include "board/ThemePreset.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "play/FigureController.h"
#include "play/OfferDraw.h"
#include "platform/Haptics.h"
#include "rotation/Cube.h"
#include "services/AnalyticsMgr.h"
#include "services/PlayServiceController.h"
#include "state/GameState.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace play {
namespace {

using state::GameState;

constexpr int kPoolSize = 100;

constexpr const char* kPlaceText = "Place the block in the cube.";
// The see-through of the tutorial figure's bricks.
constexpr float kTutorialFigureAlpha = 0.7f;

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
    if (tutorialFinishText) tutorialFinishText->GetGameObject().SetActive(false);
    for (auto* slot : figureControllers)
        slot->AddPointerUp([this](FigureController& released) { FigureOnPointerUp(released); });
    SetBrickPool();
    ChangeScreen();
    if (int(GameState::Tutorial()) != 0) {
        FinishTutorial();
        block->Initialize();
        SpawnNewFigures();
        NotifyStarted();
        return;
    }
    DoTutorial();
    SpawnTutorialFigures();
    for (engine::GameObject* button : {LeftRotationButton, RightRotationButton})
        if (button) button->SetActive(false);
}

void GameController::NotifyStarted() const {
    for (const auto& listener : started) listener();
}

void GameController::Update() {
    if (GameState::EndGame())
        for (const auto& listener : endedFrame) listener();
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) ChangeScreen();
    preview.reset();
    for (const FigureController* slot : figureControllers)
        if (slot && slot->Held() && !preview) preview = PreviewOf(*slot);
}

std::vector<glm::ivec2> GameController::ViewCellsOf(const FigureController& slot) const {
    std::vector<glm::ivec2> coord;
    for (const board::Brick* brick : slot.bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        coord.push_back(BrickPositionToCoords(brickRect.Position(), brickRect.Pivot()));
    }
    return coord;
}

std::optional<GameController::Preview> GameController::PreviewOf(const FigureController& slot) const {
    if (!block || !cube || slot.bricks.empty()) return std::nullopt;
    const int front = GameState::SideNumber()[2];
    const std::vector<glm::ivec2> coord = ViewCellsOf(slot);
    const board::Placement::Result placement = board::Placement::Test(block->Cells(), front, cube->angle, coord);
    Preview result;
    result.face = front;
    result.colorIndex = slot.colorIndex;
    result.accepted = placement.outcome == board::Placement::Outcome::Placed;
    for (glm::ivec2 view : coord) {
        if (!board::Placement::OnFace(view)) continue;
        result.viewCells.push_back(view);
        result.cells.push_back(board::RotateIndex(view, cube->angle));
    }
    if (result.cells.empty()) return std::nullopt;
    return result;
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
    const float side = FieldSide();
    if (fieldTransform) fieldTransform->SetSize({side, side});
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

float GameController::FieldSide() {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    return std::min(195.0f + ((w / h) / 0.5625f) * 520.0f, 715.0f);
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
    slot.StopShake();
    auto& rect = slot.Rect();
    rect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    slot.figureIndex = figureIndex;
    slot.colorIndex = colorIndex;
    slot.rotation = int(std::lround(rotation));
    for (auto* brick : slot.bricks) OffBrick(*brick);
    if (tutorialFigure && tutorialFigure->GetGameObject().ActiveSelf()) {
        for (auto* brick : tutorialFigureBricks) OffBrick(*brick);
        tutorialFigureBricks.clear();
    }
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
    for (const auto& listener : gameEnded) listener();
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
    gameReset.Emit();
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

void GameController::DoTutorial() {
    // A stage's set-up that comes after the tutorial was finished or left would lay a tutorial board and offer
    // under a normal game.
    if (GameState::Tutorial() >= GameState::tutorialFinish) return;
    for (const auto& listener : pointersReset) listener();
    switch (int(GameState::Tutorial())) {
        case 0: DoTutorial0(); break;
        case 1: DoTutorial1(); break;
        case 2: DoTutorial2(); break;
        case 3: DoTutorial3(); break;
        case 4: DoTutorial4(); break;
        case 5: DoTutorial5(); break;
        case 6:
            services::AnalyticsMgr::EventTutorialClear();
            FinishTutorial();
            return;
        default: break;
    }
    SpawnTutorialFigures();
}

void GameController::SetStage(bool left, bool right, bool up, bool down, const char* text) {
    if (cube) {
        cube->dragLeft = left;
        cube->dragRight = right;
        cube->dragUp = up;
        cube->dragDown = down;
    }
    if (!tutorialText) return;
    tutorialText->SetString(text);
    tutorialText->GetGameObject().SetActive(true);
}

void GameController::ShowDrag(std::size_t slot, glm::vec2 point) {
    const glm::vec2 to = CoordsToBrickPosition(point);
    for (const auto& listener : dragShown) listener(*figureControllers[slot], to);
}

void GameController::DoTutorial0() {
    block->Tutorial0();
    SetStage(false, false, false, false, kPlaceText);
    ShowDrag(0, {1.5f, 3.0f});
}

void GameController::DoTutorial1() {
    block->Tutorial1();
    SetStage(false, false, false, false, kPlaceText);
    ShowDrag(1, {1.5f, 2.0f});
}

void GameController::DoTutorial2() {
    block->Tutorial2();
    SetStage(true, false, false, false, "Swipe Left");
    for (const auto& listener : swipeShown) listener(2);
}

void GameController::DoTutorial3() {
    block->Tutorial3();
    SetStage(true, false, false, false, "Swipe Left");
    for (const auto& listener : swipeShown) listener(2);
}

void GameController::DoTutorial4() {
    block->Tutorial4();
    SetStage(false, false, true, false, "Swipe Up");
    for (const auto& listener : swipeShown) listener(0);
}

void GameController::DoTutorial5() {
    for (engine::GameObject* button : {LeftRotationButton, RightRotationButton})
        if (button) button->SetActive(true);
    if (cube) cube->rotationButtonSeq.Play();
    block->Tutorial5();
    SetStage(true, true, true, true, "Touch the rotation button.");
    // Swipes are off; the rotation buttons still turn the cube, each by its own direction's permission.
    if (cube) cube->onDrag = false;
}

void GameController::SpawnTutorialFigures() {
    const float stage = GameState::Tutorial();
    // Once the tutorial is over the slots and their figure table belong to the normal game.
    if (stage >= GameState::tutorialFinish) return;
    // The first and the fourth figure of stage 0 come with the whole row of three.
    struct Slot {
        int figureIndex, colorIndex;
    };
    std::optional<std::array<Slot, 3>> row;
    if (stage == 0.0f) row = std::array<Slot, 3>{{{5, 1}, {5, 5}, {5, 2}}};
    if (stage == 0.3f) row = std::array<Slot, 3>{{{0, 3}, {1, 4}, {0, 6}}};
    figures.assign(figureControllers.size(), 0);
    if (row) {
        for (std::size_t i = 0; i < figureControllers.size(); ++i) {
            SpawnFigure(*figureControllers[i], (*row)[i].figureIndex, 0.0f, (*row)[i].colorIndex);
            figures[i] = (*row)[i].figureIndex;
            figureControllers[i]->isUse = i == 0;
        }
        SpawnTutorialFigure((*row)[0].figureIndex, 0.0f, (*row)[0].colorIndex);
        return;
    }
    figures[0] = figures[2] = -1;
    struct Offer {
        int figureIndex;
        float rotation;
        int colorIndex;
    };
    // The one figure of stages 1 to 5, offered in slot 1.
    static constexpr std::array<Offer, 5> kOffers{
        {{1, 0.0f, 2}, {8, 270.0f, 3}, {5, 270.0f, 1}, {2, 270.0f, 4}, {7, 270.0f, 5}}};
    const int whole = int(stage);
    if (whole < 1 || whole > 5) return;
    const Offer& offer = kOffers[std::size_t(whole - 1)];
    FigureController& slot = *figureControllers[1];
    SpawnFigure(slot, offer.figureIndex, offer.rotation, offer.colorIndex);
    figures[1] = offer.figureIndex;
    if (whole < 5) SpawnTutorialFigure(offer.figureIndex, offer.rotation, offer.colorIndex);
    // Stage 0 left slot 1 usable for stage 1; later stages free it once their turns are done.
    if (whole > 1) slot.isUse = false;
}

void GameController::SpawnTutorialFigure(int figureIndex, float rotation, int colorIndex) {
    if (!tutorialFigure) return;
    engine::RectTransform& rect = *tutorialFigure;
    rect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tutorialFigureIndex = figureIndex;
    tutorialColorIndex = colorIndex;
    for (auto* brick : tutorialFigureBricks) OffBrick(*brick);
    tutorialFigureBricks.clear();
    const auto& shape = board::Figures1010::Figures()[std::size_t(figureIndex)];
    const int rows = int(shape.size()), cols = int(shape.front().size());
    const glm::vec2 cell = rect.Size() / 4.0f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (shape[std::size_t(rows - 1 - r)][std::size_t(c)] == 0) continue;
            board::NumberedBrick& brick = PopBrick();
            engine::Log::Info("Tutorial brick active in the scene: {}", brick.GetGameObject().ActiveInHierarchy());
            auto& brickRect = static_cast<engine::RectTransform&>(brick.GetTransform());
            brickRect.SetParent(&rect, false);
            tutorialFigureBricks.push_back(&brick);
            brickRect.SetLocalScale(glm::vec3(1.0f));
            brickRect.SetAnchors({0.5f, 0.5f});
            const glm::vec2 pivot = brickRect.Pivot();
            brickRect.SetAnchoredPosition({(float(c) - float(cols) / 2.0f) * cell.x + cell.x * pivot.x,
                                           (float(r) - float(rows) / 2.0f) * cell.y + cell.y * pivot.y});
            brick.SetColorIndex(colorIndex);
            glm::vec4 colour = theme->ColorOf(colorIndex);
            colour.w = kTutorialFigureAlpha;
            if (auto* image = brick.GetComponent<engine::Image>()) image->SetColor(colour);
        }
    }
    rect.SetLocalEulerAngles({0.0f, 0.0f, rotation});
}

void GameController::FinishTutorial() {
    GameState::SetTutorial(GameState::tutorialFinish);
    // The next stage's set-up may still be pending after a clear.
    CancelInvoke(kDoTutorialCall);
    if (cube) cube->onDrag = true;
    block->Initialize();
    GameState::SetScore(0);
    GameState::SetDeletedSide(0);
    if (tutorialText) tutorialText->GetGameObject().SetActive(false);
    // The hammers of the last stage belong to the tutorial, not to the game that follows it.
    RemoveTutorialHammer();
    PlayText();
}

void GameController::PlayText() {
    if (!tutorialFinishText) return;
    engine::Text& banner = *tutorialFinishText;
    banner.GetGameObject().SetActive(true);
    auto& rect = static_cast<engine::RectTransform&>(banner.GetTransform());
    rect.SetSize({500.0f, 500.0f});
    auto fontSize = [&banner] { return float(banner.FontSize()); };
    auto setFontSize = [&banner](float value) { banner.SetFontSize(int(value)); };
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Float(fontSize, setFontSize, 0.0f, 0.0f, &banner))
        .Append(engine::Tweens::Float(fontSize, setFontSize, 150.0f, 1.0f, &banner))
        .Append(engine::Tweens::Float(fontSize, setFontSize, 0.0f, 0.3f, &banner))
        .Append(engine::Tweens::Vector2(
            [&rect] { return rect.Size(); }, [&rect](glm::vec2 size) { rect.SetSize(size); }, glm::vec2(0.0f), 0.0f,
            &banner));
}

void GameController::MakeTutorialHammer() {
    const auto corners = fieldTransform->GetWorldCorners();
    const glm::vec3 p0 = corners[0], p2 = corners[2];
    const float w = (p2.x - p0.x) / 4.0f, h = (p2.y - p0.y) / 4.0f;
    std::array<glm::vec3, 4> points{};
    const std::array<glm::vec2, 4> steps{{{1.65f, 1.4f}, {1.65f, 2.4f}, {2.65f, 1.4f}, {2.65f, 2.4f}}};
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = p0 + glm::vec3(w * steps[i].x, h * steps[i].y, 0.0f);
    for (const auto& listener : hammersShown) listener(points);
}

void GameController::RemoveTutorialHammer() {
    for (const auto& listener : hammersRemoved) listener();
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
    const std::vector<glm::ivec2> coord = ViewCellsOf(slot);
    // A figure whose first brick lies on the face is aimed at it, whatever becomes of its other bricks.
    if (!coord.empty() && board::Placement::OnFace(coord[0]))
        for (const auto& listener : dropAimed)
            if (!listener(front)) return;
    const board::Placement::Result placement = board::Placement::Test(block->Cells(), front, cube->angle, coord);
    if (placement.outcome != board::Placement::Outcome::Placed) {
        IsFail();
        slot.StartShake();
        for (const auto& listener : refused) listener(coord);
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
    for (const auto& listener : dropEnded) listener();
}

}  // namespace play
