/*
 * Turns a released figure into board cells, score and the next offer, and runs the stages of the
 * tutorial on the same slots and brick pool. A drop is measured in view cells through FieldGrid,
 * judged by board::Placement::Test before anything is changed, then written to the block, after
 * which signals let listeners take over at fixed points. Bricks circulate between the pool, the
 * slots and the tutorial figure, and a brick's own active flag is what marks it as taken. The
 * figures table runs parallel to figureControllers and must be filled by a deal before CheckFinish
 * reads it. Shared flags such as the ended state and the tutorial value live in GameState, so the
 * order in which they are set matters to the calls that follow.
 */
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

// The see-through of the tutorial figure's bricks.
constexpr float kTutorialFigureAlpha = 0.7f;

// A cell index this far from the drop area is as good as any farther one, and fits an int with room to spare.
constexpr float kFarCell = 1.0e6f;

// Rounds to the nearest integer, halves to the even neighbour. Any float is safe: values beyond kFarCell
// (infinities too) saturate there, and NaN, a point nowhere, becomes a cell far below the area.
int RoundHalfEven(float value) {
    // NaN has to be caught first: std::clamp would pass it through, and converting NaN to int is
    // undefined behaviour.
    if (std::isnan(value)) return -int(kFarCell);
    return int(std::nearbyint(std::clamp(value, -kFarCell, kFarCell)));
}

}  // namespace

// Listeners, pool and drop area are made ready before any figure is dealt. DoTutorial may already
// deal the stage's figures; the second deal replaces them, because SpawnFigure first hands a
// slot's old bricks back. The rotation buttons are hidden last, so they start hidden even if the
// stage's set-up showed them.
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
    // Only the integer part counts: a saved value of 0.5 still starts the tutorial, while 1.0 or
    // more skips straight to a normal game.
    if (int(GameState::Tutorial()) != 0) {
        FinishTutorial();
        block->Initialize();
        SpawnNewFigures();
        started.Emit();
        return;
    }
    DoTutorial();
    SpawnTutorialFigures();
    for (engine::GameObject* button : {LeftRotationButton, RightRotationButton})
        if (button) button->SetActive(false);
}

void GameController::Update() {
    if (GameState::EndGame()) endedFrame.Emit();
    if (float(engine::Screen::Width()) != originWidth || float(engine::Screen::Height()) != originHeight) ChangeScreen();
    // The preview is rebuilt from nothing each frame, so it disappears by itself once no slot is
    // held. If several slots were held, the first one that yields a landing would win.
    preview.reset();
    for (const FigureController* slot : figureControllers)
        if (slot && slot->Held() && !preview) preview = PreviewOf(*slot);
}

// The result keeps the order of slot.bricks. FigureOnPointerUp depends on that when it pairs
// placement.cells[j] with bricks[j], so cells off the face are kept here and not filtered out.
std::vector<glm::ivec2> GameController::ViewCellsOf(const FigureController& slot) const {
    std::vector<glm::ivec2> coord;
    for (const board::Brick* brick : slot.bricks) {
        auto& brickRect = static_cast<const engine::RectTransform&>(brick->GetTransform());
        coord.push_back(BrickPositionToCoords(brickRect.Position(), brickRect.Pivot()));
    }
    return coord;
}

// Uses the same cells and the same Placement::Test as FigureOnPointerUp, so the two must be
// changed together or the preview would promise a landing that the drop refuses.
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
        // Bricks beyond the edge are left out, so a refused figure can give fewer cells than it
        // has bricks. The two lists stay parallel because both are filled after this test.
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

// Looks for the first brick whose own flag is off. ActiveSelf is used rather than the state in the
// hierarchy: a brick under a hidden parent is still in use and must not be handed out twice.
board::NumberedBrick& GameController::PopBrick() {
    for (auto* brick : poolBrickList) {
        if (!brick->GetGameObject().ActiveSelf()) {
            brick->GetGameObject().SetActive(true);
            return *brick;
        }
    }
    // The new brick has no parent yet; both callers put it under their figure's rectangle straight
    // away.
    auto& copy = GetScene().Instantiate(brickTemplate, nullptr);
    poolBrickList.push_back(copy.GetComponent<board::NumberedBrick>());
    return *poolBrickList.back();
}

// Switching the brick off is what makes it available to PopBrick. Lists such as slot.bricks still
// point at it afterwards, so clearing them is up to the caller.
void GameController::OffBrick(board::Brick& brick) {
    brick.GetGameObject().SetActive(false);
    brick.GetTransform().SetParent(brickPoolParent, true);
}

