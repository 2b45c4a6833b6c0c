/*
 * Runs a pocket calculator key by key on one set of shared state: the accumulator, the last
 * operand, the pending operator and two flags. The display string is both input and output, since
 * a key parses it and writes its result back. operatorKey first runs equalsKey and only then notes
 * its operator, so chains go left to right without precedence: 2 + 3 * 4 gives 5, then 20.
 */
#include "utilities/PocketEngine.h"

#include <cmath>

#include "platform/Error.h"

namespace pocket {

Real48 Accumulator;
Real48 Operand;
char PendingOperator = 0;
bool HasAccumulator = false;
bool NewEntry = false;

namespace {

constexpr int kResultDigits = 12;
constexpr size_t kResultLength = 15;

// The pending operation on the accumulator and the operand, with the
// extended format's faults.
long double apply(char op, long double left, long double right)
{
    switch (op) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    case '/':
        if (right == 0)
            throw plat::Error(left == 0 ? kInvalidOpText : kZeroDivideText);
        return left / right;
    // With no operator pending the left value stands: 5 = 7 = shows 5.
    default: return left;
    }
}

// A result is parsed again as the next operand, so its text must still fit a Real48 after
// rounding.
bool readsBack(const std::string& text)
{
    const auto value = textToFloat(text);
    return value && Real48::tryFromExtended(*value);
}

} // namespace

std::string resultText(const Real48& value)
{
    const long double x = value.toExtended();
    for (int digits = kResultDigits;; --digits) {
        const std::string text = floatToText(x, digits);
        // The length limit binds only texts with a comma; each pass drops one digit until the text
        // fits.
        const bool fits = text.find(',') == std::string::npos || text.size() <= kResultLength;
        // Two digits always do: "-1,7E-39" fits, and the largest 6-byte
        // magnitude rounds down to 1,7E38, which reads back.
        if (digits == 2 || (fits && readsBack(text)))
            return text;
    }
}

void digitKey(std::string& display, char digit)
{
    // The first digit after a result replaces it instead of extending it.
    if (NewEntry)
        display.clear();
    display += digit;
    NewEntry = false;
}

void commaKey(std::string& display) { display += ','; }

void equalsKey(std::string& display)
{
    if (!HasAccumulator) {
        // The first operand: a text that is no number, or too large a one,
        // is silently dropped.
        const auto value = textToFloat(display);
        const auto stored = value ? Real48::tryFromExtended(*value) : std::nullopt;
        if (!stored) {
            display.clear();
            return;
        }
        Accumulator = *stored;
        HasAccumulator = true;
        NewEntry = true;
        return;
    }
    // A division fault is thrown before the accumulator or the display changes.
    Operand = readReal48(display);
    const Real48 result = Real48::fromExtended(apply(PendingOperator, Accumulator.toExtended(), Operand.toExtended()));
    Accumulator = result;
    display = resultText(result);
    NewEntry = true;
}

void operatorKey(std::string& display, char op)
{
    equalsKey(display);
    PendingOperator = op;
}

void reciprocalKey(std::string& display)
{
    Operand = readReal48(display);
    const long double x = Operand.toExtended();
    if (x == 0)
        throw plat::Error(kZeroDivideText);
    const long double r = 1 / x;
    // Shown from the extended value, before rounding to Real48.
    display = floatToText(r);
    Accumulator = Real48::fromExtended(r);
    HasAccumulator = true;
    NewEntry = true;
}

void squareRootKey(std::string& display)
{
    Operand = readReal48(display);
    const long double x = Operand.toExtended();
    if (x < 0)
        throw plat::Error(kInvalidOpText);
    const long double r = std::sqrt(x);
    display = floatToText(r);
    Accumulator = Real48::fromExtended(r);
    HasAccumulator = true;
    NewEntry = true;
}

void clearKey(std::string& display)
{
    display.clear();
    Accumulator = Real48();
    Operand = Real48();
    HasAccumulator = false;
    PendingOperator = 0;
}

} // namespace pocket
