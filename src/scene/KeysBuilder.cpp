/*
 * Connects key handling to screens that are already built. Each key object gets a list of
 * conditions paired with buttons, and the conditions are evaluated when asked, so they follow the
 * popups as they open and close. The figure picker and the focus ring are joined to the others
 * through small callbacks: a held figure or a focused button marks Enter as taken, and a held
 * figure also marks the focus ring's keys as taken. The callbacks refer to scene objects directly,
 * which must live as long as the keys do.
 */
#include "scene/KeysBuilder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "play/FigurePicker.h"
#include "play/LandingMarks.h"
#include "rotation/KeyboardControl.h"
#include "scene/AdvertOverlayBuilder.h"
#include "scene/UiKit.h"
#include "screens/EnterKey.h"
#include "screens/FocusRing.h"
#include "screens/SceneManager.h"
#include "standins/ReviewDialog.h"

namespace scene {
namespace {

// The ring stands over the adverts too, whose close button takes the focus like any other.
constexpr int kRingSortingOrder = AdvertOverlayBuilder::kSortingOrder + 1;
constexpr float kRingThickness = 8.0f;
constexpr glm::vec4 kRingColour{1.0f, 0.93f, 0.35f, 1.0f};

// The ring: four bars along the edges of a rectangle that the focus lays around its button; they never take a tap.
engine::RectTransform& BuildRing(engine::Scene& scene) {
    auto& root = scene.CreateUIObject("focusCanvas");
    root.AddComponent<engine::Canvas>().SetSortingOrder(kRingSortingOrder);
    auto& ring = scene.CreateUIObject("focusRingFrame", &root.GetTransform());
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size;
    };
    // Each bar stretches along its edge through its anchors, with a zero size delta there, and its
    // pivot keeps the thickness inside the frame. On a 200 by 100 ring the top bar is 200 wide and
    // fills the height from 92 to 100.
    const Edge edges[] = {{"focusRingTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, kRingThickness}},
                          {"focusRingBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kRingThickness}},
                          {"focusRingLeft", {0, 0}, {0, 1}, {0, 0.5f}, {kRingThickness, 0}},
                          {"focusRingRight", {1, 0}, {1, 1}, {1, 0.5f}, {kRingThickness, 0}}};
    for (const Edge& edge : edges) {
        auto& bar = scene.CreateUIObject(edge.name, &ring.GetTransform());
        auto& rect = UiKit::Rect(bar);
        rect.SetAnchorMin(edge.anchorMin);
        rect.SetAnchorMax(edge.anchorMax);
        rect.SetPivot(edge.pivot);
        rect.SetSizeDelta(edge.size);
        auto& image = bar.AddComponent<engine::Image>();
        image.SetColor(kRingColour);
        // The ring's canvas sorts above the others, so a bar that caught taps would take them from
        // the edge of the focused button.
        image.SetRaycastTarget(false);
    }
    UiKit::Rect(ring).SetAnchors({0.5f, 0.5f});
    UiKit::Rect(ring).SetPivot({0.5f, 0.5f});
    ring.SetActive(false);
    return UiKit::Rect(ring);
}

}  // namespace

KeysBuilder::Keys KeysBuilder::Build(engine::Scene& scene, const engine::EventSystem* events, const Targets& targets) {
    // Captures the popup's pointer by value, so the condition does not depend on `targets` after
    // Build returns.
    auto shown = [](const engine::GameObject* popup) { return [popup] { return popup->ActiveInHierarchy(); }; };
    const screens::SceneManager& flow = targets.flow;
    auto& enter = scene.CreateObject("enterKey").AddComponent<screens::EnterKey>();
    enter.events = events;
    // Order matters where several conditions hold at once: a popup can be open over the home
    // screen, so the play button comes last.
    enter.choices = {{shown(targets.review.dialog), targets.review.laterButton},
                     {shown(&targets.quit.popup), &targets.quit.yesButton},
                     {shown(&targets.update.popup), &targets.update.yesButton},
                     {shown(&targets.gameOver.panel), &targets.gameOver.retryButton},
                     {shown(&targets.pause.popup), &targets.pause.resumeButton},
                     {[&flow] { return flow.isHome; }, &targets.playButton}};
    // Start pauses a game and resumes it again.
    auto& start = scene.CreateObject("startKey").AddComponent<screens::EnterKey>();
    start.events = events;
    start.key = engine::Key::Other;
    start.padButton = engine::PadButton::Start;
    // The popup's entry comes first, because being away from home does not tell whether the pause
    // popup is open.
    start.choices = {{shown(&targets.pause.popup), &targets.pause.resumeButton},
                     {[&flow] { return !flow.isHome; }, &targets.pauseButton}};

    auto& focus = scene.CreateObject("focusRing").AddComponent<screens::FocusRing>();
    focus.events = events;
    focus.ring = &BuildRing(scene);
    // Updated after the keys that consult it, so that it lets go of the keys it takes only after they looked.
    auto& picker = scene.CreateObject("figurePicker").AddComponent<play::FigurePicker>();
    picker.controller = &targets.controller;
    auto holding = [&picker] { return picker.Picked().has_value(); };
    focus.taken = holding;
    // Set only now because it needs both the picker and the focus ring, which are created after
    // the Enter key.
    enter.taken = [holding, &focus] { return holding() || focus.Focused() != nullptr; };

    const engine::GameObject* covers[] = {&targets.gameOver.panel, &targets.pause.popup, targets.review.dialog};
    // Copies the array of pointers, since the local one is gone once Build returns.
    auto covered = [covers] {
        for (const engine::GameObject* popup : covers)
            if (popup->ActiveInHierarchy()) return true;
        return false;
    };
    picker.covered = covered;
    // Both lookups find only what the scene already holds, so the play screen has to be built
    // first; without these objects the wiring is skipped.
    if (auto* marks = scene.FindObjectOfType<play::LandingMarks>()) marks->heldByKeys = holding;
    if (auto* keys = scene.Find("keyboard")) {
        if (auto* keyboard = keys->GetComponent<rotation::KeyboardControl>()) {
            keyboard->covered = covered;
            keyboard->holding = holding;
        }
    }
    return {picker, focus};
}

}  // namespace scene
