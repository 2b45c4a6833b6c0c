// The pocket calculator's engine alone: each input byte is a key ("0" to
// "9", ",", "+", "-", "*", "/", "=", "r" for 1/x, "q" for the square root,
// "c" for C; any other byte types a digit). After each key: a result of "="
// or of an operator reads back to the very 6-byte real the calculator holds, and a key that
// fails leaves the calculator as it was (the display too, but for the
// reciprocal too large to be stored, which shows the value it could not keep).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/calculator/CalculatorEngine.h"
#include "core/text/Error.h"

namespace {

void require(bool rule)
{
    if (!rule)
        __builtin_trap();
}

struct Snapshot {
    calculator::Real48::Bytes accumulator;
    char pendingOperator;
    bool hasAccumulator, newEntry;
    std::string display;

    Snapshot(const calculator::CalculatorEngine& e, const std::string& d)
        : accumulator(e.accumulator().bytes()), pendingOperator(e.pendingOperator()),
          hasAccumulator(e.hasAccumulator()), newEntry(e.newEntry()), display(d)
    {
    }
    bool sameState(const Snapshot& o) const
    {
        return accumulator == o.accumulator && pendingOperator == o.pendingOperator
               && hasAccumulator == o.hasAccumulator && newEntry == o.newEntry;
    }
};

void press(calculator::CalculatorEngine& engine, std::string& display, uint8_t key)
{
    switch (key) {
    case ',': engine.commaKey(display); break;
    case '+':
    case '-':
    case '*':
    case '/': engine.operatorKey(display, static_cast<char>(key)); break;
    case '=': engine.equalsKey(display); break;
    case 'r': engine.reciprocalKey(display); break;
    case 'q': engine.squareRootKey(display); break;
    case 'c': engine.clearKey(display); break;
    default:
        engine.digitKey(display, key >= '0' && key <= '9' ? static_cast<char>(key) : static_cast<char>('0' + key % 10));
        break;
    }
}

// A result shown reads back, as the next key reads it, to the number the
// calculator holds, unless no text of fifteen characters can give it back:
// a text with a comma is never longer.
void requireReadsBack(const calculator::CalculatorEngine& engine, const std::string& display)
{
    if (calculator::readReal48(display).bytes() == engine.accumulator().bytes())
        return;
    const long double x = engine.accumulator().toExtended();
    for (int digits = 1; digits <= 15; ++digits) {
        const std::string text = calculator::floatToText(x, digits);
        const auto back = calculator::textToFloat(text);
        const auto stored = back ? calculator::Real48::tryFromExtended(*back) : std::nullopt;
        require(!(stored && stored->bytes() == engine.accumulator().bytes())
                || (text.find(',') != std::string::npos && text.size() > 15));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    calculator::CalculatorEngine engine;
    std::string display;
    engine.clearKey(display);
    for (size_t i = 0; i < size && i < 4096; ++i) {
        const uint8_t key = data[i];
        const Snapshot before(engine, display);
        try {
            press(engine, display, key);
        } catch (const text::Error&) {
            require(Snapshot(engine, display).sameState(before));
            require(display == before.display || key == 'r');
            continue;
        }
        // 1/x and the square root show their result at full precision: it reads back as a number.
        if ((key == 'r' || key == 'q') && engine.hasAccumulator())
            calculator::readReal48(display);
        const bool operation = key == '=' || key == '+' || key == '-' || key == '*' || key == '/';
        if (operation && engine.hasAccumulator())
            requireReadsBack(engine, display);
    }
    return 0;
}
