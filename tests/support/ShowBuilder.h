#pragma once
// Shows for the tests, block after block as the editor writes each: its open
// tag, TITLE, PICTURE, SOUND, DELAY and its close tag. Blocks stand in the
// order they are added, numbered as given, so that a test can put them out
// of order or leave a number out; other() adds anything else. Standard
// library only: the core tests use it too.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/show/ShowFormat.h"

// One screen's four values, as its block holds them.
struct ShowScreen {
    std::string title;
    std::string picture;
    std::string sound;
    std::string delay = "1";
};

class ShowBuilder {
public:
    ShowBuilder() = default;
    // Blocks 0, 1, 2... of these screens, in order.
    explicit ShowBuilder(const std::vector<ShowScreen>& screens)
    {
        for (size_t n = 0; n < screens.size(); ++n)
            block(static_cast<int>(n), screens[n]);
    }
    // Blocks numbered as given, each titled "t<n>" with its picture and delay
    // 1: shows whose blocks differ only by their number and picture.
    static ShowBuilder ofPictures(std::initializer_list<std::pair<int, std::string>> blocks)
    {
        ShowBuilder show;
        for (const auto& [n, picture] : blocks)
            show.screen(n, picture);
        return show;
    }
    // Blocks numbered as given, each titled "t<n>" with the picture "p.bmp"
    // and its delay: shows for the player's timing.
    static ShowBuilder ofDelays(std::initializer_list<std::pair<int, std::string>> blocks)
    {
        ShowBuilder show;
        for (const auto& [n, delay] : blocks)
            show.screen(n, "p.bmp", "", delay);
        return show;
    }

    ShowBuilder& block(int n, const ShowScreen& screen)
    {
        lines_.insert(lines_.end(), {show::openTag(n), "TITLE " + screen.title, "PICTURE " + screen.picture,
                                     "SOUND " + screen.sound, "DELAY " + screen.delay, show::closeTag(n)});
        return *this;
    }
    // Block n titled "t<n>", for shows whose titles only tell the screens apart.
    ShowBuilder& screen(int n, const std::string& picture, const std::string& sound = "",
                        const std::string& delay = "1")
    {
        return block(n, {"t" + std::to_string(n), picture, sound, delay});
    }
    // Lines that make no whole block: a stray blank, what is left of a damaged block.
    ShowBuilder& other(const show::Lines& lines)
    {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        return *this;
    }

    show::Lines lines() const { return lines_; }
    // The show file: each line ended by CR LF.
    std::string file() const
    {
        std::string out;
        for (const std::string& line : lines_)
            out += line + "\r\n";
        return out;
    }

private:
    show::Lines lines_;
};

// One block alone, as its lines and as a show file holds it.
inline show::Lines linesOfBlock(int n, const ShowScreen& screen) { return ShowBuilder().block(n, screen).lines(); }
inline std::string block(int n, const ShowScreen& screen) { return ShowBuilder().block(n, screen).file(); }
