/*
 * Plays two animations on one label: a flight to the score that grows and may fade, and a face
 * bonus that shrinks while it sinks. Each sets the label up when its sequence starts and empties
 * it when the sequence completes. The flying flag tells them apart, so that the fade acts on the
 * flight alone.
 */
#include "screens/ScoreText.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TweenShortcuts.h"
#include "engine/Tweens.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace screens {
namespace {
// The cast is unchecked: the object must carry a RectTransform.
engine::RectTransform& Rect(engine::Component& c) { return static_cast<engine::RectTransform&>(c.GetTransform()); }
}  // namespace

void ScoreText::Start() { Label(); }

void ScoreText::Fade() {
    if (!flying || fadeOver <= 0.0f) return;
    const float distance = glm::distance(Rect(*this).AnchoredPosition(), kScoreTarget);
    // With fadeNear 20 and fadeOver 40, the text is opaque from 60 units away, half clear at 40
    // and gone at 20.
    SetAlpha(std::clamp((distance - fadeNear) / fadeOver, 0.0f, 1.0f));
}

void ScoreText::SetAlpha(float alpha) {
    if (auto* label = Label()) {
        glm::vec4 colour = label->Color();
        colour.w = alpha;
        label->SetColor(colour);
    }
}

engine::Text* ScoreText::Label() {
    // Looked up on demand, so that the label is also found by calls made before Start.
    if (!blockScoreText) blockScoreText = GetComponent<engine::Text>();
    return blockScoreText;
}

void ScoreText::InitScore() {
    flying = false;
    SetAlpha(1.0f);
    Rect(*this).SetAnchoredPosition({0.0f, 0.0f});
    GetTransform().SetLocalScale(glm::vec3(3.0f));
    if (auto* label = Label()) label->SetString("");
}

void ScoreText::ShowScore(int score, glm::vec2 pos) {
    engine::RectTransform& rect = Rect(*this);
    engine::DoAnchorPos(rect, kScoreTarget, 0.5f);
    auto sequence = engine::Tweens::NewSequence();
    sequence.OnStart([this, score, &rect] {
        flying = true;
        SetAlpha(1.0f);
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.SetLocalScale(glm::vec3(1.0f));
        if (auto* label = Label()) {
            label->SetFontSize(fontSize);
            label->SetString("+" + std::to_string(score));
        }
    });
    sequence.Append(engine::DoScale(rect, {2.0f, 2.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutBounce));
    sequence.OnComplete([this, pos, &rect] {
        rect.SetAnchoredPosition(pos);
        InitScore();
    });
    // Made after the flight, this runs after it in every tween step, so the fade is worked out from where the
    // text is drawn in that frame, never from where it was the frame before.
    if (fadeOver > 0.0f) engine::Tweens::Float([] { return 0.0f; }, [this](float) { Fade(); }, 1.0f, 0.5f);
}

void ScoreText::ShowScoreWhite(int score) {
    engine::RectTransform& rect = Rect(*this);
    auto sequence = engine::Tweens::NewSequence();
    sequence.OnStart([this, score, &rect] {
        // Ends the fade of a flight still under way, which would otherwise go on setting the
        // opacity of this bonus.
        flying = false;
        SetAlpha(1.0f);
        rect.SetAnchoredPosition(faceBonusStart);
        rect.SetLocalScale(glm::vec3(3.0f));
        if (auto* label = Label()) {
            label->SetFontSize(fontSize);
            label->SetString("+" + std::to_string(score));
        }
    });
    sequence.Append(engine::DoScale(rect, glm::vec3(0.0f), 1.0f).SetEase(engine::Ease::InCubic));
    // Joined, the move starts together with the scaling but outlasts it: the text has shrunk to
    // nothing after 1 s, while OnComplete waits for the full 4.5 s.
    sequence.Join(engine::DoMoveY(rect, -20.0f, 4.5f).SetEase(engine::Ease::InCubic));
    sequence.OnComplete([this, &rect] {
        rect.SetLocalScale(glm::vec3(1.0f));
        if (auto* label = Label()) label->SetString("");
    });
}

}  // namespace screens
