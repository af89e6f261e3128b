/*
 * Builds the leaderboard and achievements screens in code and hands the finished board to the game
 * service as its presenter. ScreenMaker supplies the shared parts: a hidden root with a dimmed
 * backdrop, a card, a title, a close button and striped rows. The two Build functions add their
 * own columns and store pointers to the changing pieces in the board, which is how later updates
 * reach them. Positions are offsets from the parent's centre, so the upper half of the card has
 * positive y.
 */
#include "scene/ServiceScreens.h"

#include "assets/Icons.h"
#include "assets/ServiceIcons.h"
#include "board/ThemePreset.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/LocalGameService.h"
#include "screens/ScoreCounter.h"
#include "services/PlayServiceController.h"
#include "standins/ServiceBoard.h"

#include <string>

namespace scene {
namespace {

// The first row's centre below the card's top edge, under the mark, the title and the caption line.
constexpr float kRowTop = ServiceScreens::kCardHeight / 2.0f - 390.0f;
// A step of 96 with rows 84 high leaves a gap of 12 between neighbouring bands.
constexpr float kRowStep = 96.0f;
constexpr float kRowWidth = 780.0f;
constexpr float kRowHeight = 84.0f;
constexpr glm::vec4 kGold{0.98f, 0.77f, 0.26f, 1.0f};
// Both screens end with the same line.
constexpr const char* kFooter = "Close with the cross or Escape";

// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, such as
// those made by CreateUIObject.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

// Makes `object` cover its parent whole.
void Stretch(engine::GameObject& object) {
    // With the anchors on opposite corners of the parent, a size delta of zero means exactly the
    // parent's size, and the object follows when the parent is resized.
    Rect(object).SetAnchorMin({0.0f, 0.0f});
    Rect(object).SetAnchorMax({1.0f, 1.0f});
    Rect(object).SetSizeDelta({0.0f, 0.0f});
}

// Replaces the alpha rather than multiplying it, so the colour's own transparency is lost.
glm::vec4 Faded(glm::vec4 colour, float alpha) {
    return {colour.x, colour.y, colour.z, alpha};
}

// Puts the pieces of one screen together: a dimmed backdrop that takes every press, a card, a title with
// its mark, a line below it and a close button.
class ScreenMaker {
public:
    // Both arguments are kept as references, so the scene and the theme must outlive the maker.
    ScreenMaker(engine::Scene& target, const board::ThemePreset& colours) : scene(target), theme(colours) {}

    // The common base of the labels, icons, rows and cards: a UI object under `parent`, placed by
    // its offset and size.
    engine::GameObject& Object(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size) {
        auto& object = scene.CreateUIObject(name, &parent);
        Rect(object).SetAnchoredPosition(at);
        Rect(object).SetSize(size);
        return object;
    }

    // The text itself is not set here. Callers set fixed words at once, while the labels for
    // changing values stay empty until the board is filled.
    engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size, int fontSize,
                        glm::vec4 colour, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
        auto& text = Object(name, parent, at, size).AddComponent<engine::Text>();
        text.SetFontSize(fontSize);
        text.SetColor(colour);
        text.SetAlignment(alignment);
        return text;
    }

    // Icons are decoration and let presses through, so the cross on the close button does not
    // cover the button under it.
    engine::Image& Icon(const std::string& name, engine::Transform& parent, glm::vec2 at, float side,
                        std::shared_ptr<const engine::Texture> picture, glm::vec4 colour) {
        auto& image = Object(name, parent, at, {side, side}).AddComponent<engine::Image>();
        image.SetSprite(std::move(picture));
        image.SetColor(colour);
        image.SetRaycastTarget(false);
        return image;
    }

    // The screen's root over the whole canvas, hidden; returns its card.
    engine::Transform& Screen(const std::string& name, engine::Transform& canvas, const char* title,
                              standins::ServiceBoard& board, std::shared_ptr<const engine::Texture> mark) {
        auto& root = scene.CreateUIObject(name, &canvas);
        Stretch(root);
        // The backdrop's image keeps its raycast setting, unlike the icons and row bands, because
        // it has to catch the presses that miss the card.
        root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.62f});
        auto& card = Object(name + "Card", root.GetTransform(), {0.0f, ServiceScreens::kCardLift},
                            {ServiceScreens::kCardWidth, ServiceScreens::kCardHeight});
        auto& cardImage = card.AddComponent<engine::Image>();
        cardImage.SetColor(theme.fieldColor);
        cardImage.SetCornerRadius(48.0f);
        const float top = ServiceScreens::kCardHeight / 2.0f;
        // The mark is 110 high and centred 100 below the card's top, so it spans 45 to 155. The
        // title is 100 high and centred 212 below, so it spans 162 to 262 and just clears the
        // mark.
        Icon(name + "Mark", card.GetTransform(), {0.0f, top - 100.0f}, 110.0f, std::move(mark), kGold);
        Label(name + "Title", card.GetTransform(), {0.0f, top - 212.0f}, {kRowWidth, 100.0f}, 68, theme.text)
            .SetString(std::string("<b>") + title + "</b>");

