/*
 * Lays out a hidden card that asks for a store rating, then ties it to a ReviewDialog component,
 * which is returned. The stars are plain pictures; the component is given just the popup and the
 * two buttons.
 */
#include "scene/ReviewDialogBuilder.h"

#include "assets/Icons.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scene/Layout.h"
#include "scene/PopupCard.h"
#include "scene/UiKit.h"
#include "standins/ReviewDialog.h"

namespace scene {
namespace {

constexpr int kIconPixels = Layout::kIconPixels;

}  // namespace

standins::ReviewDialog& ReviewDialogBuilder::Build(engine::Scene& scene, const UiKit& kit, engine::Transform& canvas) {
    const PopupCard review = PopupCard::Make(kit, "reviewPopup", canvas, {800.0f, 600.0f});
    kit.Label("reviewTitle", review.card, "<b>Enjoying the game?</b>", {0.0f, 200.0f}, 64);
    // One picture for the six stars, painted once.
    const auto starPicture = assets::Icons::Star(kIconPixels, true);
    // Taking 2 from the index centres the row: x runs -220, -110, 0, 110, 220, and stars 96 wide
    // stand 14 apart.
    for (int i = 0; i < 5; ++i) {
        auto& star = scene.CreateUIObject("reviewStar", &review.card);
        UiKit::Rect(star).SetAnchoredPosition({float(i - 2) * 110.0f, 80.0f});
        UiKit::Rect(star).SetSize({96.0f, 96.0f});
        auto& image = star.AddComponent<engine::Image>();
        image.SetSprite(starPicture);
        image.SetColor({1.0f, 0.80f, 0.25f, 1.0f});
        image.SetRaycastTarget(false);
    }
    kit.Label("reviewText", review.card, "A rating in the store helps a lot.", {0.0f, -30.0f}, 38, 0.75f);
    // Centres at -185 and 185 with a width of 330 leave 40 between the two buttons.
    auto& rate = kit.WordButton("reviewRate", review.card, {-185.0f, -170.0f}, {330.0f, 120.0f}, UiKit::kAccent, "RATE",
                                starPicture);
    auto& later =
        kit.WordButton("reviewLater", review.card, {185.0f, -170.0f}, {330.0f, 120.0f}, UiKit::kCalm, "NOT NOW");
    // The component sits on an object of its own, so hiding the popup does not deactivate it.
    auto& dialog = scene.CreateObject("reviewDialog").AddComponent<standins::ReviewDialog>();
    dialog.dialog = &review.popup;
    dialog.rateButton = &rate;
    dialog.laterButton = &later;
    return dialog;
}

}  // namespace scene
