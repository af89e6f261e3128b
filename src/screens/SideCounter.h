#pragma once

#include "screens/ScoreCounter.h"

#include <string>

namespace screens {

// The running game's cleared faces, in plain digits.
class SideCounter : public ScoreCounter {
public:
    int Value() const override;

protected:
    std::string Format(int value) const override { return std::to_string(value); }
};

}  // namespace screens
