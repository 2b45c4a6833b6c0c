#pragma once
// The pocket calculator's keys, without the window. The calculator works by
// immediate execution: an operator key first completes the pending
// operation, so chains are worked strictly from left to right.
//
// The number being typed lives only in the display text, which every key
// receives and may change; every operation reads it back into a number.
// A key that fails throws text::Error and leaves the state and the display
// as they were before it (the one exception is noted at reciprocalKey).
#include <string>
#include <string_view>

#include "core/calculator/Real48.h"

namespace calculator {

// What a key of the calculator does.
enum class KeyAction { Digit, Comma, Equals, Operator, Reciprocal, SquareRoot, Clear };

// A key of the calculator: its caption, the characters that press it when
// typed, and what it does. A digit key and an operator key work with their
// caption's character.
struct CalculatorKey {
    std::string_view caption;
    std::string_view typed;
    KeyAction action;
};

// The key with this caption, or the key that typing this character presses;
// nullptr when there is none.
const CalculatorKey* keyCaptioned(std::string_view caption);
const CalculatorKey* keyTyped(char character);

// The calculator: its state and its keys. Each key receives the display text
// and may change it.
class CalculatorEngine {
public:
    // Runs what the key does.
    void press(const CalculatorKey& key, std::string& display);

    void digitKey(std::string& display, char digit); // '0' to '9'
    void commaKey(std::string& display);
    void equalsKey(std::string& display);
    void operatorKey(std::string& display, char op); // '+', '-', '*', '/'
    // When the reciprocal is too large to be stored, the display already shows
    // it when the overflow error is thrown.
    void reciprocalKey(std::string& display);
    void squareRootKey(std::string& display);
    // "C" and opening the window: empties the display and forgets the
    // accumulator and the pending operation; newEntry keeps its value.
    void clearKey(std::string& display);

    const Real48& accumulator() const { return accumulator_; }
    char pendingOperator() const { return pendingOperator_; }
    bool hasAccumulator() const { return hasAccumulator_; }
    bool newEntry() const { return newEntry_; }

private:
    Real48 accumulator_;          // running result, left operand of the pending operation
    Real48 operand_;              // the number last read from the display by an operation
    char pendingOperator_ = 0;    // '+', '-', '*', '/', or 0 for none
    bool hasAccumulator_ = false; // the accumulator holds a number read or computed
    bool newEntry_ = false;       // the next digit starts a new number
};

// How "=" shows its result: the 6-byte value written with 12 significant
// digits, as many as the format holds, so that the digits beyond its
// precision do not show ("0,3" for 0,1 + 0,2), or with up to 15 where 12
// do not read back to that very value ("0,3333333333335" for 1 / 3). A text
// with a comma is kept to 15 characters, by dropping digits where no text
// that short gives the value back exactly, and every text reads back.
std::string resultText(const Real48& value);

} // namespace calculator
