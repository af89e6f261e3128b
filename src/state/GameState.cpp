#include "state/GameState.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/GameService.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"

#include <memory>

namespace state {
namespace {

std::vector<bool> ToVector(const GameState::SideFlags& flags) { return std::vector<bool>(flags.begin(), flags.end()); }
std::vector<int> ToVector(const GameState::SideOrder& order) { return std::vector<int>(order.begin(), order.end()); }

// A stored array keeps its length; one of another length (a damaged or foreign value) is not taken.
template <typename Array, typename Vector> void Assign(Array& target, const Vector& loaded) {
    if (loaded.size() == target.size()) std::copy(loaded.begin(), loaded.end(), target.begin());
}

// The encrypted store, opened on first use and closed by ResetClass.
std::unique_ptr<platform::SaveStore> store;

}  // namespace

GameState::Values& GameState::v() {
    static Values values;
    return values;
}

std::string GameState::password() { return platform::Settings::GetString("save.password"); }

platform::SaveStore& GameState::Store() {
    if (!store) store = platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), password());
    return *store;
}

void GameState::ResetClass() {
    store.reset();
    v() = Values{};
}

void GameState::Flush() {
    if (store) store->Flush();
}

void GameState::SetScore(int value) {
    v().score = value;
    if (value > v().topScore) {
        v().topScore = value;
        Store().Save(tTopScore, value);
        if (gameService) {
            gameService->ReportScore(value, platform::Settings::GetString("gameService.leaderboardId"), [](bool success) {
                if (success) engine::Log::Info("ReportLeaderBoard Success");
            });
        }
    }
    Store().Save(tScore, value);
}

void GameState::SetDeletedSide(int value) { Store().Save(tDeletedSide, v().deletedSide = value); }
void GameState::SetTutorial(float value) { Store().Save(tTutorial, v().tutorial = value); }
void GameState::SetHammerCount(int value) { Store().Save(tHammerCount, v().hammerCount = value); }
void GameState::SetAcquiredHammer(int value) { Store().Save(tAcquiredHammer, v().acquiredHammer = value); }
void GameState::SetAcquiredHammerTime(int value) { Store().Save(tAcquiredHammerTime, v().acquiredHammerTime = value); }
void GameState::SetResetCount(int value) { Store().Save(tResetCount, v().resetCount = value); }
void GameState::SetAcquiredReset(int value) { Store().Save(tAcquiredReset, v().acquiredReset = value); }
void GameState::SetAcquiredResetTime(int value) { Store().Save(tAcquiredResetTime, v().acquiredResetTime = value); }
void GameState::SetContinueCount(int value) { Store().Save(tContinueCount, v().continueCount = value); }
void GameState::SetPlayCount(int value) { Store().Save(tPlayCount, v().playCount = value); }
void GameState::SetBgmState(bool value) { Store().Save(tBgmState, v().bgmState = value); }
void GameState::SetEffectState(bool value) { Store().Save(tEffectState, v().effectState = value); }
void GameState::SetVibrationState(bool value) { Store().Save(tVibrationState, v().vibrationState = value); }
void GameState::SetEndGame(bool value) { Store().Save(tEndGame, v().endGame = value); }
void GameState::SetCanTouch(bool value) { Store().Save(tCanTouch, v().canTouch = value); }
void GameState::SetStartSide(int value) { Store().Save(tStartSide, v().startSide = value); }
void GameState::SetReview30(bool value) { Store().Save(tReview30, v().review30 = value); }
void GameState::SetReview100(bool value) { Store().Save(tReview100, v().review100 = value); }
void GameState::SetAccumulatedSide(int value) { Store().Save(tAccumulatedSide, v().accumulatedSide = value); }

void GameState::SetIsFullSide(const SideFlags& value) {
    v().isFullSide = value;
    Store().Save(tIsFullSide, ToVector(value));
}

void GameState::SetSideNumber(const SideOrder& value) {
    v().sideNumber = value;
    Store().Save(tSideNumber, ToVector(value));
}

