#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <string>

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
    static constexpr float tutorialFinish = 7.0f;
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
    // The key of the save-scheme marker in the engine's preference store.
    static constexpr const char* tVersion = "version";

    using SideFlags = std::array<bool, 6>;
    using SideOrder = std::array<int, 6>;
    using Cells = std::array<std::array<std::array<std::array<int, 2>, 4>, 4>, 6>;

    // The store password: a build setting ("save.password").
    static std::string password();

    static int Score() { return v().score; }
    // Stores the score; a new best also becomes TopScore (saved) and is reported to the leaderboard.
    static void SetScore(int value);
    static void AddScore(int value) { SetScore(Score() + value); }
    static int TopScore() { return v().topScore; }
    static int DeletedSide() { return v().deletedSide; }
    static void SetDeletedSide(int value);
    static float Tutorial() { return v().tutorial; }
    static void SetTutorial(float value);
    static int HammerCount() { return v().hammerCount; }
    static void SetHammerCount(int value);
    static int AcquiredHammer() { return v().acquiredHammer; }
    static void SetAcquiredHammer(int value);
    static int AcquiredHammerTime() { return v().acquiredHammerTime; }
    static void SetAcquiredHammerTime(int value);
    static int ResetCount() { return v().resetCount; }
    static void SetResetCount(int value);
    static int AcquiredReset() { return v().acquiredReset; }
    static void SetAcquiredReset(int value);
    static int AcquiredResetTime() { return v().acquiredResetTime; }
    static void SetAcquiredResetTime(int value);
    static int ContinueCount() { return v().continueCount; }
    static void SetContinueCount(int value);
    static int PlayCount() { return v().playCount; }
    static void SetPlayCount(int value);
    static bool BgmState() { return v().bgmState; }
    static void SetBgmState(bool value);
    static bool EffectState() { return v().effectState; }
    static void SetEffectState(bool value);
    static bool VibrationState() { return v().vibrationState; }
    static void SetVibrationState(bool value);
    static bool EndGame() { return v().endGame; }
    static void SetEndGame(bool value);
    // The live array: writing an element changes memory only; the setter saves.
    static SideFlags& IsFullSide() { return v().isFullSide; }
    static void SetIsFullSide(const SideFlags& value);
    // The live array: writing an element changes memory only; the setter saves.
    static SideOrder& SideNumber() { return v().sideNumber; }
    static void SetSideNumber(const SideOrder& value);
    static bool CanTouch() { return v().canTouch; }
    static void SetCanTouch(bool value);
    static int StartSide() { return v().startSide; }
    static void SetStartSide(int value);
    // Not stored: the upper anchor of the safe area in screen fractions.
    static glm::vec2 AnchorMax() { return v().anchorMax; }
    static void SetAnchorMax(glm::vec2 value) { v().anchorMax = value; }
    // Not stored: cleared faces from which the return home shows an interstitial at once.
    static int InterstitialSide() { return v().interstitialSide; }
    static void SetInterstitialSide(int value) { v().interstitialSide = value; }
    // Not stored: the pacing divisor of interstitials after shorter games.
    static int InterstitialCount() { return v().interstitialCount; }
    static void SetInterstitialCount(int value) { v().interstitialCount = value; }
    static bool Review30() { return v().review30; }
    static void SetReview30(bool value);
    static bool Review100() { return v().review100; }
    static void SetReview100(bool value);
    static int AccumulatedSide() { return v().accumulatedSide; }
    static void SetAccumulatedSide(int value);

    // Loads the store once per process (later calls do nothing) and applies the start values.
    static void Init();
    // The one-time move of an old unencrypted save into the encrypted store; called only by Init.
    static void NotEncryption();
    // True once Init has run in this process.
    static bool Initialized() { return v().bInit; }

    // Makes every save so far durable (the game calls it when paused and at quit).
    static void Flush();

    // Where best scores are reported (the game service of the platform); none means no report.
    static void SetGameService(platform::GameService* service) { gameService = service; }

    // Forgets everything in memory, as a new process would see it, and closes the store.
    static void ResetClass();

    // The instance's own cell array, apart from the class-wide values; the board keeps its own.
    GameState() : cellArray() {}
    Cells GetCellArray() const { return cellArray; }
    void SetCellArray(const Cells& value) { cellArray = value; }

private:
    // The class-wide values, with the values they take when the class is first used.
    struct Values {
        bool bInit = false;
        int score = 0;
        int topScore = 0;
        int deletedSide = 0;
        float tutorial = 0.0f;
        int hammerCount = 0;
        int acquiredHammer = 0;
        int acquiredHammerTime = 0;
        int resetCount = 0;
        int acquiredReset = 0;
        int acquiredResetTime = 0;
        int continueCount = 0;
        int playCount = 0;
        bool bgmState = true;
        bool effectState = true;
        bool vibrationState = true;
        bool endGame = true;
        SideFlags isFullSide{};
        SideOrder sideNumber{0, 1, 2, 3, 4, 5};
        bool canTouch = true;
        int startSide = 0;
        glm::vec2 anchorMax{1.0f, 1.0f};
        int interstitialSide = 30;
        int interstitialCount = 2;
        bool review30 = false;
        bool review100 = false;
        int accumulatedSide = 0;
    };

    static Values& v();
    // The encrypted store, opened on first use.
    static platform::SaveStore& Store();
    // Writes the start values of EndGame, IsFullSide, SideNumber and CanTouch into `s` and loads them back.
    static void ResetPlayFlags(platform::SaveStore& s);
    // Saves all 23 stored values, in declaration order (the end of the one-time move).
    static void SaveAll(platform::SaveStore& target);

    static inline platform::GameService* gameService = nullptr;

    Cells cellArray;
};

}  // namespace state