void GameController::ChangeScreen() {
    const float side = FieldSide();
    if (fieldTransform) fieldTransform->SetSize({side, side});
    // Remembering the size keeps Update from resizing again until the screen changes. Both values
    // start at 0, which no real screen matches.
    originWidth = float(engine::Screen::Width());
    originHeight = float(engine::Screen::Height());
}

float GameController::FieldSide() {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // Worked example: 1080 x 1920 gives a ratio of 0.5625, so 195 + 520 = 715. A taller 1080 x
    // 2400 gives 0.45, so 195 + 0.8 * 520 = 611. Wider screens are capped at 715.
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
    // Comes after the whole table and all slots are filled, since one fitting figure is enough to
    // go on. A fresh offer can therefore end the game at once.
    CheckFinish();
}

void GameController::SpawnFigure(FigureController& slot, int figureIndex, float rotation, int colorIndex) {
    // A refused drop may have left the slot shaking, so that is stopped before the slot's rotation
    // is set.
    slot.StopShake();
    auto& rect = slot.Rect();
    rect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    slot.figureIndex = figureIndex;
    slot.colorIndex = colorIndex;
    slot.rotation = int(std::lround(rotation));
    for (auto* brick : slot.bricks) OffBrick(*brick);
    // Dealing into any slot also takes apart a visible tutorial figure. For that reason
    // SpawnTutorialFigures builds the tutorial figure only after all its slots.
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
            // Row 0 of a shape is its top row, while k counts upwards from the bottom: with 2
            // rows, k = 0 reads row 1.
            if (shape[std::size_t(rows - 1 - k)][std::size_t(col)] == 0) continue;
            board::NumberedBrick& brick = PopBrick();
            auto& brickRect = static_cast<engine::RectTransform&>(brick.GetTransform());
            brickRect.SetParent(&rect, false);
            slot.bricks.push_back(&brick);
            // OffBrick keeps the world pose when it changes the parent, so a reused brick can
            // carry scale and rotation from its last figure; both are reset here.
            brickRect.SetLocalScale(glm::vec3(1.0f));
            brickRect.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            brickRect.SetAnchors({0.5f, 0.5f});
            const glm::vec2 pivot = brickRect.Pivot();
            // A cell is a quarter of the slot, and the figure is centred on the slot's middle.
            // With 3 columns, a pivot of 0.5 and a slot 200 wide, the columns stand at -50, 0 and
            // 50.
            brickRect.SetAnchoredPosition({(float(col) - float(cols) / 2.0f + pivot.x) * size.x / 4.0f,
                                           (float(k) - float(rows) / 2.0f + pivot.y) * size.y / 4.0f});
            brick.SetColorIndex(colorIndex);
        }
    }
    // The bricks are laid out unturned and the slot is turned as a whole at the end, so the layout
    // above needs no knowledge of the rotation.
    rect.SetLocalEulerAngles({0.0f, 0.0f, rotation});
}

// Slots marked -1 are skipped, so a figure already placed cannot keep the game alive. The fit is
// asked for by figure index alone; the slot's rotation is not passed on.
void GameController::CheckFinish() {
    bool fits = false;
    for (std::size_t i = 0; i < figureControllers.size() && !fits; ++i)
        fits = figures[i] >= 0 && block->CanPlaceFigure(figureControllers[i]->figureIndex);
    const auto& full = GameState::IsFullSide();
    // A full face still on the board holds off the end, even when no figure fits at the moment.
    if (std::any_of(full.begin(), full.end(), [](bool f) { return f; })) return;
    if (fits) return;
    GameState::SetEndGame(true);
    // The spin runs on this component so that going home, which switches it off, stops it too.
    if (cube) StartRoutine(cube->GameOver());
    StartRoutine(DisplayGameOver());
    gameEnded.Emit();
}

// The wait suspends only this routine: Update goes on meanwhile and raises endedFrame each frame.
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

// The ended flag stays set throughout the rebuild. Listeners of gameReset see score and deleted
// sides already at 0, but the continue count still at its old value, since that is reset after the
// signal.
void GameController::ResetGame() {
    GameState::SetEndGame(true);
    GameState::SetScore(0);
    GameState::SetDeletedSide(0);
    gameReset.Emit();
    GameState::SetContinueCount(0);
    if (cube) cube->AllowAllTurns();
    // The board has to be renewed before SpawnNewFigures, because dealing ends with CheckFinish,
    // which would otherwise judge the new offer against the finished game's board.
    block->Initialize();
    for (auto* slot : figureControllers) {
        for (auto* brick : slot->bricks) OffBrick(*brick);
        slot->bricks.clear();
    }
    SpawnNewFigures();
    GameState::SetEndGame(false);
    if (ContinueButton) ContinueButton->SetActive(true);
}

