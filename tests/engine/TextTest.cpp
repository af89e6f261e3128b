/*
 * Checks how a text component splits a string with bold tags into runs of equal weight, and what
 * plain text remains once the tags are removed. One parameterized test body sets up a label from
 * each table row and compares both results, so a new rule needs only a new row. In every row the
 * expected runs, joined together, give the plain text.
 */
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
// Must sit in the namespace of TextRun, because the test library finds it by argument-dependent
// lookup when it prints a failed comparison.
void PrintTo(const TextRun& run, std::ostream* os) { *os << (run.bold ? "bold \"" : "\"") << run.text << '"'; }
}  // namespace engine

namespace {
using engine::TextRun;

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct RunsCase {
    const char* name;
    std::string text;
    bool richText;
    bool bold;
    std::vector<TextRun> runs;
    std::string plain;
};

void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }

class TextRunsTest : public testing::TestWithParam<RunsCase> {};

TEST_P(TextRunsTest, ReadsBoldTags) {
    const RunsCase& c = GetParam();
    engine::Scene scene;
    auto& text = scene.CreateUIObject("Label").AddComponent<engine::Text>();
    // The string is set before the two switches, so the runs must reflect settings changed after
    // the text.
    text.SetString(c.text);
    text.SetRichText(c.richText);
    text.SetBold(c.bold);
    EXPECT_EQ(text.Runs(), c.runs);
    EXPECT_EQ(text.PlainText(), c.plain);
}

// Neighbouring pieces of equal weight are expected as one run, as in "a<b></b>b", which gives just
// "ab". Nested tags count depth: in "<b>a<b>b</b>c</b>d" it goes 1, 2, 1, 0, so "c" is still bold
// and "d" is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRunsTest,
    testing::Values(
        RunsCase{"Plain", "Score", true, false, {{"Score", false}}, "Score"},
        RunsCase{"Empty", "", true, false, {}, ""},
        RunsCase{"BoldInTheMiddle", "a<b>b</b>c", true, false, {{"a", false}, {"b", true}, {"c", false}}, "abc"},
        RunsCase{"AllBold", "<b>all</b>", true, false, {{"all", true}}, "all"},
        RunsCase{"UnclosedMakesTheRestBold", "a<b>b c", true, false, {{"a", false}, {"b c", true}}, "ab c"},
        RunsCase{"StrayCloseIsDropped", "a</b>b", true, false, {{"ab", false}}, "ab"},
        RunsCase{"StrayCloseBeforeABoldRun", "a</b><b>b</b>", true, false, {{"a", false}, {"b", true}}, "ab"},
        RunsCase{"StrayCloseAfterARun", "<b>a</b></b>b", true, false, {{"a", true}, {"b", false}}, "ab"},
        RunsCase{"NestedStaysBoldToTheOuterClose", "<b>a<b>b</b>c</b>d", true, false, {{"abc", true}, {"d", false}},
                 "abcd"},
        RunsCase{"EmptyBoldLeavesOneRun", "a<b></b>b", true, false, {{"ab", false}}, "ab"},
        RunsCase{"OtherTagsAreText", "<i>x</i> <color=red>y</color>", true, false,
                 {{"<i>x</i> <color=red>y</color>", false}}, "<i>x</i> <color=red>y</color>"},
        RunsCase{"BrokenTagIsText", "a<b", true, false, {{"a<b", false}}, "a<b"},
        RunsCase{"AngleAroundATag", "<<b>>", true, false, {{"<", false}, {">", true}}, "<>"},
        RunsCase{"LineBreaksStayInRuns", "one\n<b>two\nthree</b>", true, false,
                 {{"one\n", false}, {"two\nthree", true}}, "one\ntwo\nthree"},
        RunsCase{"Korean", "최고 점수 <b>1200</b>점", true, false,
                 {{"최고 점수 ", false}, {"1200", true}, {"점", false}}, "최고 점수 1200점"},
        RunsCase{"RichTextOffShowsTags", "a<b>b</b>", false, false, {{"a<b>b</b>", false}}, "a<b>b</b>"},
        RunsCase{"WholeTextBold", "a<b>b</b>c", true, true, {{"abc", true}}, "abc"}),
    [](const testing::TestParamInfo<RunsCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
