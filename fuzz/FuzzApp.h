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
// Handles what the windows left to the event loop while an input was worked
// through (updates, layout requests, the windows' exposures from the
// platform, objects deleted later), as the program's loop does between two
// user actions. No loop runs between inputs otherwise: left there, those
// events piled up for the whole run, and Qt looks through its pile of posted
// events each time a widget posts another, so that a long run slowed down
// input after input and its memory grew.
void handlePendingEvents();

} // namespace fuzz
