#include "state/GameState.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/GameService.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"

#include <memory>
#include <utility>
#include <string_view>
#include <type_traits>

namespace state {
namespace {

std::vector<bool> ToVector(const GameState::SideFlags& flags) { return std::vector<bool>(flags.begin(), flags.end()); }
std::vector<int> ToVector(const GameState::SideOrder& order) { return std::vector<int>(order.begin(), order.end()); }

// A stored array keeps its length; one of another length (a damaged or foreign value) is not taken.
template <typename Array, typename Vector> void Assign(Array& target, const Vector& loaded) {
    if (loaded.size() == target.size()) std::copy(loaded.begin(), loaded.end(), target.begin());
}

// The store holds ints, floats, bools and arrays of them; a value of another type is kept in memory only.
template <typename T> constexpr bool kStorable = !std::is_same_v<T, glm::vec2>;

// Saves a value under its key; the arrays go as the store's lists.
void Write(platform::SaveStore& s, const char* key, const GameState::Value& value) {
    std::visit(
        [&]<typename T>(const T& v) {
            if constexpr (std::is_same_v<T, GameState::SideFlags> || std::is_same_v<T, GameState::SideOrder>)
                s.Save(key, ToVector(v));
            else if constexpr (kStorable<T>)
                s.Save(key, v);
        },
        value);
}

// Loads a stored value into its member; an array missing from the store or of another length leaves the member
// as it is.
void Read(const platform::SaveStore& s, const char* key, int& field, int fallback) { field = s.LoadInt(key, fallback); }
void Read(const platform::SaveStore& s, const char* key, float& field, float fallback) {
    field = s.LoadFloat(key, fallback);
}
void Read(const platform::SaveStore& s, const char* key, bool& field, bool fallback) {
    field = s.LoadBool(key, fallback);
}
void Read(const platform::SaveStore& s, const char* key, GameState::SideFlags& field, const GameState::SideFlags&) {
    Assign(field, s.LoadBools(key, {}));
}
void Read(const platform::SaveStore& s, const char* key, GameState::SideOrder& field, const GameState::SideOrder&) {
    Assign(field, s.LoadInts(key, {}));
}

// Counters stop well below the top of an int, so that the game can still add to them.
constexpr double kMostCounted = 1'000'000'000;
constexpr double kLastFace = 5;

constexpr GameState::Range WholeNumber(double highest) { return {"a whole number", 0, highest}; }

// The type a setter takes; std::monostate for none.
template <typename Setter> struct Takes {
    using type = std::monostate;
};
template <typename T> struct Takes<void (*)(T)> {
    using type = T;
};

// The rules every row of the table keeps, so that loading, saving and setting never meet a type they do not
// expect: the member, the start value and the setter agree on the type; exactly the Process values have no
// store key, and a value the store cannot hold is one of them; a number set by hand has a range and nothing
// else has one; no name and no store key is used twice.
constexpr bool Consistent(std::span<const GameState::Key> keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const GameState::Key& key = keys[i];
        const bool process = key.lifetime == GameState::Lifetime::Process;
        const bool memberFits =
            std::visit([&]<typename T, typename Owner>(T Owner::*) { return std::holds_alternative<T>(key.start); },
                       key.member);
        const bool setterFits = std::visit(
            [&]<typename Setter>(Setter) {
                using T = typename Takes<Setter>::type;
                if constexpr (std::is_same_v<T, std::monostate>) return true;
                else return std::holds_alternative<T>(key.start);
            },
            key.set);
        const bool setsNumber = std::holds_alternative<void (*)(int)>(key.set) ||
                                std::holds_alternative<void (*)(float)>(key.set);
        if (!memberFits || !setterFits) return false;
        if ((key.storeKey == nullptr) != process || (std::holds_alternative<glm::vec2>(key.start) && !process))
            return false;
        if ((key.range.words != nullptr) != setsNumber || key.range.lowest > key.range.highest) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(keys[j].name) == key.name) return false;
            if (key.storeKey && keys[j].storeKey && std::string_view(keys[j].storeKey) == key.storeKey) return false;
        }
    }
    return true;
}

// The encrypted store, opened on first use and closed by ResetClass.
std::unique_ptr<platform::SaveStore> store;

}  // namespace

