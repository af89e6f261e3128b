#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class GameService;
class SaveStore;
}  // namespace platform

namespace state {

// The values every part of the game shares: score and best score, cleared faces, tutorial progress,
// power-up counters, the sound switches, the face renumbering and the flags of the running game. All are
// class-wide. A setter of a stored value writes the save store at once, under the key named after it.
// Init loads the store once per process, resets what belongs to one game, and moves an old unencrypted
// save into the encrypted store the first time the game runs with this scheme.
class GameState {
public:
    static constexpr int currentVer = 18;
    static constexpr int acquiredHammerMax = 2;
    static constexpr int acquiredResetMax = 2;
    // The tutorial's stages, the last of which ends it (tutorial::TutorialStages holds one row for each).
    static constexpr int kTutorialStages = 7;
    // The tutorial value of a finished tutorial: one past the last stage.
    static constexpr float tutorialFinish = float(kTutorialStages);
    static constexpr int blockOfLine = 4;

    static constexpr const char* tScore = "Score";
    static constexpr const char* tTopScore = "TopScore";
    static constexpr const char* tDeletedSide = "DeletedSide";
    static constexpr const char* tTutorial = "Tutorial1030";
    static constexpr const char* tHammerCount = "HammerCount";
    static constexpr const char* tAcquiredHammer = "AcquiredHammer";
    static constexpr const char* tAcquiredHammerTime = "AcquiredHammerTime";
    static constexpr const char* tResetCount = "ResetCount";
    static constexpr const char* tAcquiredReset = "AcquiredReset";
    static constexpr const char* tAcquiredResetTime = "AcquiredResetTime";
    static constexpr const char* tContinueCount = "ContinueCount";
    static constexpr const char* tPlayCount = "PlayCount";
    static constexpr const char* tBgmState = "BgmState";
    static constexpr const char* tEffectState = "EffectState";
    static constexpr const char* tVibrationState = "VibrationState";
    static constexpr const char* tEndGame = "EndGame";
    static constexpr const char* tIsFullSide = "IsFullSide";
    static constexpr const char* tSideNumber = "SideNumber";
    static constexpr const char* tCanTouch = "CanTouch";
    static constexpr const char* tStartSide = "StartSide";
    static constexpr const char* tReview30 = "Review30";
    static constexpr const char* tReview100 = "Review100";
    static constexpr const char* tAccumulatedSide = "AccumulatedSide";
    // The round in progress, kept apart from the values above: Init neither resets nor writes it, so a save
    // without it loads as it always did.
    static constexpr const char* tRound = "Round";
    // The key of the save-scheme marker in the engine's preference store.
    static constexpr const char* tVersion = "version";

    using SideFlags = std::array<bool, 6>;
    using SideOrder = std::array<int, 6>;
    using Cells = std::array<std::array<std::array<std::array<int, 2>, 4>, 4>, 6>;

private:
    struct Values;

public:
    // What each start of the process does with a value: a Game value is reset by Init, since it belongs
    // to one game; a Saved value is loaded as stored; a Process value is never stored and keeps whatever
    // was last set until the process ends.
    enum class Lifetime { Game, Saved, Process };
    // A value of any key, in the key's own type.
    using Value = std::variant<int, float, bool, SideFlags, SideOrder, glm::vec2>;
    // Where a key's value lives; its type is the type of the key's start value.
    using Member = std::variant<int Values::*, float Values::*, bool Values::*, SideFlags Values::*,
                                SideOrder Values::*, glm::vec2 Values::*>;
    // The setter `dev set` goes through, taking the key's type; none for a value that is not set by hand.
    using Setter = std::variant<std::monostate, void (*)(int), void (*)(float), void (*)(bool)>;
    // The numbers `dev set` accepts for a value: what a game can hold, and the words a refusal names it by.
    struct Range {
        const char* words = nullptr;
        double lowest = 0;
        double highest = 0;
    };
    // One value of the game state: everything that loads, resets, saves, shows and sets it.
    struct Key {
        // The property's name, which the script's state and `dev set` use as well.
        const char* name;
        // The save store's key; null for a Process value.
        const char* storeKey;
        Lifetime lifetime;
        Member member;
        // The value when the class is first used, and what Init resets a Game value to or writes for a Saved
        // value whose key is missing.
        Value start;
        Setter set;
        // Empty unless `set` takes a number.
        Range range;
    };

    // Every value of the game state, the stored ones first in the order the store is visited.
    static std::span<const Key> Keys();
    // The current value of `key`.
    static Value ValueOf(const Key& key);

    // The store password: a build setting ("save.password").
    static std::string password();
    // Starts deriving the save store's key on a worker; called first thing in a run, before the window opens.
    static void PrepareStore();