void GameState::Init() {
    Values& values = v();
    if (values.bInit) return;
    values.bInit = true;
    // The marker lives in another file, which can be lost or damaged on its own; a sealed save is never the
    // old plain one, whatever the marker says, and reading it as plain would throw the player's progress away.
    const bool sealed = platform::SaveStore::HoldsSealedFile(platform::SaveStore::DefaultFile());
    if (engine::Prefs::GetInt(tVersion, 0) == 0 && !sealed) {
        NotEncryption();
        engine::Prefs::SetInt(tVersion, currentVer);
        engine::Prefs::Save();
        return;
    }
    engine::Prefs::SetInt(tVersion, currentVer);
    engine::Prefs::Save();

    platform::SaveStore& s = Store();
    s.Save(tScore, 0);
    values.score = s.LoadInt(tScore, 0);
    if (!s.KeyExists(tTopScore)) {
        engine::Log::Info("Key not Exists");
        s.Save(tTopScore, 0);
        engine::Log::Info("{}", s.LoadInt(tTopScore, 0));
    }
    values.topScore = s.LoadInt(tTopScore, 0);
    s.Save(tDeletedSide, 0);
    values.deletedSide = s.LoadInt(tDeletedSide, 0);
    if (!s.KeyExists(tTutorial)) s.Save(tTutorial, 0.0f);
    values.tutorial = s.LoadFloat(tTutorial, 0.0f);
    for (auto [key, field] : {std::pair{tHammerCount, &Values::hammerCount}, {tAcquiredHammer, &Values::acquiredHammer},
                              {tAcquiredHammerTime, &Values::acquiredHammerTime}, {tResetCount, &Values::resetCount},
                              {tAcquiredReset, &Values::acquiredReset}, {tAcquiredResetTime, &Values::acquiredResetTime},
                              {tContinueCount, &Values::continueCount}}) {
        s.Save(key, 0);
        values.*field = s.LoadInt(key, 0);
    }
    if (!s.KeyExists(tPlayCount)) s.Save(tPlayCount, 0);
    values.playCount = s.LoadInt(tPlayCount, 0);
    for (auto [key, field] : {std::pair{tBgmState, &Values::bgmState}, {tEffectState, &Values::effectState},
                              {tVibrationState, &Values::vibrationState}}) {
        if (!s.KeyExists(key)) s.Save(key, true);
        values.*field = s.LoadBool(key, true);
    }
    for (auto [key, field] : {std::pair{tReview30, &Values::review30}, {tReview100, &Values::review100}}) {
        if (!s.KeyExists(key)) s.Save(key, false);
        values.*field = s.LoadBool(key, false);
    }
    if (!s.KeyExists(tAccumulatedSide)) s.Save(tAccumulatedSide, 0);
    values.accumulatedSide = s.LoadInt(tAccumulatedSide, 0);
    ResetPlayFlags(s);
    s.Save(tStartSide, 0);
    values.startSide = s.LoadInt(tStartSide, 0);
}

void GameState::ResetPlayFlags(platform::SaveStore& s) {
    Values& values = v();
    s.Save(tEndGame, true);
    values.endGame = s.LoadBool(tEndGame, true);
    s.Save(tIsFullSide, std::vector<bool>(6, false));
    Assign(values.isFullSide, s.LoadBools(tIsFullSide, {}));
    s.Save(tSideNumber, std::vector<int>{0, 1, 2, 3, 4, 5});
    Assign(values.sideNumber, s.LoadInts(tSideNumber, {}));
    s.Save(tCanTouch, true);
    values.canTouch = s.LoadBool(tCanTouch, true);
}

void GameState::NotEncryption() {
    Values& values = v();
    {
        auto plain = platform::SaveStore::OpenPlain(platform::SaveStore::DefaultFile());
        platform::SaveStore& s = *plain;
        auto reset = [&](const char* key, int& field) {
            s.Save(key, 0);
            field = s.LoadInt(key, 0);
        };
        auto keptInt = [&](const char* key, int& field) {
            if (!s.KeyExists(key)) s.Save(key, 0);
            field = s.LoadInt(key, 0);
        };
        auto keptBool = [&](const char* key, bool& field, bool fallback) {
            if (!s.KeyExists(key)) s.Save(key, fallback);
            field = s.LoadBool(key, fallback);
        };
        reset(tScore, values.score);
        keptInt(tTopScore, values.topScore);
        reset(tDeletedSide, values.deletedSide);
        if (!s.KeyExists(tTutorial)) s.Save(tTutorial, 0.0f);
        values.tutorial = s.LoadFloat(tTutorial, 0.0f);
        reset(tHammerCount, values.hammerCount);
        reset(tAcquiredHammer, values.acquiredHammer);
        reset(tAcquiredHammerTime, values.acquiredHammerTime);
        reset(tResetCount, values.resetCount);
        reset(tAcquiredReset, values.acquiredReset);
        reset(tAcquiredResetTime, values.acquiredResetTime);
        reset(tContinueCount, values.continueCount);
        keptInt(tPlayCount, values.playCount);
        keptBool(tBgmState, values.bgmState, true);
        keptBool(tEffectState, values.effectState, true);
        keptBool(tVibrationState, values.vibrationState, true);
        keptBool(tReview30, values.review30, false);
        keptBool(tReview100, values.review100, false);
        keptInt(tAccumulatedSide, values.accumulatedSide);
        ResetPlayFlags(s);
        reset(tStartSide, values.startSide);
        s.DeleteFile();
    }
    store.reset();
    SaveAll(Store());
}

void GameState::SaveAll(platform::SaveStore& s) {
    const Values& values = v();
    s.Save(tScore, values.score);
    s.Save(tTopScore, values.topScore);
    s.Save(tDeletedSide, values.deletedSide);
    s.Save(tTutorial, values.tutorial);
    s.Save(tHammerCount, values.hammerCount);
    s.Save(tAcquiredHammer, values.acquiredHammer);
    s.Save(tAcquiredHammerTime, values.acquiredHammerTime);
    s.Save(tResetCount, values.resetCount);
    s.Save(tAcquiredReset, values.acquiredReset);
    s.Save(tAcquiredResetTime, values.acquiredResetTime);
    s.Save(tContinueCount, values.continueCount);
    s.Save(tPlayCount, values.playCount);
    s.Save(tBgmState, values.bgmState);
    s.Save(tEffectState, values.effectState);
    s.Save(tVibrationState, values.vibrationState);
    s.Save(tReview30, values.review30);
    s.Save(tReview100, values.review100);
    s.Save(tAccumulatedSide, values.accumulatedSide);
    s.Save(tEndGame, values.endGame);
    s.Save(tIsFullSide, ToVector(values.isFullSide));
    s.Save(tSideNumber, ToVector(values.sideNumber));
    s.Save(tCanTouch, values.canTouch);
    s.Save(tStartSide, values.startSide);
}

}  // namespace state
