#pragma once

#include "engine/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A clip: `apply` poses the object at time t in [0, duration]; when a clip that does not loop reaches its
// end it raises `endEvent` (when not empty) to the animator's event handlers.
struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::function<void(GameObject& object, float t)> apply;
    std::string endEvent;
};

// Plays clips in response to triggers and bool flags, as a small state machine: a trigger plays its clip
// once; a flag that becomes true plays its clip (and a flag that becomes false stops it, keeping the pose).
class Animator : public Component {
public:
    // Adds a clip that `SetTrigger(trigger)` plays.
    void AddTriggerClip(const std::string& trigger, AnimationClip clip);
    // Adds a clip that plays while flag `name` is true.
    void AddBoolClip(const std::string& name, AnimationClip clip);

    // Plays the trigger's clip from its start in the next Update (restarting it if it plays); unknown
    // triggers are ignored, and setting one twice before that Update plays it once.
    void SetTrigger(const std::string& trigger);
    // Withdraws a trigger that the next Update has not consumed yet.
    void ResetTrigger(const std::string& trigger);
    // Stores the flag; a change to true starts its clip from the start, a change to false stops it where it is.
    void SetBool(const std::string& name, bool value);
    // The stored flag, false when never set; an ended clip leaves its flag as it was.
    bool GetBool(const std::string& name) const;

    // Adds a handler for clip-end events; it receives the event name.
    void AddEventHandler(std::function<void(const std::string& eventName)> handler);

    // Names of the clips playing now.
    std::vector<std::string> PlayingClips() const;

    // Consumes the triggers, advances every clip by the frame's time and raises the end events.
    void Update() override;

private:
    struct Playing {
        const AnimationClip* clip;
        float time;
        std::string flag;  // the flag that started it, empty for triggers
    };

    std::map<std::string, AnimationClip> triggerClips;
    std::map<std::string, AnimationClip> boolClips;
    std::map<std::string, bool> bools;
    std::vector<std::string> pendingTriggers;
    std::vector<Playing> playing;
    std::vector<std::function<void(const std::string&)>> eventHandlers;
};

}  // namespace engine
