#pragma once
// What every fuzz target needs: the application on the offscreen platform,
// quiet about Qt's warnings, and a private folder for the files it writes.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates the application once; later calls do nothing.
void startApplication();
// A folder of this run, on a memory file system where there is one.
QString workFolder();
// Writes data into the work folder under name and gives the file's path.
QString writeInput(const QString& name, const uint8_t* data, size_t size);

} // namespace fuzz
