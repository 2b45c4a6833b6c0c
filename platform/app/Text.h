#pragma once
// Windows-1252 bytes <-> the QStrings of the widgets. Conversions happen
// only at the widgets; the program's texts stay bytes everywhere else.
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
QString toQ(std::string_view cp1252);
// nullopt when a character cannot be written in Windows-1252.
std::optional<std::string> fromQ(const QString& text);
// For texts typed through a field that already refuses such characters.
std::string fromQChecked(const QString& text);
// A file name as the file system sees it, from a path stored in a show.
QString localPath(std::string_view cp1252Path);
// The show-file routines on file names as the dialogs give them (paths are
// handled as UTF-8 bytes; the separators and the dot are ASCII): the name
// with the extension ".shw", and the text after its last "\\", "/" or ":".
QString forceShowExtension(const QString& path);
bool isShowFileName(const QString& path);
// The extension as written, without its dot: the text after the last dot of
// the file-name part; empty when it has none.
QString extensionOf(const QString& path);
QString fileNamePart(const QString& path);
// Throws text::Error with a text written in Unicode.
[[noreturn]] void fail(const QString& text);
// A validator that refuses the characters a show file cannot hold, typed or
// pasted: the field keeps the rest of the text, and `refused` is told the
// first character left out.
class Cp1252Validator : public QValidator {
public:
    explicit Cp1252Validator(QObject* parent, std::function<void(const QString&)> refused = {});
    State validate(QString& input, int& pos) const override;
private:
    std::function<void(const QString&)> refused_;
};
} // namespace plat
