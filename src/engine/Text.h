#pragma once

#include "engine/Graphic.h"
#include "engine/RectTransform.h"

#include <string>
#include <vector>

namespace engine {

// Where text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// One run of a text with one style, after rich-text tags are read.
struct TextRun {
    std::string text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// A label. Rich text understands <b>...</b>; anything else is shown as written. Lines break at '\n'.
class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& String() const { return text; }
    void SetString(std::string value) { text = std::move(value); }

    // Height of a line in interface units.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }

    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }

    // The whole text in bold.
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }

    // Whether <b> tags are read.
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }

    // The text split into styled runs (tags read when rich text is on); '\n' stays inside the runs.
    std::vector<TextRun> Runs() const;

    // The text without tags, as a reader sees it.
    std::string PlainText() const;

    // An outline drawn around the glyphs, `width` interface units wide, so that the text reads over any colour;
    // none while the width is 0.
    glm::vec4 OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    void SetOutline(glm::vec4 colour, float width) {
        outlineColor = colour;
        outlineWidth = width;
    }

    // The box the drawn glyphs fill in the rectangle's local units, outline included, without asking a font:
    // every glyph counted as wide as the widest digit of the game's fonts and each line as tall as a capital.
    // Empty (zero size, at the rectangle's alignment point) when the text shows nothing.
    LocalRect InkBox() const;

private:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool richText = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
};

}  // namespace engine