    static int Score() { return V().score; }
    // Stores the score; a new best also becomes TopScore (saved) and is reported to the leaderboard.
    static void SetScore(int value);
    static void AddScore(int value) { SetScore(Score() + value); }
    static int TopScore() { return V().topScore; }
    static int DeletedSide() { return V().deletedSide; }
    static void SetDeletedSide(int value);
    static float Tutorial() { return V().tutorial; }
    static void SetTutorial(float value);
    static int HammerCount() { return V().hammerCount; }
    static void SetHammerCount(int value);
    static int AcquiredHammer() { return V().acquiredHammer; }
    static void SetAcquiredHammer(int value);
    static int AcquiredHammerTime() { return V().acquiredHammerTime; }
    static void SetAcquiredHammerTime(int value);
    static int ResetCount() { return V().resetCount; }
    static void SetResetCount(int value);
    static int AcquiredReset() { return V().acquiredReset; }
    static void SetAcquiredReset(int value);
    static int AcquiredResetTime() { return V().acquiredResetTime; }
    static void SetAcquiredResetTime(int value);
    static int ContinueCount() { return V().continueCount; }
    static void SetContinueCount(int value);
    static int PlayCount() { return V().playCount; }
    static void SetPlayCount(int value);
    static bool BgmState() { return V().bgmState; }
    static void SetBgmState(bool value);
    static bool EffectState() { return V().effectState; }
    static void SetEffectState(bool value);
    static bool VibrationState() { return V().vibrationState; }
    static void SetVibrationState(bool value);
    static bool EndGame() { return V().endGame; }
    static void SetEndGame(bool value);
    // The live array: writing an element changes memory only; the setter saves.
    static SideFlags& IsFullSide() { return V().isFullSide; }
    static void SetIsFullSide(const SideFlags& value);
    // The live array: writing an element changes memory only; the setter saves.
    static SideOrder& SideNumber() { return V().sideNumber; }
    static void SetSideNumber(const SideOrder& value);
    static bool CanTouch() { return V().canTouch; }
    static void SetCanTouch(bool value);
    static int StartSide() { return V().startSide; }
    static void SetStartSide(int value);
    // Not stored: the upper anchor of the safe area in screen fractions.
    static glm::vec2 AnchorMax() { return V().anchorMax; }
    static void SetAnchorMax(glm::vec2 value) { V().anchorMax = value; }
    // Not stored: cleared faces from which the return home shows an interstitial at once.
    static int InterstitialSide() { return V().interstitialSide; }
    static void SetInterstitialSide(int value) { V().interstitialSide = value; }
    // Not stored: the pacing divisor of interstitials after shorter games.
    static int InterstitialCount() { return V().interstitialCount; }
    static void SetInterstitialCount(int value) { V().interstitialCount = value; }
    static bool Review30() { return V().review30; }
    static void SetReview30(bool value);
    static bool Review100() { return V().review100; }
    static void SetReview100(bool value);
    static int AccumulatedSide() { return V().accumulatedSide; }
    static void SetAccumulatedSide(int value);

    // Loads the store once per process (later calls do nothing) and applies the start values.
    static void Init();
    // The one-time move of an old unencrypted save into the encrypted store; called only by Init.
    static void NotEncryption();
    // True once Init has run in this process.
    static bool Initialized() { return V().bInit; }

    // The stored round in progress as the play loop encoded it; empty when none is kept.
    static std::vector<int> StoredRound();
    // Keeps `round` as the round in progress (saved at once); an empty one keeps none.
    static void SetStoredRound(const std::vector<int>& round);

    // Makes every save so far durable (the game calls it when paused and at quit).
    static void Flush();

    // While on, a frame's saves are written together at its end (EndFrame) and a new best score is
    // reported once a frame; off, what is gathered is written and each setter saves at once again.
    static void SaveAtFrameEnds(bool on);
    // The end of a frame's game code: hands the frame's saves to the writer and reports a new best once.
    static void EndFrame();
    // Returns once the saves of the frames so far are in the file.
    static void WaitForSaves();
    // Times the save file was written in this run (the cost of saving is counted in writes).
    static std::uint64_t SaveWrites();

    // Where best scores are reported (the game service of the platform); none means no report.
    static void SetGameService(platform::GameService* service) { gameService = service; }

    // Forgets everything in memory, as a new process would see it, and closes the store.
    static void ResetClass();

    // The instance's own cell array, apart from the class-wide values; the board keeps its own.
    GameState() : cellArray() {}
    Cells GetCellArray() const { return cellArray; }
    void SetCellArray(const Cells& value) { cellArray = value; }

private:
    // The class-wide values; each takes its key's start value when the class is first used.
    struct Values {
        bool bInit = false;
        int score;
        int topScore;
        int deletedSide;
        float tutorial;
        int hammerCount;
        int acquiredHammer;
        int acquiredHammerTime;
        int resetCount;
        int acquiredReset;
        int acquiredResetTime;
        int continueCount;
        int playCount;
        bool bgmState;
        bool effectState;
        bool vibrationState;
        bool endGame;
        SideFlags isFullSide;
        SideOrder sideNumber;
        bool canTouch;
        int startSide;
        glm::vec2 anchorMax;
        int interstitialSide;
        int interstitialCount;
        bool review30;
        bool review100;
        int accumulatedSide;
    };

    static Values& V();
    // The values as the class first sees them: every key at its start value, Init not run.
    static Values StartValues();
    // The encrypted store, opened on first use.
    static platform::SaveStore& Store();
    // Loads every stored value from `s`, in the order of Keys: a Game value after writing its start value,
    // a Saved value after writing its start value only when its key is missing. `logNewBest`: a missing
    // best score is logged with the value written for it (Init does this, the one-time move does not).
    static void LoadAll(platform::SaveStore& s, bool logNewBest);
    // Saves every stored value, in the order of Keys (the end of the one-time move).
    static void SaveAll(platform::SaveStore& target);

    // Reports a best score to the game service.
    static void ReportBest(int value);

    static inline platform::GameService* gameService = nullptr;
    static inline bool savingAtFrameEnds = false;
    // A best score reached in this frame and not yet reported, or 0.
    static inline int unreportedBest = 0;

    Cells cellArray;
};

}  // namespace state
