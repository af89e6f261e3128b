/*
 * Moves a keyboard focus among the buttons a tap could reach and draws a ring around the one that
 * holds it. Each update drops a focus that no longer holds, applies Tab, then the press, and
 * checks the focus again before placing the ring. The stored pointer may outlive its button, so
 * Focused compares it with the scene's objects before using it.
 */
#include "screens/FocusRing.h"

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "screens/EnterKey.h"

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

// How far the ring stands outside the button, in interface units.
constexpr float kRingMargin = 14.0f;

// The unchecked cast relies on Reachable, which has already turned away buttons without an
// interface rectangle.
glm::vec2 Centre(const engine::Button& button) {
    const auto corners = static_cast<const engine::RectTransform&>(button.GetTransform()).GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

}  // namespace

engine::Button* FocusRing::Focused() const {
    // A button destroyed with its object is no longer among the scene's; the pointer is checked before use.
    if (!focused || !events) return nullptr;
    for (const auto& object : GetScene().Objects())
        if (object->GetComponent<engine::Button>() == focused)
            return EnterKey::Reachable(*events, *focused) ? focused : nullptr;
    return nullptr;
}

bool FocusRing::KeysTaken() const {
    // The click may have closed the popup that held the button, so the frame number keeps claiming
    // the keys after Focused turns null.
    return Focused() != nullptr || pressedFrame == std::optional<std::uint64_t>(engine::Time::FrameCount());
}

std::vector<engine::Button*> FocusRing::Candidates() const {
    std::vector<engine::Button*> buttons;
    if (!events) return buttons;
    for (const auto& object : GetScene().Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        auto* button = object->GetComponent<engine::Button>();
        if (button && EnterKey::Reachable(*events, *button)) buttons.push_back(button);
    }
    // Rows from the top down, whole pixels so that the buttons of one row count as one row.
    std::stable_sort(buttons.begin(), buttons.end(), [](const engine::Button* a, const engine::Button* b) {
        const glm::vec2 ca = Centre(*a), cb = Centre(*b);
        // 500.2 and 499.8 both round to 500 and are then ordered by x; a tolerance between pairs
        // would not give the sort a consistent order.
        const float ya = std::round(ca.y), yb = std::round(cb.y);
        if (ya != yb) return ya > yb;
        return ca.x < cb.x;
    });
    return buttons;
}

void FocusRing::Update() {
    using engine::Input;
    using engine::Key;
    focused = Focused();
    const bool forward = Input::GetKeyDown(Key::Tab), back = Input::GetKeyDown(Key::ShiftTab);
    if (forward != back) {
        const auto buttons = Candidates();
        if (!buttons.empty()) {
            const auto at = std::find(buttons.begin(), buttons.end(), focused);
            const auto count = std::ptrdiff_t(buttons.size());
            std::ptrdiff_t index = at - buttons.begin();
            // Without a current focus Tab starts at the first button and Shift+Tab at the last. Of
            // 3 buttons, Shift+Tab at index 0 gives (0 + 2) % 3 = 2; adding count - 1 avoids a
            // negative remainder.
            if (at == buttons.end()) index = forward ? 0 : count - 1;
            else index = (index + (forward ? 1 : count - 1)) % count;
            focused = buttons[std::size_t(index)];
        }
    }
    if (focused && !(taken && taken()) && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space))) {
        // Noted before the click, so that anything the click runs already finds the keys taken.
        pressedFrame = engine::Time::FrameCount();
        focused->Click();
    }
    // The click may have hidden or destroyed the button, and PlaceRing dereferences the pointer.
    focused = Focused();
    PlaceRing();
}

void FocusRing::PlaceRing() {
    if (!ring) return;
    engine::GameObject& shown = ring->GetGameObject();
    const auto* parent = dynamic_cast<const engine::RectTransform*>(ring->Parent());
    if (!focused || !parent) {
        if (shown.ActiveSelf()) shown.SetActive(false);
        return;
    }
    const auto corners = static_cast<const engine::RectTransform&>(focused->GetTransform()).GetWorldCorners();
    glm::vec2 low(0.0f), high(0.0f);
    parent->ScreenPointToLocalPoint(glm::vec2(corners[0]), low);
    parent->ScreenPointToLocalPoint(glm::vec2(corners[2]), high);
    const glm::vec2 lo = glm::min(low, high), hi = glm::max(low, high);
    // Laid out only when the button moved or changed size, so that a still focus changes nothing in a frame.
    const glm::vec2 size = hi - lo + 2.0f * kRingMargin;
    // The ring is anchored at its parent's middle, so the parent rectangle's centre is taken off
    // the local position.
    const glm::vec2 at = (lo + hi) * 0.5f - parent->Rect().Center();
    if (ring->SizeDelta() != size) ring->SetSizeDelta(size);
    if (ring->AnchoredPosition() != at) ring->SetAnchoredPosition(at);
    if (!shown.ActiveSelf()) shown.SetActive(true);
}

}  // namespace screens
