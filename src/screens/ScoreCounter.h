#pragma once

#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace screens {

// A label that shows the running game's score every frame: plain below 10, otherwise with at least two
// digits and the digits grouped by threes with the locale's group separator (1000 as 1,000).
class ScoreCounter : public engine::Component {
public:
    // The label on the own object, taken once before the first frame.
    engine::Text* label = nullptr;

    // The number shown.
    virtual int Value() const;

    // The text for `value` with the given group separator; a leaderboard's scores may lie past an int's range.
    static std::string Grouped(long value, const std::string& separator);

    // The group separator of the player's locale; a comma when the locale has none.
    static const std::string& LocaleSeparator();
    // `value` as the counters write it: plain below 10, else grouped with the locale's separator.
    static std::string Written(long value);

    void Start() override;
    void Update() override;

protected:
    // The text shown for the current value.
    virtual std::string Format(int value) const;
};

}  // namespace screens
