/*
 * Each frame the label gets Format(Value()); both are virtual, so a derived counter changes the
 * number or its writing and keeps the update. The default writing runs through Written and Grouped
 * with a separator looked up once.
 */
#include "screens/ScoreCounter.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/GameState.h"

#include <locale>

namespace screens {

int ScoreCounter::Value() const { return state::GameState::Score(); }

std::string ScoreCounter::Grouped(long value, const std::string& separator) {
    // The magnitude in unsigned arithmetic, which holds that of the most negative long too.
    const auto magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 12345 gets one at i =
        // 2, giving 12,345, and i > 0 keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

const std::string& ScoreCounter::LocaleSeparator() {
    static const std::string separator = [] {
        try {
            const std::locale player("");
            const auto& punct = std::use_facet<std::numpunct<char>>(player);
            // Only the separator comes from the locale; Grouped keeps to threes.
            if (!punct.grouping().empty() && punct.thousands_sep() != '\0') return std::string(1, punct.thousands_sep());
        } catch (const std::runtime_error&) {
            // An environment locale the C++ library does not know: the comma, as in the default locale.
        }
        return std::string(",");
    }();
    return separator;
}

std::string ScoreCounter::Written(long value) {
    // Negative values are below 10 too, so they stay ungrouped here.
    return value < 10 ? std::to_string(value) : Grouped(value, LocaleSeparator());
}

std::string ScoreCounter::Format(int value) const { return Written(value); }

void ScoreCounter::Start() { label = GetComponent<engine::Text>(); }

void ScoreCounter::Update() {
    if (label) label->SetString(Format(Value()));
}

}  // namespace screens
