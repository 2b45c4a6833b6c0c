#pragma once
// The one exception type of the program. Its text is the French message the
// application error box shows (the box adds the final period). Texts are
// Windows-1252 bytes like every other text of the program.
#include <stdexcept>
#include <string>

namespace text {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
    const std::string text() const { return what(); }
};

} // namespace text
