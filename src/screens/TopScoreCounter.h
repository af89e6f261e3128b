#pragma once

#include "screens/ScoreCounter.h"

namespace screens {

// The best score, shown like the score.
class TopScoreCounter : public ScoreCounter {
public:
    int Value() const override;
};

}  // namespace screens
