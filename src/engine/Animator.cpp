/*
 * Plays clips through a list of entries that point into the two clip maps. Setting a trigger only
 * queues its name, while a flag change edits the list at once. Update turns queued triggers into
 * entries, advances and poses each entry, removes the finished ones and calls the event handlers
 * last.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clip times are sums of float frame steps; a clip within this margin of its end has reached it.
constexpr float kEndEpsilon = 1e-5f;
}  // namespace

// Playing entries hold pointers to these map elements. Adding other names leaves the elements
// where they are, and reusing a name overwrites the clip in place, so an entry already playing
// goes on with the new clip.
void Animator::AddTriggerClip(const std::string& trigger, AnimationClip clip) {
    triggerClips[trigger] = std::move(clip);
}

void Animator::AddBoolClip(const std::string& name, AnimationClip clip) { boolClips[name] = std::move(clip); }

void Animator::SetTrigger(const std::string& trigger) {
    if (!triggerClips.contains(trigger)) return;
    if (std::find(pendingTriggers.begin(), pendingTriggers.end(), trigger) == pendingTriggers.end())
        pendingTriggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(pendingTriggers, trigger); }

void Animator::SetBool(const std::string& name, bool value) {
    const bool was = GetBool(name);
    bools[name] = value;
    auto clip = boolClips.find(name);
    // Setting true again does not restart a clip, even one that has ended; the flag must go to
    // false first.
    if (clip == boolClips.end() || was == value) return;
    std::erase_if(playing, [&](const Playing& p) { return p.flag == name; });
    if (value) playing.push_back({&clip->second, 0.0f, name});
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::AddEventHandler(std::function<void(const std::string& eventName)> handler) {
    eventHandlers.push_back(std::move(handler));
}

std::vector<std::string> Animator::PlayingClips() const {
    std::vector<std::string> names;
    for (const auto& p : playing) names.push_back(p.clip->name);
    return names;
}

void Animator::Update() {
    for (const auto& trigger : pendingTriggers) {
        const AnimationClip* clip = &triggerClips.at(trigger);
        std::erase_if(playing, [&](const Playing& p) { return p.flag.empty() && p.clip == clip; });
        playing.push_back({clip, 0.0f, {}});
    }
    pendingTriggers.clear();

    std::vector<std::string> events;
    const float dt = Time::DeltaTime();
    for (auto& p : playing) {
        const AnimationClip& clip = *p.clip;
        p.time += dt;
        if (clip.loop) {
            // The remainder keeps the overshoot: with a duration of 1, 0.9 plus a step of 0.2
            // continues at 0.1. A zero duration stays at 0, since fmod would give NaN.
            p.time = clip.duration > 0.0f ? std::fmod(p.time, clip.duration) : 0.0f;
        } else if (p.time + kEndEpsilon >= clip.duration) {
            // Setting the exact end gives the final pose and lets the removal below match without
            // the margin.
            p.time = clip.duration;
            if (!clip.endEvent.empty()) events.push_back(clip.endEvent);
        }
        if (clip.apply) clip.apply(GetGameObject(), p.time);
    }
    std::erase_if(playing, [](const Playing& p) { return !p.clip->loop && p.time >= p.clip->duration; });

    if (events.empty()) return;
    // Handlers run after the pass, on a copy, so that they may set triggers and flags and add handlers.
    const auto handlers = eventHandlers;
    for (const auto& eventName : events)
        for (const auto& handler : handlers) handler(eventName);
}

}  // namespace engine
