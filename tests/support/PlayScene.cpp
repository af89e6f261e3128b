#include "support/PlayScene.h"

#include "board/Block.h"
#include "engine/AtomicFile.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "play/FigureController.h"
#include "play/GameController.h"
#include "services/AnalyticsMgr.h"
#include "state/GameState.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace play_testing {

PlayScene::PlayScene(int width, int height, Start start, std::string dataFolder, double clockStart)
    : ownFolder(dataFolder.empty() ? std::make_optional<testing_support::TempFolder>("play") : std::nullopt),
      folder(ownFolder ? ownFolder->String() : std::move(dataFolder)),
      screen(width, height) {
    platform::Paths::UseSingleFolder(folder);
    // No advert fills unless a test's own settings ask for one, so that no full-window advert stands in the way of
    // the presses a test scripts.
    platform::Settings::Load({platform::Settings::DefaultFile()});
    platform::Settings::AddLayer(R"({"ads": {"fillRate": 0.0}})", "play scene");
    if (auto own = engine::AtomicFile::Read(std::filesystem::path(folder) / "settings.json"))
        platform::Settings::AddLayer(*own, "settings.json");
    engine::Prefs::Open(std::filesystem::path(folder) / "prefs.json");
    state::GameState::ResetClass();
    services::AnalyticsMgr::ResetClass();
    engine = std::make_unique<engine::Engine>(backend, clockStart);
    game = std::make_unique<scene::GameScene>(*engine);
    runner = std::make_unique<headless::ScriptRunner>(*engine, out);
    game->Register(*runner);
    engine->RunFrame();
    // After the cube's set-up, which prepares the rotation buttons' pulse for a tutorial to come, and before the
    // play loop's, which would start it.
    if (start != Start::FirstRun) state::GameState::SetTutorial(state::GameState::tutorialFinish);
    if (start != Start::Playing) return;
    // From the home screen into a game, with the cube put back at rest after the home screen's idle spin.
    Run("click playButton");
    Run("wait 2.6");
    Run("dev rest");
    Run("frames 1");
}

PlayScene::~PlayScene() {
    runner.reset();
    game.reset();
    engine.reset();
    services::AnalyticsMgr::ResetClass();
    testing_support::CloseGameData();
}

play::FigureController& PlayScene::Slot(int index) { return *Controller().figureControllers.at(std::size_t(index)); }

void PlayScene::Run(const std::string& line) {
    auto error = runner->Execute(line);
    // A fatal assertion leaves only this function, so a caller such as Drop carries on with its
    // next command after a refused line.
    ASSERT_FALSE(error.has_value()) << line << ": " << *error;
}

nlohmann::json PlayScene::Locate(const std::string& name) {
    out.str("");
    Run("locate " + name);
    return nlohmann::json::parse(out.str());
}

glm::vec2 PlayScene::FieldOrigin() const {
    auto corners = game->Controller().fieldTransform->GetWorldCorners();
    return {corners[0].x, corners[0].y};
}

float PlayScene::CellPitch() const {
    auto corners = game->Controller().fieldTransform->GetWorldCorners();
    return (corners[2].x - corners[0].x) / 4.0f;
}

glm::vec2 PlayScene::CellCentre(ViewCell cell) const {
    return FieldOrigin() + (glm::vec2(float(cell.first), float(cell.second)) + 0.5f) * CellPitch();
}

ViewCell PlayScene::CellUnder(glm::vec2 point) const {
    // Floor, not a plain cast, keeps points outside the field apart: half a cell left of the edge
    // gives -0.5 and so column -1, where a cast would give 0.
    glm::vec2 cell = glm::floor((point - FieldOrigin()) / CellPitch());
    return {int(cell.x), int(cell.y)};
}

std::vector<glm::vec2> PlayScene::BrickCentres(int slot) const {
    const nlohmann::json state = State();
    std::vector<glm::vec2> centres;
    for (const auto& brick : state["play"]["slots"][std::size_t(slot)]["bricks"])
        centres.emplace_back(brick[0].get<float>(), brick[1].get<float>());
    return centres;
}

glm::vec2 PlayScene::SlotPoint(int slot) const {
    glm::vec3 p = game->Controller().figureControllers.at(std::size_t(slot))->Rect().Position();
    return {p.x, p.y};
}

glm::vec2 PlayScene::Lift(int slot) {
    glm::vec2 press = SlotPoint(slot);
    Run("press " + std::to_string(press.x) + " " + std::to_string(press.y));
    Frames(10);
    return press;
}

glm::vec2 PlayScene::LiftAndAim(int slot, ViewCell cell) {
    Lift(slot);
    return Aim(slot, cell);
}

glm::vec2 PlayScene::Aim(int slot, ViewCell cell) {
    glm::vec2 lowest(std::numeric_limits<float>::max());
    for (glm::vec2 centre : BrickCentres(slot)) lowest = glm::min(lowest, centre);
    // Away from the screen's sides the figure sits where the pointer holds it, whatever pushed it inside at the lift.
    play::FigureController& held = Slot(slot);
    const glm::vec2 to = held.PointerFor(glm::vec2(held.Rect().Position()) + CellCentre(cell) - lowest);
    Run("move " + std::to_string(to.x) + " " + std::to_string(to.y));
    return to;
}

void PlayScene::Drop(int slot, int figure, int rotation, int colour, ViewCell cell) {
    // A slot sliding back from an earlier release could leave the press to what lies beside it.
    Frames(8);
    Run("dev offer " + std::to_string(slot) + " " + std::to_string(figure) + " " + std::to_string(rotation) + " " +
        std::to_string(colour));
    glm::vec2 at = LiftAndAim(slot, cell);
    Run("release " + std::to_string(at.x) + " " + std::to_string(at.y));
}

std::set<ViewCell> PlayScene::FilledFrontCells() const {
    std::set<ViewCell> filled;
    auto front = State()["board"][2];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (front[std::size_t(x)][std::size_t(y)].get<int>() != 0) filled.insert({x, y});
    return filled;
}

void PlayScene::LeaveOnlyCorners() {
    // Colours run from 1 to 7, never 0, which counts as empty: face 5, x 3, y 1 gives 1 + 9 % 7 =
    // 3.
    for (int face = 0; face < 6; ++face)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (!((x == 0 || x == 3) && (y == 0 || y == 3))) Board().Fill(face, x, y, 1 + (face + x + y) % 7);
}

void PlayScene::PlayLastFigure(ViewCell corner) {
    LeaveOnlyCorners();
    // Offered before the drop, so that slots 1 and 2 hold nothing that fits when the single lands.
    Run("dev offer 1 1 0 2");
    Run("dev offer 2 6 0 3");
    Drop(0, 0, 0, 3, corner);
    ASSERT_TRUE(state::GameState::EndGame()) << "nothing on offer fits any more";
    Run("wait 3.1");
}

void PlayScene::FillFace(int face, int colour) {
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) Board().Fill(face, x, y, colour);
}

bool PlayScene::FaceFree(int face) {
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (Board().Cells().ColorAt(face, x, y) != 0) return false;
    return true;
}

// Returns without running a frame when the clock is already at or past `time`.
void PlayScene::RunUntil(double time) {
    // The margin keeps a frame that lands on `time` up to rounding from running one frame too many.
    while (engine::Time::Now() + 1e-9 < time) engine->RunFrame();
}

}  // namespace play_testing
