#pragma once
// A show exported as a web page: the folder export (plat::exportShow) with
// the pictures browsers cannot show converted to PNG on the way, then the
// page that plays the copied show beside it.
#include <QString>

#include "core/show/WebShow.h"
#include "platform/files/ExportCopy.h"

namespace plat {

// The request turned into a web export: the pictures browsers do not show
// (plat::browserShowsPicture) are written as PNG (plat::pictureAsPng), the
// others copied as they are.
void convertPicturesForBrowsers(ExportRequest& request);

// Writes index.html, pellicor.js and pellicor.css beside the show the export
// wrote, each atomically, playing that show; gives a French text of what
// could not be written, empty when all three were.
QString writeWebPage(const ExportResult& exported, const show::WebShowOptions& options);

} // namespace plat
