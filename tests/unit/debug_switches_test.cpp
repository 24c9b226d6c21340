// The layer's environment switches: how a value is read, and the doc's table of them.
#include "internal/ofDebugSwitches.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {
constexpr ofDebugSwitch probe{"OF_DEBUG_SWITCHES_TEST_PROBE", "1", "a switch of this test's own"};

TEST(DebugSwitches, EmptyCountsAsUnsetAndAnOnSwitchTakesOnlyItsValue) {
    struct Case {
        const char* value;  // nullptr: unset
        const char* read;
        bool on;
    } cases[] = {{nullptr, nullptr, false}, {"", nullptr, false}, {"1", "1", true}, {"0", "0", false}, {"yes", "yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            setenv(probe.name, c.value, 1);
        else
            unsetenv(probe.name);
        const char* read = ofDebugSwitchValue(probe);
        EXPECT_EQ(read ? std::string(read) : "unset", c.read ? std::string(c.read) : "unset");
        EXPECT_EQ(ofDebugSwitchOn(probe), c.on);
    }
    unsetenv(probe.name);
}

// A table row's first two cells, without the backticks: "| `OF_TRACE` | a file | ..." gives
// "OF_TRACE a file".
std::string nameAndValue(const std::string& row) {
    std::string cells[2];
    for (size_t at = 1, i = 0; i < 2 && at < row.size(); ++i) {
        const size_t end = row.find('|', at);
        for (char c : row.substr(at, end - at))
            if (c != '`') cells[i] += c;
        at = end == std::string::npos ? end : end + 1;
    }
    auto trim = [](const std::string& t) {
        const size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    return trim(cells[0]) + " " + trim(cells[1]);
}

// docs/debugging.md keeps one row per switch, with its name and value, and none the layer lacks.
TEST(DebugSwitches, TheDocsTableListsEverySwitchTheLayerReadsAndNoOther) {
    std::ifstream doc(SHOW_SOURCE_DIR "/docs/debugging.md");
    ASSERT_TRUE(doc.good());
    std::set<std::string> rows;
    for (std::string line; std::getline(doc, line);)
        if (line.rfind("| `", 0) == 0) rows.insert(nameAndValue(line));
    std::set<std::string> expected;
    for (const ofDebugSwitch* s : ofDebugSwitches) expected.insert(std::string(s->name) + " " + s->value);
    EXPECT_EQ(rows, expected);
}
}  // namespace