// The offer and the score stay as they are, and no game-over test is run here.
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
    // ResetGame leaves the ended flag cleared, so it is set again as the last step; otherwise the
    // game left behind would count as running.
    GameState::SetEndGame(true);
}

const TutorialStage* GameController::TutorialStageOf(float value) const {
    // Written as a negated comparison so that NaN is turned away along with negative values. Below
    // tutorialFinish the fraction is dropped, so 2.4 selects row 2; a value past the table's end
    // gives null.
    if (!(value >= 0.0f) || value >= GameState::tutorialFinish) return nullptr;
    const auto stage = std::size_t(value);
    return stage < tutorialStages.size() ? &tutorialStages[stage] : nullptr;
}

void GameController::DoTutorial() {
    // A stage's set-up that comes after the tutorial was finished or left would lay a tutorial board and offer
    // under a normal game.
    const TutorialStage* stage = TutorialStageOf(GameState::Tutorial());
    if (!stage) return;
    tutorialStage.Emit(int(stage - tutorialStages.data()));
    // The last row only marks the end and is not laid out. Its own index is announced first, then
    // FinishTutorial announces kTutorialStages.
    if (stage == &tutorialStages.back()) {
        services::AnalyticsMgr::EventTutorialClear();
        FinishTutorial();
        return;
    }
    SetUpStage(*stage);
    SpawnTutorialFigures();
}

// Much carries over between stages: buttons are shown but not hidden, swipes are stopped but not
// allowed again, and a stage without a board or text leaves the earlier one in place. Only the
// four turn permissions are overwritten by every stage.
void GameController::SetUpStage(const TutorialStage& stage) {
    if (stage.showsRotationButtons) {
        for (engine::GameObject* button : {LeftRotationButton, RightRotationButton})
            if (button) button->SetActive(true);
        if (cube) cube->rotationButtonSeq.Play();
    }
    if (stage.board) block->Tutorial(*stage.board);
    if (cube) {
        cube->dragLeft = stage.turns.left;
        cube->dragRight = stage.turns.right;
        cube->dragUp = stage.turns.up;
        cube->dragDown = stage.turns.down;
        // The rotation buttons still turn the cube, each by its own direction's permission.
        if (stage.stopsSwipes) cube->onDrag = false;
    }
    if (!tutorialText || !stage.text) return;
    tutorialText->SetString(stage.text);
    tutorialText->GetGameObject().SetActive(true);
}

void GameController::SpawnTutorialFigures() {
    const float value = GameState::Tutorial();
    // Once the tutorial is over the slots and their figure table belong to the normal game.
    const TutorialStage* stage = TutorialStageOf(value);
    const TutorialStage::Deal* deal = stage ? stage->DealAt(value) : nullptr;
    if (!deal) return;
    // Slots the deal leaves out keep -1 and so count as having no figure to place.
    figures.assign(figureControllers.size(), -1);
    for (std::size_t i = 0; i < figureControllers.size() && i < deal->slots.size(); ++i) {
        if (const auto& figure = deal->slots[i]) {
            SpawnFigure(*figureControllers[i], figure->figureIndex, figure->rotation, figure->colorIndex);
            figures[i] = figure->figureIndex;
        }
        // An absent entry leaves the slot's isUse as an earlier deal set it.
        if (deal->usable[i]) figureControllers[i]->isUse = *deal->usable[i];
    }
    if (!deal->shownSlot) return;
    if (const auto& shown = deal->slots[std::size_t(*deal->shownSlot)])
        SpawnTutorialFigure(shown->figureIndex, shown->rotation, shown->colorIndex);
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
            // The same centring as in SpawnFigure, with the pivot term written out: 2 columns with
            // a pivot of 0.5 stand half a cell left and half a cell right of the middle.
            brickRect.SetAnchoredPosition({(float(c) - float(cols) / 2.0f) * cell.x + cell.x * pivot.x,
                                           (float(r) - float(rows) / 2.0f) * cell.y + cell.y * pivot.y});
            brick.SetColorIndex(colorIndex);
            glm::vec4 colour = theme->ColorOf(colorIndex);
            colour.w = kTutorialFigureAlpha;
            // Written after SetColorIndex, so that call cannot replace the see-through colour.
            if (auto* image = brick.GetComponent<engine::Image>()) image->SetColor(colour);
        }
    }
    rect.SetLocalEulerAngles({0.0f, 0.0f, rotation});
}

// Sets the tutorial value first, so a later DoTutorial or SpawnTutorialFigures finds no stage and
// does nothing. It deals no figures itself: Start and EndGame call SpawnNewFigures afterwards.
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
    tutorialStage.Emit(GameState::kTutorialStages);
    PlayText();
}