        // The centre lies 90 in from the top and right edges. With a side of 104 that leaves a
        // margin of 38, and the radius of 52 below, half the side, makes the button round.
        auto& close = Object(name + "Close", card.GetTransform(),
                             {ServiceScreens::kCardWidth / 2.0f - 90.0f, top - 90.0f}, {104.0f, 104.0f});
        auto& closeFace = close.AddComponent<engine::Image>();
        closeFace.SetColor({0.22f, 0.27f, 0.42f, 1.0f});
        closeFace.SetCornerRadius(52.0f);
        // The handler keeps a reference to the board, so the board has to live as long as the
        // button can be pressed.
        close.AddComponent<engine::Button>().AddListener([&board] { board.Close(); });
        Icon("icon", close.GetTransform(), {0.0f, 0.0f}, 72.0f, assets::ServiceIcons::Close(96), theme.text);

        // The screen starts hidden, and the board shows it by switching the root, not the card.
        root.SetActive(false);
        // Callers get the card to build on and reach the root through its parent, so the card must
        // stay a direct child of the root.
        return card.GetTransform();
    }

    // The band behind row `i`.
    engine::GameObject& Row(const std::string& name, engine::Transform& card, std::size_t i) {
        // Rows run downwards from kRowTop: row 0 is centred on it and row 2 lies 192 lower.
        auto& row = Object(name, card, {0.0f, kRowTop - kRowStep * float(i)}, {kRowWidth, kRowHeight});
        auto& band = row.AddComponent<engine::Image>();
        // Even rows get twice the opacity of odd ones, which gives a faint stripe in the theme's
        // text colour.
        band.SetColor(Faded(theme.text, i % 2 == 0 ? 0.07f : 0.035f));
        band.SetCornerRadius(22.0f);
        band.SetRaycastTarget(false);
        return row;
    }

private:
    engine::Scene& scene;
    const board::ThemePreset& theme;
};

// The leaderboard's screen: the player's line, the best scores in medal colours, and a note while there is
// none.
void BuildLeaderboard(ScreenMaker& make, engine::Transform& host, standins::ServiceBoard& board,
                      const board::ThemePreset& theme) {
    const glm::vec4 dim = Faded(theme.text, 0.62f);
    engine::Transform& scores =
        make.Screen("leaderboardScreen", host, "LEADERBOARD", board, assets::ServiceIcons::Trophy(128));
    // The stored object is the root, the card's parent, so that switching it takes the backdrop
    // along with the card.
    board.leaderboardScreen = &scores.Parent()->GetGameObject();
    // The line is centred 100 above the first row's centre. Half its height is 30 and half a row
    // is 42, which leaves 28 free between them.
    board.playerLine = &make.Label("leaderboardPlayer", scores, {0.0f, kRowTop + 100.0f}, {kRowWidth, 60.0f}, 36, dim);
    const glm::vec4 medals[3] = {kGold, {0.80f, 0.84f, 0.90f, 1.0f}, {0.86f, 0.56f, 0.34f, 1.0f}};
    // The board fixes the number of rows. Each one is built now, and showing or hiding them
    // according to the scores is left to later.
    for (std::size_t i = 0; i < board.scoreRows.size(); ++i) {
        auto& row = make.Row("leaderboardRows[" + std::to_string(i) + "]", scores, i);
        standins::ServiceBoard::ScoreRow& line = board.scoreRows[i];
        line.row = &row;
        // Offsets count from the row's centre, and its half width is 390. The rank box is centred
        // at -320 and 100 wide, so it starts at -370, 20 inside the band. Ranks 1 to 3 take the
        // medal colours and later ones the dim colour, which also keeps the index inside the array
        // of three.
        line.rank = &make.Label("rank", row.GetTransform(), {-kRowWidth / 2.0f + 70.0f, 0.0f}, {100.0f, 80.0f}, 46,
                                i < 3 ? medals[i] : dim);
        line.rank->SetBold(true);
        line.score = &make.Label("score", row.GetTransform(), {-kRowWidth / 2.0f + 320.0f, 0.0f}, {380.0f, 80.0f}, 52,
                                 theme.text, engine::TextAnchor::MiddleLeft);
        line.score->SetBold(true);
        // The date is centred at 210 and 320 wide, so its right-aligned text ends at 370, the same
        // 20 inside the band as the rank on the left.
        line.date = &make.Label("date", row.GetTransform(), {kRowWidth / 2.0f - 180.0f, 0.0f}, {320.0f, 80.0f}, 36, dim,
                                engine::TextAnchor::MiddleRight);
    }
    // The note is made after the rows and sits at the card's centre. Its words are fixed, so only
    // its visibility has to change.
    board.emptyNote = &make.Label("leaderboardEmpty", scores, {0.0f, 0.0f}, {kRowWidth, 160.0f}, 44, dim);
    board.emptyNote->SetString("No scores yet.\nFinish a game to set the first one!");
    // The line is centred 56 above the card's bottom edge and is 50 high, so 31 stay free below
    // it.
    make.Label("leaderboardFooter", scores, {0.0f, -ServiceScreens::kCardHeight / 2.0f + 56.0f}, {kRowWidth, 50.0f}, 30,
               dim)
        .SetString(kFooter);
}

