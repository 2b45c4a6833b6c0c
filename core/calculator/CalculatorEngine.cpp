/*
 * Runs a pocket calculator whose only input and output is the display text. A key found by
 * keyCaptioned or keyTyped goes to press, which calls its handler. The handlers that compute read
 * the text into a Real48, work in long double, round back to Real48 and rewrite the text. Between
 * keys, accumulator_ holds the left operand, pendingOperator_ what to do with it, and newEntry_
 * whether the next digit replaces the text.
 */
#include "core/calculator/CalculatorEngine.h"

#include <algorithm>
#include <cmath>

#include "core/text/Error.h"

namespace calculator {

namespace {

// The search takes the first match, so no character may stand in two typed strings. The caption of
// a digit or operator key must begin with the very character the engine works with.
constexpr CalculatorKey kKeys[] = {
    {"0", "0", KeyAction::Digit},    {"1", "1", KeyAction::Digit},         {"2", "2", KeyAction::Digit},
    {"3", "3", KeyAction::Digit},    {"4", "4", KeyAction::Digit},         {"5", "5", KeyAction::Digit},
    {"6", "6", KeyAction::Digit},    {"7", "7", KeyAction::Digit},         {"8", "8", KeyAction::Digit},
    {"9", "9", KeyAction::Digit},    {",", ",.", KeyAction::Comma},        {"=", "=", KeyAction::Equals},
    {"+", "+", KeyAction::Operator}, {"-", "-", KeyAction::Operator},      {"*", "*", KeyAction::Operator},
    {"/", "/", KeyAction::Operator}, {"1/x", "Xx", KeyAction::Reciprocal}, {"sqr", "Ss", KeyAction::SquareRoot},
    {"C", "Cc", KeyAction::Clear},
};

constexpr int kResultDigits = 12;
constexpr int kMaxDigits = 15;
// Counts characters, with the sign, comma and exponent, not digits.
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
        // Tested before dividing, because long double would yield an infinity or a NaN instead of
        // an error.
        if (right == 0)
            throw text::Error(left == 0 ? kInvalidOpText : kZeroDivideText);
        return left / right;
    // No operator is pending (0): the left operand stands, so 5 = 7 = shows 5.
    default: return left;
    }
}

// Rounding to fewer digits can lift a value out of the 6-byte range, and the next key would then
// fail on the text.
bool readsBack(const std::string& text)
{
    const auto value = textToFloat(text);
    return value && Real48::tryFromExtended(*value);
}

} // namespace

std::string resultText(const Real48& value)
{
    const long double x = value.toExtended();
    // The next key takes the display as its operand: the text must give back
    // this very value, or a chain such as 1 / 3 = * 3 = drifts ("3,00000000001").
    // Twelve digits mostly do; a few values need one to three more.
    for (int digits = kResultDigits; digits <= kMaxDigits; ++digits) {
        const std::string text = floatToText(x, digits);
        // More digits would not shorten it. A text without a comma has no limit:
        // "-100000000000000" is kept with its 16 characters.
        if (text.find(',') != std::string::npos && text.size() > kResultLength)
            break;
        const auto back = textToFloat(text);
        const auto stored = back ? Real48::tryFromExtended(*back) : std::nullopt;
        if (stored && stored->bytes() == value.bytes())
            return text;
    }
    // No text short enough gives it back exactly: the nearest one that fits.
    for (int digits = kResultDigits;; --digits) {
        const std::string text = floatToText(x, digits);
        // For the most negative value, 11 digits give "-1,7014118346E38", one character too long;
        // 10 give "-1,701411835E38", which fits but lies beyond 2^127; 9 give "-1,70141183E38",
        // which is returned.
        const bool fits = text.find(',') == std::string::npos || text.size() <= kResultLength;
        // Two digits always do: "-1,7E-39" fits, and the largest 6-byte
        // magnitude rounds down to 1,7E38, which reads back.
        if (digits == 2 || (fits && readsBack(text)))
            return text;
    }
}

// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
const CalculatorKey* keyCaptioned(std::string_view caption)
{
    const auto* key =
        std::find_if(std::begin(kKeys), std::end(kKeys), [&](const CalculatorKey& k) { return k.caption == caption; });
    return key == std::end(kKeys) ? nullptr : key;
}

const CalculatorKey* keyTyped(char character)
{
    const auto* key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const CalculatorKey& k) {
        return k.typed.find(character) != std::string_view::npos;
    });
    return key == std::end(kKeys) ? nullptr : key;
}

void CalculatorEngine::press(const CalculatorKey& key, std::string& display)
{
    switch (key.action) {
    case KeyAction::Digit: digitKey(display, key.caption[0]); break;
    case KeyAction::Comma: commaKey(display); break;
    case KeyAction::Equals: equalsKey(display); break;
    case KeyAction::Operator: operatorKey(display, key.caption[0]); break;
    case KeyAction::Reciprocal: reciprocalKey(display); break;
    case KeyAction::SquareRoot: squareRootKey(display); break;
    case KeyAction::Clear: clearKey(display); break;
    }
}

void CalculatorEngine::digitKey(std::string& display, char digit)
{
    // After 5 + the display still shows 5: a 7 typed next replaces it, and further digits are
    // appended.
    if (newEntry_)
        display.clear();
    display += digit;
    newEntry_ = false;
}

// A second comma is not stopped here; textToFloat rejects such a text when an operation reads it.
void CalculatorEngine::commaKey(std::string& display) { display += ','; }

void CalculatorEngine::equalsKey(std::string& display)
{
    if (!hasAccumulator_) {
        // The first operand: a text that is no number, or too large a one,
        // is silently dropped.
        const auto value = textToFloat(display);
        const auto stored = value ? Real48::tryFromExtended(*value) : std::nullopt;
        if (!stored) {
            display.clear();
            return;
        }
        accumulator_ = *stored;
        hasAccumulator_ = true;
        newEntry_ = true;
        return;
    }
    operand_ = readReal48(display);
    // Reading, computing and rounding may each throw, so the result waits in a local until all
    // three are done; only then do the accumulator and the display change.
    const Real48 result =
        Real48::fromExtended(apply(pendingOperator_, accumulator_.toExtended(), operand_.toExtended()));
    accumulator_ = result;
    display = resultText(result);
    // The pending operator stays: after 2 + 3 = shows 5, another = adds the displayed 5 and shows
    // 10.
    newEntry_ = true;
}

// In 2 + 3 * 4 =, the * first completes 2 + 3 and shows 5, then becomes pending, and = gives 20.
// If equalsKey throws, the earlier operator is kept.
void CalculatorEngine::operatorKey(std::string& display, char op)
{
    equalsKey(display);
    pendingOperator_ = op;
}

void CalculatorEngine::reciprocalKey(std::string& display)
{
    operand_ = readReal48(display);
    const long double x = operand_.toExtended();
    if (x == 0)
        throw text::Error(kZeroDivideText);
    const long double r = 1 / x;
    // Written from the unrounded quotient with up to 15 digits, not through resultText, so 1/x of
    // 3 shows "0,333333333333333".
    display = floatToText(r);
    accumulator_ = Real48::fromExtended(r);
    hasAccumulator_ = true;
    newEntry_ = true;
}

void CalculatorEngine::squareRootKey(std::string& display)
{
    operand_ = readReal48(display);
    const long double x = operand_.toExtended();
    if (x < 0)
        throw text::Error(kInvalidOpText);
    const long double r = std::sqrt(x);
    display = floatToText(r);
    // Cannot overflow: the root of a number below 2^127 is below 2^64.
    accumulator_ = Real48::fromExtended(r);
    hasAccumulator_ = true;
    newEntry_ = true;
}

void CalculatorEngine::clearKey(std::string& display)
{
    // With the display empty, newEntry_ may keep either value, since clearing it again changes
    // nothing.
    display.clear();
    accumulator_ = Real48();
    operand_ = Real48();
    hasAccumulator_ = false;
    pendingOperator_ = 0;
}

} // namespace calculator
