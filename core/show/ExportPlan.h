#pragma once
// A show made to travel with its pictures and sounds: which files go into the
// export folder, under which names, and the copied show's lines, which name
// them by relative paths ("images/bateau.jpg", "sons/vent.wav"). Standard
// library only: the caller finds the files and copies them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// The file a stored path names, as the caller reaches it (the same file gives
// the same string, so that it is copied once); empty when there is no file
// there that can be read.
using FileResolver = std::function<std::string(const std::string& storedPath)>;
// The extension (without its dot) that a picture takes in the copy, given its
// file as the resolver named it and its own extension: a picture converted on
// the way changes it. Giving back `extension` keeps the picture as it is.
using PictureExtension = std::function<std::string(const std::string& source, const std::string& extension)>;

// Folders of the export, as the copied show names them.
inline constexpr const char* kExportPictures = "images";
inline constexpr const char* kExportSounds = "sons";

struct ExportedFile {
    enum class Kind { Picture, Sound } kind;
    std::string source;     // as the resolver gave it
    std::string target;     // relative to the export folder, as the copied show writes it: "images/bateau.jpg"
    std::string storedPath; // the first stored path naming it, for messages
};

class ExportPlan {
public:
    // Every distinct file once, in the order the screens first name them.
    std::vector<ExportedFile> files;
    // Stored paths with no file behind them, each once, in the show's order.
    std::vector<std::string> missing;
    // Stored paths whose file cannot take a path of at most 255 characters in
    // the copy: those screens keep their path.
    std::vector<std::string> unfit;

    // The path a picture or sound line whose file was not copied (missing,
    // left in place, refused, failed) takes in the copy, from its stored
    // path: one that cannot name a file of the copy (the absolute path).
    using KeptPath = std::function<std::string(const std::string& storedPath)>;

    // The copied show's file, from the lines the plan was made for: the
    // picture and sound lines of the files that `copied(i)` says made it
    // (files[i]) name them by their relative path, the others `kept(path)`
    // (an empty `kept`: their own); every other line is the show's own, byte
    // for byte, each ended by CR LF as a saved show.
    std::string copiedShowFile(const Lines& lines, const std::function<bool(size_t file)>& copied,
                               const KeptPath& kept = {}) const;

private:
    friend ExportPlan planExport(const Lines& lines, const FileResolver& resolve,
                                 const PictureExtension& pictureExtension);
    static constexpr size_t kNotCopied = static_cast<size_t>(-1);
    // A line of the show that names a file, and the file.
    struct FileLine {
        size_t line;
        size_t file; // kNotCopied: missing, or left in place
        size_t keep; // the characters of the line before its value
        Field field;
    };
    std::vector<FileLine> fileLines_; // in the order of the lines
};

// The plan for the show's lines: every screen's picture and sound (the lines
// the player reads, two and three lines after its open tag), each under
// its file's own name (the text after the stored path's last "/"), its stem
// shortened if the copy's path would not fit. Two different files of the same name (letter case ignored, as some disks
// ignore it) get "bateau.jpg", "bateau-2.jpg", "bateau-3.jpg"... An empty `pictureExtension` keeps every picture's
// extension.
ExportPlan planExport(const Lines& lines, const FileResolver& resolve, const PictureExtension& pictureExtension = {});

} // namespace show