// The achievements' screen: one row per milestone, its badge locked or ticked.
void BuildAchievements(ScreenMaker& make, engine::Transform& host, standins::ServiceBoard& board,
                       const board::ThemePreset& theme) {
    const glm::vec4 dim = Faded(theme.text, 0.62f);
    engine::Transform& medalsCard =
        make.Screen("achievementsScreen", host, "ACHIEVEMENTS", board, assets::Icons::Achievements(128));
    board.achievementsScreen = &medalsCard.Parent()->GetGameObject();
    make.Label("achievementsCaption", medalsCard, {0.0f, kRowTop + 100.0f}, {kRowWidth, 60.0f}, 36, dim)
        .SetString("Faces cleared over all your games");
    // The board keeps both pictures and both colours so that a badge can change state without new
    // textures. They are set before the loop because each row's icon starts from lockIcon.
    board.lockIcon = assets::ServiceIcons::Lock(96);
    board.tickIcon = assets::ServiceIcons::Tick(96);
    board.unlockedColor = kGold;
    board.lockedColor = Faded(theme.text, 0.16f);
    for (std::size_t i = 0; i < board.achievementRows.size(); ++i) {
        auto& row = make.Row("achievementsRows[" + std::to_string(i) + "]", medalsCard, i);
        standins::ServiceBoard::AchievementRow& line = board.achievementRows[i];
        // A side of 72 with a radius of 36 gives a round badge. Its centre at -335 puts its left
        // edge at -371, nearly in line with the leaderboard's ranks.
        auto& badge = make.Object("badge", row.GetTransform(), {-kRowWidth / 2.0f + 55.0f, 0.0f}, {72.0f, 72.0f});
        line.badge = &badge.AddComponent<engine::Image>();
        line.badge->SetCornerRadius(36.0f);
        line.badge->SetRaycastTarget(false);
        // Each row starts with the lock. The badge's colour is not chosen here, since it depends
        // on the player's progress.
        line.icon = &make.Icon("icon", badge.GetTransform(), {0.0f, 0.0f}, 52.0f, board.lockIcon, theme.text);
        // Row `i` stands for milestone `i`, so the milestone table needs at least as many entries
        // as the board has rows, and both must keep the same order.
        const int faces = services::PlayServiceController::kMilestones[i].faces;
        auto& title = make.Label("title", row.GetTransform(), {-kRowWidth / 2.0f + 320.0f, 0.0f}, {400.0f, 80.0f}, 40,
                                 theme.text, engine::TextAnchor::MiddleLeft);
        title.SetString(screens::ScoreCounter::Written(faces) + " faces");
        title.SetBold(true);
        // The status is centred at 205 and 330 wide, so its text ends at 370 like the
        // leaderboard's dates.
        line.status = &make.Label("status", row.GetTransform(), {kRowWidth / 2.0f - 185.0f, 0.0f}, {330.0f, 80.0f}, 30,
                                  dim, engine::TextAnchor::MiddleRight);
    }
    make.Label("achievementsFooter", medalsCard, {0.0f, -ServiceScreens::kCardHeight / 2.0f + 56.0f},
               {kRowWidth, 50.0f}, 30, dim)
        .SetString(kFooter);
}

}  // namespace

standins::ServiceBoard& ServiceScreens::Build(engine::Scene& scene, engine::Transform& canvas,
                                              platform::LocalGameService& service, const board::ThemePreset& theme) {
    // The host covers the canvas and is not hidden itself. Each screen hides its own root below
    // it, so the board component on the host is not switched off with a screen.
    auto& host = scene.CreateUIObject("serviceScreens", &canvas);
    Stretch(host);
    auto& board = host.AddComponent<standins::ServiceBoard>();
    board.service = &service;
    // The maker is needed only while building. The button handlers capture the board and not the
    // maker, so it may end with this function.
    ScreenMaker make(scene, theme);
    BuildLeaderboard(make, host.GetTransform(), board, theme);
    BuildAchievements(make, host.GetTransform(), board, theme);
    // The service learns of the board last, when its screens, rows, icons and colours are all set,
    // so a request to present cannot meet a half-built board.
    service.SetPresenter(&board);
    return board;
}

}  // namespace scene