std::span<const GameState::Key> GameState::Keys() {
    using enum Lifetime;
    // The stored values stand in the order the store has always been visited in; old saves depend on the
    // key texts and types alone. Columns: name, store key, lifetime, member, start value, then the setter and
    // the range of `dev set`.
    static constexpr Key kKeys[] = {
        {"Score", tScore, Game, &Values::score, 0, &SetScore, WholeNumber(kMostCounted)},
        {"TopScore", tTopScore, Saved, &Values::topScore, 0, {}, {}},
        {"DeletedSide", tDeletedSide, Game, &Values::deletedSide, 0, &SetDeletedSide, WholeNumber(kMostCounted)},
        {"Tutorial", tTutorial, Saved, &Values::tutorial, 0.0f, &SetTutorial, {"a stage", 0, tutorialFinish}},
        {"HammerCount", tHammerCount, Game, &Values::hammerCount, 0, &SetHammerCount, WholeNumber(kMostCounted)},
        {"AcquiredHammer", tAcquiredHammer, Game, &Values::acquiredHammer, 0, &SetAcquiredHammer,
         WholeNumber(acquiredHammerMax)},
        {"AcquiredHammerTime", tAcquiredHammerTime, Game, &Values::acquiredHammerTime, 0, &SetAcquiredHammerTime,
         WholeNumber(kMostCounted)},
        {"ResetCount", tResetCount, Game, &Values::resetCount, 0, &SetResetCount, WholeNumber(kMostCounted)},
        {"AcquiredReset", tAcquiredReset, Game, &Values::acquiredReset, 0, &SetAcquiredReset,
         WholeNumber(acquiredResetMax)},
        {"AcquiredResetTime", tAcquiredResetTime, Game, &Values::acquiredResetTime, 0, &SetAcquiredResetTime,
         WholeNumber(kMostCounted)},
        {"ContinueCount", tContinueCount, Game, &Values::continueCount, 0, &SetContinueCount,
         WholeNumber(kMostCounted)},
        {"PlayCount", tPlayCount, Saved, &Values::playCount, 0, &SetPlayCount, WholeNumber(kMostCounted)},
        {"BgmState", tBgmState, Saved, &Values::bgmState, true, &SetBgmState, {}},
        {"EffectState", tEffectState, Saved, &Values::effectState, true, &SetEffectState, {}},
        {"VibrationState", tVibrationState, Saved, &Values::vibrationState, true, &SetVibrationState, {}},
        {"Review30", tReview30, Saved, &Values::review30, false, &SetReview30, {}},
        {"Review100", tReview100, Saved, &Values::review100, false, &SetReview100, {}},
        {"AccumulatedSide", tAccumulatedSide, Saved, &Values::accumulatedSide, 0, &SetAccumulatedSide,
         WholeNumber(kMostCounted)},
        {"EndGame", tEndGame, Game, &Values::endGame, true, &SetEndGame, {}},
        {"IsFullSide", tIsFullSide, Game, &Values::isFullSide, SideFlags{}, {}, {}},
        {"SideNumber", tSideNumber, Game, &Values::sideNumber, SideOrder{0, 1, 2, 3, 4, 5}, {}, {}},
        {"CanTouch", tCanTouch, Game, &Values::canTouch, true, &SetCanTouch, {}},
        {"StartSide", tStartSide, Game, &Values::startSide, 0, &SetStartSide, WholeNumber(kLastFace)},
        {"AnchorMax", nullptr, Process, &Values::anchorMax, glm::vec2(1.0f, 1.0f), {}, {}},
        {"InterstitialSide", nullptr, Process, &Values::interstitialSide, 30, &SetInterstitialSide,
         WholeNumber(kMostCounted)},
        {"InterstitialCount", nullptr, Process, &Values::interstitialCount, 2, &SetInterstitialCount,
         WholeNumber(kMostCounted)},
    };
    static_assert(Consistent(kKeys));
    return kKeys;
}

GameState::Value GameState::ValueOf(const Key& key) {
    return std::visit([](auto member) { return Value(V().*member); }, key.member);
}

GameState::Values GameState::StartValues() {
    Values values{};
    for (const Key& key : Keys())
        std::visit([&]<typename T>(T Values::*member) { values.*member = std::get<T>(key.start); }, key.member);
    return values;
}

GameState::Values& GameState::V() {
    static Values values = StartValues();
    return values;
}

std::string GameState::password() { return platform::Settings::GetString("save.password"); }

void GameState::PrepareStore() { platform::SaveStore::PrepareKey(platform::SaveStore::DefaultFile(), password()); }

platform::SaveStore& GameState::Store() {
    if (!store) {
        store = platform::SaveStore::OpenEncrypted(platform::SaveStore::DefaultFile(), password());
        store->GatherSaves(savingAtFrameEnds);
    }
    return *store;
}

void GameState::ResetClass() {
    store.reset();
    unreportedBest = 0;
    V() = StartValues();
}

std::vector<int> GameState::StoredRound() { return Store().LoadInts(tRound, {}); }

void GameState::SetStoredRound(const std::vector<int>& round) { Store().Save(tRound, round); }

void GameState::Flush() {
    EndFrame();
    if (store) store->Flush();
}

void GameState::SaveAtFrameEnds(bool on) {
    if (!on) EndFrame();
    savingAtFrameEnds = on;
    if (store) store->GatherSaves(on);
}

void GameState::EndFrame() {
    if (unreportedBest > 0) ReportBest(std::exchange(unreportedBest, 0));
    if (store) store->Commit();
}

