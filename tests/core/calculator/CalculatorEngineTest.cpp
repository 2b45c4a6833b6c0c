// The calculator's keys on its engine alone, through the same sequences as
// the window's buttons: a fault of the engine shows here without a window.
#include "core/calculator/CalculatorEngine.h"

#include <gtest/gtest.h>

#include "core/text/Error.h"
#include "tests/support/CalculatorSequences.h"

using calculator_cases::Sequence;

namespace {

class EngineKeys : public ::testing::TestWithParam<Sequence> {};

TEST_P(EngineKeys, ShowAfterEachKey)
{
    const Sequence& s = GetParam();
    calculator::CalculatorEngine engine;
    std::string display;
    std::vector<std::string> errors;
    const auto press = [&](const std::string& caption) {
        const calculator::CalculatorKey* key = calculator::keyCaptioned(caption);
        ASSERT_NE(key, nullptr) << caption;
        try {
            engine.press(*key, display);
        } catch (const text::Error& e) {
            errors.push_back(e.text());
        }
    };
    const std::vector<std::string> keys = calculator_cases::keysOf(s);
    ASSERT_EQ(keys.size(), s.displays.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (calculator_cases::isNumber(keys[i]))
            for (char c : keys[i])
                press(std::string(1, c));
        else
            press(keys[i]);
        EXPECT_EQ(display, s.displays[i]) << "after key " << i + 1 << " (" << keys[i] << ")";
    }
    EXPECT_EQ(errors, s.errors);
    EXPECT_EQ(engine.pendingOperator(), s.pending);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Calculator, EngineKeys, ::testing::ValuesIn(calculator_cases::sequences()),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