// The size is restored first because the sequence ends by shrinking the rectangle to zero. The
// font size jumps to 0, grows to 150 in 1 s and falls back to 0 in 0.3 s. The lambdas refer to the
// banner and its rectangle after this method has returned.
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
    // Corners 0 and 2 are diagonal opposites, so their difference is the full extent. Corners at
    // (100, 200) and (500, 600) give an origin of (100, 200) and cells of 100 x 100.
    const glm::vec2 c0(corners[0]), c2(corners[2]);
    return {c0, (c2 - c0) / 4.0f};
}

glm::ivec2 GameController::BrickPositionToCoords(glm::vec3 position, glm::vec2 pivot) const {
    const Grid grid = FieldGrid();
    // With the origin at 0, cells of 100 and a pivot of 0.5, a brick at (260, 130) gives (2.1,
    // 0.8) and so cell (2, 1). The result is not limited to the face: callers must expect -1 or 4
    // and test it. An area of zero size divides by zero, which RoundHalfEven turns into a far
    // cell.
    const glm::vec2 cell = (glm::vec2(position) - grid.origin - grid.cell * pivot) / grid.cell;
    return {RoundHalfEven(cell.x), RoundHalfEven(cell.y)};
}

glm::vec2 GameController::CoordsToBrickPosition(glm::vec2 pivot) const {
    const Grid grid = FieldGrid();
    // Whole coordinates mean cell centres: with the origin at 0 and cells of 100, (0, 0) gives
    // (50, 50) and (1.5, 1.5) gives (200, 200), the middle of the area. It undoes
    // BrickPositionToCoords directly only for a pivot of 0.5; FigurePicker::Align adds the
    // difference for others.
    return grid.origin + (pivot + 0.5f) * grid.cell;
}

void GameController::FigureOnPointerUp(FigureController& slot) {
    if (!UI || !UI->ActiveInHierarchy()) return;
    const int front = GameState::SideNumber()[2];
    const std::vector<glm::ivec2> coord = ViewCellsOf(slot);
    // A figure whose first brick lies on the face is aimed at it, whatever becomes of its other bricks.
    if (!coord.empty() && board::Placement::OnFace(coord[0]) && dropAimed.Emit(front) == engine::Verdict::Stop) return;
    // The whole figure is judged before the first Fill, so a refused drop leaves board, score and
    // slot contents as they were.
    const board::Placement::Result placement = board::Placement::Test(block->Cells(), front, cube->angle, coord);
    if (placement.outcome != board::Placement::Outcome::Placed) {
        IsFail();
        slot.StartShake();
        refused.Emit(coord);
        return;
    }

    // Each brick scores one point as it is filled in. The bricks go back to the pool here, but
    // slot.bricks still lists them until it is cleared further down.
    for (std::size_t j = 0; j < slot.bricks.size(); ++j) {
        const glm::ivec2 cell = placement.cells[j];
        block->Fill(front, cell.x, cell.y, slot.bricks[j]->ColorIndex());
        OffBrick(*slot.bricks[j]);
        GameState::AddScore(1);
    }
    IsSuccess();
    scored.Emit(placement.points, CoordsToBrickPosition(placement.centre));
    // On Stop the slots already hold a new deal, so returning here keeps the lines below from
    // emptying a slot that was just filled.
    if (placed.Emit() == engine::Verdict::Stop) return;

    const int bonus = block->EmptySide();
    GameState::AddScore(bonus);
    // The slot is found by address. A slot that is not in the array gives an index equal to its
    // size, which the bounds check then skips.
    const auto index = std::size_t(std::find(figureControllers.begin(), figureControllers.end(), &slot) - figureControllers.begin());
    if (index < figures.size()) figures[index] = -1;
    slot.bricks.clear();
    slot.ResetPosition();
    if (slotEmptied.Emit(bonus) == engine::Verdict::Stop) return;
    // Looked up only after slotEmptied, so it reflects whatever the listeners did to the slots.
    bool allEmpty = std::all_of(figureControllers.begin(), figureControllers.end(), [](auto* s) { return s->bricks.empty(); });
    // A new offer is tested for game over as it is dealt; testing the same board again would end the game
    // twice, with two spins and two popups. Until the tutorial is finished only a new offer is tested.
    if (allEmpty)
        SpawnNewFigures();
    else if (GameState::Tutorial() >= GameState::tutorialFinish)
        CheckFinish();
    // Reached only by a placement that ran its full course, not after a refusal or a Stop. It is
    // raised even when the test above has just ended the game.
    dropEnded.Emit();
}

}  // namespace play
