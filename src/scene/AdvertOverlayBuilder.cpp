/*
 * Builds the canvas of a made-up advert: a banner strip along the bottom edge and a full-window
 * overlay with a card. Painter places the decorative shapes, stars and text lines, while UiKit
 * supplies the card, its labels and its buttons. Build hands the parts that change at run time to
 * the AdvertOverlay component on the root object, links the two buttons to it, and returns it with
 * both the strip and the overlay hidden.
 */
#include "scene/AdvertOverlayBuilder.h"

#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scene/UiKit.h"
#include "standins/AdvertOverlay.h"

#include <glm/vec4.hpp>

#include <string>

namespace scene {
namespace {

// The resolution at which the star and close icons are painted, apart from their size on the
// canvas: a star is shown 34 or 48 units wide.
constexpr int kIconPixels = 128;

// The made-up advertiser's colours: a night sky, a green planet and ripe fruit.
constexpr glm::vec4 kSky{0.11f, 0.13f, 0.33f, 1.0f};
constexpr glm::vec4 kPlanet{0.36f, 0.76f, 0.42f, 1.0f};
constexpr glm::vec4 kPlanetShade{0.26f, 0.60f, 0.34f, 1.0f};
constexpr glm::vec4 kTrunk{0.47f, 0.31f, 0.18f, 1.0f};
constexpr glm::vec4 kLeaves{0.20f, 0.52f, 0.28f, 1.0f};
constexpr glm::vec4 kFruit{0.98f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 kMoon{0.93f, 0.91f, 0.80f, 1.0f};
constexpr glm::vec4 kBadge{0.99f, 0.80f, 0.22f, 1.0f};
constexpr glm::vec4 kInk{0.10f, 0.10f, 0.14f, 1.0f};
constexpr glm::vec4 kStrip{0.13f, 0.15f, 0.24f, 1.0f};

// Places the pieces of the advert: flat shapes, icons and lines of text.
class Painter {
public:
    explicit Painter(engine::Scene& target) : scene(target) {}

    // A rounded rectangle of `size` centred at `at` in its parent; a radius of half the side makes a circle.
    engine::GameObject& Shape(const std::string& name, engine::Transform& parent, glm::vec2 at, glm::vec2 size,
                              glm::vec4 colour, float radius) {
        auto& object = scene.CreateUIObject(name, &parent);
        UiKit::Rect(object).SetAnchoredPosition(at);
        UiKit::Rect(object).SetSize(size);
        auto& image = object.AddComponent<engine::Image>();
        image.SetColor(colour);
        image.SetCornerRadius(radius);
        // Decoration takes no presses, so they reach the strip or backdrop behind it.
        image.SetRaycastTarget(false);
        return object;
    }

    engine::GameObject& Circle(const std::string& name, engine::Transform& parent, glm::vec2 at, float diameter,
                               glm::vec4 colour) {
        return Shape(name, parent, at, {diameter, diameter}, colour, diameter / 2.0f);
    }

    void Star(engine::Transform& parent, glm::vec2 at, float side, glm::vec4 colour) {
        auto& object = scene.CreateUIObject("advertStar", &parent);
        UiKit::Rect(object).SetAnchoredPosition(at);
        UiKit::Rect(object).SetSize({side, side});
        auto& image = object.AddComponent<engine::Image>();
        // One picture for every star of the advert, painted once.
        if (!starPicture) starPicture = assets::Icons::Star(kIconPixels, true);
        image.SetSprite(starPicture);
        // The colour is set on each image, so the one shared picture serves both the pale stars of
        // the sky and the yellow ones of the rating.
        image.SetColor(colour);
        image.SetRaycastTarget(false);
    }

    engine::Text& Line(const std::string& name, engine::Transform& parent, const std::string& words, glm::vec2 at,
                       glm::vec2 size, int fontSize, glm::vec4 colour, engine::TextAnchor alignment) {
        auto& object = scene.CreateUIObject(name, &parent);
        UiKit::Rect(object).SetAnchoredPosition(at);
        UiKit::Rect(object).SetSize(size);
        auto& text = object.AddComponent<engine::Text>();
        text.SetString(words);
        text.SetFontSize(fontSize);
        text.SetColor(colour);
        text.SetAlignment(alignment);
        return text;
    }

    // The small yellow "Ad" mark every advert carries.
    engine::GameObject& AdMark(engine::Transform& parent, glm::vec2 at, float height) {
        // All measures follow from the height: 56 gives a mark 84 wide with a corner radius of 14
        // and a font size of 34, as the fraction is cut off.
        auto& mark = Shape("advertMark", parent, at, {height * 1.5f, height}, kBadge, height * 0.25f);
        Line("advertMarkLabel", mark.GetTransform(), "<b>Ad</b>", {0.0f, 0.0f}, {height * 1.5f, height},
             int(height * 0.62f), kInk, engine::TextAnchor::MiddleCenter);
        return mark;
    }

    // A fruit tree standing on the planet's rim at `at`, leaning by `lean` units at its crown.
    void Tree(engine::Transform& parent, glm::vec2 at, float lean) {
        // The trunk is shifted, not tilted: it moves by 0.4 of the lean and the crown by all of
        // it. With `at` (-110, -10) and lean -30 the trunk's centre is (-122, 20) and the crown's
        // (-140, 80). The trunk reaches 5 units below `at`, so its foot sinks into the planet.
        Shape("advertTrunk", parent, at + glm::vec2(lean * 0.4f, 30.0f), {18.0f, 70.0f}, kTrunk, 6.0f);
        const glm::vec2 crown = at + glm::vec2(lean, 90.0f);
        // The crown starts 42 units above `at` and the trunk ends at 65, so the leaves, made after
        // the trunk, hide its top. The fruit comes last to lie on the leaves.
        Circle("advertLeaves", parent, crown, 96.0f, kLeaves);
        Circle("advertFruit", parent, crown + glm::vec2(-22.0f, -8.0f), 26.0f, kFruit);
        Circle("advertFruit", parent, crown + glm::vec2(20.0f, 14.0f), 26.0f, kFruit);
        Circle("advertFruit", parent, crown + glm::vec2(4.0f, -28.0f), 22.0f, kFruit);
    }

    // The game's picture: a little planet with fruit trees under a starry sky and a moon.
    void Picture(engine::Transform& parent, glm::vec2 at, glm::vec2 size) {
        auto& sky = Shape("advertPicture", parent, at, size, kSky, 36.0f);
        engine::Transform& art = sky.GetTransform();
        for (glm::vec2 star : {glm::vec2{-270.0f, 220.0f}, {-150.0f, 250.0f}, {-60.0f, 190.0f}, {250.0f, 80.0f},
                               {-280.0f, 40.0f}, {120.0f, 240.0f}})
            Star(art, star, 34.0f, kMoon);
        Circle("advertMoon", art, {220.0f, 190.0f}, 90.0f, kMoon);
        // The planet stays inside the picture, which does not clip what stands on it.
        Circle("advertPlanet", art, {0.0f, -120.0f}, 320.0f, kPlanet);
        // Its far edge is about 148 units from the planet's centre, inside the planet's radius of
        // 160, so the shade does not spill into the sky.
        Circle("advertPlanetShade", art, {35.0f, -145.0f}, 210.0f, kPlanetShade);
        // The planet's top is at y 40. The outer trees stand about 156 units from its centre and
        // the middle one 150, all just inside the rim, and the outer two lean away from the
        // middle.
        Tree(art, {-110.0f, -10.0f}, -30.0f);
        Tree(art, {0.0f, 30.0f}, 0.0f);
        Tree(art, {110.0f, -10.0f}, 30.0f);
    }

private:
    engine::Scene& scene;
    // Kept for the life of the Painter, that is one Build call; a further Build paints its own
    // star.
    std::shared_ptr<const engine::Texture> starPicture;
};

}  // namespace

standins::AdvertOverlay& AdvertOverlayBuilder::Build(engine::Scene& scene, const UiKit& kit) {
    Painter paint(scene);
    auto& root = scene.CreateUIObject("advertCanvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    auto& overlay = root.AddComponent<standins::AdvertOverlay>();
    overlay.canvas = &canvas;

    // The strip first, so that a full-window advert covers it too.
    auto& strip = scene.CreateUIObject("bannerView", &root.GetTransform());
    // Both anchors lie on the bottom edge, from corner to corner, so the width delta of 0 means
    // the full canvas width. The pivot at the bottom makes the 150 units of height grow upwards
    // from the edge.
    UiKit::Rect(strip).SetAnchorMin({0.0f, 0.0f});
    UiKit::Rect(strip).SetAnchorMax({1.0f, 0.0f});
    UiKit::Rect(strip).SetPivot({0.5f, 0.0f});
    UiKit::Rect(strip).SetSizeDelta({0.0f, 150.0f});
    // The strip takes its presses, as a phone's banner does, so nothing of the game under it reacts.
    strip.AddComponent<engine::Image>().SetColor(kStrip);
    auto& iconTile = paint.Shape("bannerIcon", strip.GetTransform(), {100.0f, 0.0f}, {110.0f, 110.0f}, kSky, 26.0f);
    // Anchored to the middle of the strip's left edge, so the tile covers 45 to 155 units from
    // that edge at any window width. The two text lines use the same anchor and begin at 210.
    UiKit::Rect(iconTile).SetAnchors({0.0f, 0.5f});
    paint.Circle("bannerPlanet", iconTile.GetTransform(), {0.0f, -14.0f}, 72.0f, kPlanet);
    paint.Circle("bannerFruit", iconTile.GetTransform(), {-6.0f, 30.0f}, 30.0f, kFruit);
    const glm::vec4 white{1.0f};
    auto& name = paint.Line("bannerName", strip.GetTransform(), "<b>Orbit Orchard</b>", {430.0f, 20.0f},
                            {440.0f, 56.0f}, 40, white, engine::TextAnchor::MiddleLeft);
    UiKit::Rect(name.GetGameObject()).SetAnchors({0.0f, 0.5f});
    auto& tagline = paint.Line("bannerTagline", strip.GetTransform(), "Grow fruit on tiny planets", {430.0f, -26.0f},
                               {440.0f, 44.0f}, 30, glm::vec4(1.0f, 1.0f, 1.0f, 0.75f), engine::TextAnchor::MiddleLeft);
    UiKit::Rect(tagline.GetGameObject()).SetAnchors({0.0f, 0.5f});
    // Anchored to the right edge instead: the mark is 66 wide and ends 17 units short of that
    // edge.
    UiKit::Rect(paint.AdMark(strip.GetTransform(), {-50.0f, 0.0f}, 44.0f)).SetAnchors({1.0f, 0.5f});
    strip.SetActive(false);
    overlay.bannerView = &strip;

    // The backdrop takes every press, so the game beneath takes none while an advert shows.
    auto& panel = UiKit::Stretched(scene, "advertOverlay", root.GetTransform());
    panel.AddComponent<engine::Image>().SetColor({0.02f, 0.02f, 0.05f, 0.88f});
    auto& card = kit.Card("advertCard", panel.GetTransform(), {0.0f, 0.0f}, {kCardWidth, kCardHeight});
    engine::Transform& face = card.GetTransform();
    // The card's origin is its centre. The heading row and countdown are measured down from the
    // top edge and follow a change of kCardHeight; the picture and everything below it have fixed
    // offsets from the centre and do not.
    const float top = kCardHeight / 2.0f;
    paint.AdMark(face, {-kCardWidth / 2.0f + 80.0f, top - 70.0f}, 56.0f);
    kit.Label("advertHeading", face, "ADVERTISEMENT", {-90.0f, top - 70.0f}, 30, 0.7f);
    engine::Button& close = kit.IconButton("advertCloseButton", face, {kCardWidth / 2.0f - 80.0f, top - 70.0f}, 100.0f,
                                           UiKit::kCalm, assets::Icons::Close(kIconPixels));
    overlay.closeButton = &close.GetGameObject();
    overlay.countdown = &kit.Label("advertCountdown", face, "", {0.0f, top - 160.0f}, 40);
    // Covers y from -180 to 420, and the name, tagline, stars and button follow below it.
    paint.Picture(face, {0.0f, 120.0f}, {700.0f, 600.0f});
    kit.Label("advertName", face, "<b>Orbit Orchard</b>", {0.0f, -250.0f}, 68);
    kit.Label("advertTagline", face, "Grow fruit on tiny planets", {0.0f, -325.0f}, 38, 0.8f);
    // The stars stand at x -180, -120, -60, 0 and 60, with gaps of 12 units. The row is moved 60
    // units left of the centre to leave room for the rating at 150.
    for (int i = 0; i < 5; ++i) paint.Star(face, {float(i - 2) * 60.0f - 60.0f, -395.0f}, 48.0f, kBadge);
    kit.Label("advertRating", face, "4.8", {150.0f, -395.0f}, 36, 0.8f);
    engine::Button& install =
        kit.WordButton("advertInstallButton", face, {0.0f, -520.0f}, {480.0f, 130.0f}, UiKit::kGood, "INSTALL");
    overlay.installButton = &install.GetGameObject();
    // The note has the same centre as the install button, so the two would overlap if shown
    // together; the overlay gets a pointer to each.
    overlay.rewardNote =
        &kit.Label("advertRewardNote", face, "Watch to the end to earn your reward", {0.0f, -520.0f}, 36, 0.8f)
             .GetGameObject();
    // The capture refers to the component itself and not to a local of Build, so the listeners
    // stay valid after the return for as long as the component on the root object exists.
    close.AddListener([&overlay] { overlay.Close(); });
    install.AddListener([&overlay] { overlay.Install(); });
    panel.SetActive(false);
    overlay.overlay = &panel;
    return overlay;
}

}  // namespace scene