void GameState::WaitForSaves() {
    if (store) store->WaitForWrites();
}

std::uint64_t GameState::SaveWrites() { return store ? store->Writes() : 0; }

void GameState::ReportBest(int value) {
    if (!gameService) return;
    gameService->ReportScore(value, platform::Settings::GetString("gameService.leaderboardId"), [](bool success) {
        if (success) engine::Log::Info("ReportLeaderBoard Success");
    });
}

void GameState::SetScore(int value) {
    V().score = value;
    if (value > V().topScore) {
        V().topScore = value;
        Store().Save(tTopScore, value);
        // Points of one drop come one by one; the leaderboard hears where the frame leaves the best.
        if (savingAtFrameEnds)
            unreportedBest = value;
        else
            ReportBest(value);
    }
    Store().Save(tScore, value);
}

void GameState::SetDeletedSide(int value) { Store().Save(tDeletedSide, V().deletedSide = value); }
void GameState::SetTutorial(float value) { Store().Save(tTutorial, V().tutorial = value); }
void GameState::SetHammerCount(int value) { Store().Save(tHammerCount, V().hammerCount = value); }
void GameState::SetAcquiredHammer(int value) { Store().Save(tAcquiredHammer, V().acquiredHammer = value); }
void GameState::SetAcquiredHammerTime(int value) { Store().Save(tAcquiredHammerTime, V().acquiredHammerTime = value); }
void GameState::SetResetCount(int value) { Store().Save(tResetCount, V().resetCount = value); }
void GameState::SetAcquiredReset(int value) { Store().Save(tAcquiredReset, V().acquiredReset = value); }
void GameState::SetAcquiredResetTime(int value) { Store().Save(tAcquiredResetTime, V().acquiredResetTime = value); }
void GameState::SetContinueCount(int value) { Store().Save(tContinueCount, V().continueCount = value); }
void GameState::SetPlayCount(int value) { Store().Save(tPlayCount, V().playCount = value); }
void GameState::SetBgmState(bool value) { Store().Save(tBgmState, V().bgmState = value); }
void GameState::SetEffectState(bool value) { Store().Save(tEffectState, V().effectState = value); }
void GameState::SetVibrationState(bool value) { Store().Save(tVibrationState, V().vibrationState = value); }
void GameState::SetEndGame(bool value) { Store().Save(tEndGame, V().endGame = value); }
void GameState::SetCanTouch(bool value) { Store().Save(tCanTouch, V().canTouch = value); }
void GameState::SetStartSide(int value) { Store().Save(tStartSide, V().startSide = value); }
void GameState::SetReview30(bool value) { Store().Save(tReview30, V().review30 = value); }
void GameState::SetReview100(bool value) { Store().Save(tReview100, V().review100 = value); }
void GameState::SetAccumulatedSide(int value) { Store().Save(tAccumulatedSide, V().accumulatedSide = value); }

void GameState::SetIsFullSide(const SideFlags& value) {
    V().isFullSide = value;
    Store().Save(tIsFullSide, ToVector(value));
}

void GameState::SetSideNumber(const SideOrder& value) {
    V().sideNumber = value;
    Store().Save(tSideNumber, ToVector(value));
}

void GameState::Init() {
    Values& values = V();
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
    // The marker is written, and made durable, only when it changes: an ordinary start does not wait for a disk.
    if (engine::Prefs::GetInt(tVersion, 0) != currentVer) {
        engine::Prefs::SetInt(tVersion, currentVer);
        engine::Prefs::Save();
    }
    LoadAll(Store(), true);
}

void GameState::LoadAll(platform::SaveStore& s, bool logNewBest) {
    for (const Key& key : Keys()) {
        if (key.lifetime == Lifetime::Process) continue;
        const bool missing = !s.KeyExists(key.storeKey);
        const bool newBest = logNewBest && missing && std::string_view(key.storeKey) == tTopScore;
        if (newBest) engine::Log::Info("Key not Exists");
        if (key.lifetime == Lifetime::Game || missing) Write(s, key.storeKey, key.start);
        if (newBest) engine::Log::Info("{}", s.LoadInt(tTopScore, 0));
        std::visit(
            [&]<typename T>(T Values::*member) {
                if constexpr (kStorable<T>) Read(s, key.storeKey, V().*member, std::get<T>(key.start));
            },
            key.member);
    }
}

void GameState::NotEncryption() {
    {
        auto plain = platform::SaveStore::OpenPlain(platform::SaveStore::DefaultFile());
        LoadAll(*plain, false);
        plain->DeleteFile();
    }
    store.reset();
    SaveAll(Store());
}

void GameState::SaveAll(platform::SaveStore& s) {
    for (const Key& key : Keys())
        if (key.lifetime != Lifetime::Process) Write(s, key.storeKey, ValueOf(key));
}

}  // namespace state
