#pragma once
// Keys of the calculator pressed one after another, with the display after
// each and the errors reported on the way. tests/core/calculator runs them on
// the engine, tests/windows/utilities clicks them on the window's buttons.
#include <ostream>
#include <string>
#include <vector>

namespace calculator_cases {

struct Sequence {
    const char* name;
    // Key captions separated by blanks; a run of digits and commas stands
    // for its keys pressed one by one, but each has one display.
    const char* keys;
    // The display after each of them.
    std::vector<const char*> displays;
    std::vector<std::string> errors = {}; // Windows-1252, without the final period
    char pending = 0;
};

// Names the sequence in a failure message.
inline void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// The captions of the keys of a sequence: one entry per display, a number
// being the captions of its characters together.
inline std::vector<std::string> keysOf(const Sequence& s)
{
    std::vector<std::string> keys;
    std::string key;
    for (const char* c = s.keys;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!key.empty())
                keys.push_back(key);
            key.clear();
            if (*c == '\0')
                return keys;
        } else {
            key += *c;
        }
    }
}

// A run of digits and commas longer than one character is typed key by key.
inline bool isNumber(const std::string& key)
{
    return key.size() > 1 && key.find_first_not_of("0123456789,") == std::string::npos;
}

inline std::string notAFloat(const std::string& text)
{
    return "'" + text + "' n'est pas une valeur flottante correcte";
}

inline std::vector<Sequence> sequences()
{
    const std::string overflow = "D\xE9"
                                 "bordement flottant";
    const std::string zeroDivide = "Division flottante par z\xE9ro";
    const std::string invalidOp = "Op\xE9ration flottante incorrecte";
    return {
        {"leftToRight", "2 + 3 * 4 =", {"2", "2", "3", "5", "4", "20"}, {}, '*'},
        {"equalsRepeatsTheOperand", "5 + =", {"5", "5", "10"}, {}, '+'},
        {"equalsRepeatsTheOperation", "2 + 3 = = =", {"2", "2", "3", "5", "10", "20"}, {}, '+'},
        {"repeatedProducts", "2 * 3 = = =", {"2", "2", "3", "6", "36", "1296"}, {}, '*'},
        {"noOperatorPending", "5 = 7 =", {"5", "5", "7", "5"}},
        {"operatorOnEmptyDisplay", "+ 4 = =", {"", "4", "4", "8"}, {}, '+'},
        {"twoOperatorsInARow", "5 + - 1 =", {"5", "5", "10", "1", "9"}, {}, '-'},
        {"commaAfterOperator", "2 + , 5 =", {"2", "2", "2,", "5", "7"}, {}, '+'},
        {"commaInANewNumber", "2 + 0 , 5 =", {"2", "2", "0", "0,", "0,5", "2,5"}, {}, '+'},
        {"loneCommaIsZero", "7 + , =", {"7", "7", "7,", "14"}, {}, '+'},
        {"notANumberWithFirstOperand",
         "5 * 1,2,3 + =",
         {"5", "5", "1,2,3", "1,2,3", "1,2,3"},
         {notAFloat("1,2,3"), notAFloat("1,2,3")},
         '*'},
        {"notANumberWithoutFirstOperand", "1,2,3 + 4 = =", {"1,2,3", "", "4", "4", "8"}, {}, '+'},
        {"divisionByZero", "5 / 0 = 2 =", {"5", "5", "0", "0", "02", "2,5"}, {zeroDivide}, '/'},
        {"zeroByZero", "0 / 0 =", {"0", "0", "0", "0"}, {invalidOp}, '/'},
        {"reciprocalOfZero", "0 1/x", {"0", "0"}, {zeroDivide}},
        {"rootOfANegative", "2 - 5 = sqr", {"2", "2", "5", "-3", "-3"}, {invalidOp}, '-'},
        {"root", "9 sqr", {"9", "3"}},
        {"rootAtFullPrecision", "2 sqr", {"2", "1,4142135623731"}},
        {"reciprocalAtFullPrecision", "3 1/x", {"3", "0,333333333333333"}},
        {"reciprocalOfAStoredOperand", "0,1 1/x", {"0,1", "9,99999999999773"}},
        {"reciprocalReplacesTheAccumulator", "2 + 4 1/x =", {"2", "2", "4", "0,25", "0,5"}, {}, '+'},
        {"resultsShortened", "0,1 + 0,2 =", {"0,1", "0,1", "0,2", "0,3"}, {}, '+'},
        {"thirdReadsBack", "1 / 3 =", {"1", "1", "3", "0,3333333333335"}, {}, '/'},
        {"chainThroughAThird", "1 / 3 = * 3 =", {"1", "1", "3", "0,3333333333335", "1", "3", "3"}, {}, '*'},
        {"hundredthsShortened", "1 + 0,05 =", {"1", "1", "0,05", "1,05"}, {}, '+'},
        {"exactResultsUnchanged", "1 / 8 =", {"1", "1", "8", "0,125"}, {}, '/'},
        {"operandTooLarge",
         "1 + 1000000000000000000000000000000000000000 =",
         {"1", "1", "1000000000000000000000000000000000000000", "1000000000000000000000000000000000000000"},
         {overflow},
         '+'},
        {"firstOperandTooLarge",
         "1000000000000000000000000000000000000000 + 2 =",
         {"1000000000000000000000000000000000000000", "", "2", "2"},
         {},
         '+'},
        {"resultTooLarge",
         "100000000000000000000 * = 2 =",
         {"100000000000000000000", "100000000000000000000", "100000000000000000000", "2", "2E20"},
         {overflow},
         '*'},
        {"resultTooSmallIsZero",
         "0,00000000000000000001 * =",
         {"0,00000000000000000001", "0,00000000000000000001", "0"},
         {},
         '*'},
        {"newEntrySurvivesClearAfterDigit", "5 C , 5", {"5", "", ",", ",5"}},
        {"newEntrySurvivesClearAfterEquals", "5 = C , 5", {"5", "5", "", ",", "5"}},
        {"clearForgetsTheOperation", "2 + 3 C 4 =", {"2", "2", "3", "", "4", "4"}},
    };
}

} // namespace calculator_cases
