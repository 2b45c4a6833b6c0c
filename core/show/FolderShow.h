#pragma once
// A new show made of the pictures of one folder: one screen per picture, in
// the order a person sorts their names. Only the names are used; nothing
// here reads a picture. Standard library only.
#include <string>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// The pictures a folder show takes, from the names of the folder's picture
// files, and how many it leaves out.
struct PictureChoice {
    std::vector<std::string> names; // in natural order, at most kMaxScreens
    size_t beyondLimit = 0;         // left out: the show already had as many screens as it can hold
    size_t tooLong = 0;             // left out: their path is longer than a show reads back
};
PictureChoice choosePictures(std::vector<std::string> names, const std::string& folderWithSeparator);

// The title a picture's screen gets: its file name without the extension.
std::string titleOf(const std::string& fileName);

// The blocks of screens 0, 1, ... for the pictures (names relative to the
// folder, "/" between a sub-folder and its file), each titled by its file's
// name, with no sound and `delay`, in screen order.
Lines folderShowLines(const std::vector<std::string>& names, const std::string& folderWithSeparator, int delay);

// A picture file named one by one (on the command line): its path as the
// show stores it, and where its file name begins in it, as this system
// reads the path (a name may hold a ':').
struct PictureFile {
    std::string path;
    size_t nameStart = 0;
};
// The same blocks for pictures from anywhere, in the order given.
Lines picturesShowLines(const std::vector<PictureFile>& pictures, int delay);

} // namespace show
