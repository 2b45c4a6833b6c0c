#pragma once
// Files the benchmarks make for themselves: show files, and photos as large
// and as noisy as a camera's.
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "core/show/ShowFormat.h"

namespace bench {

inline void writeShowFile(const QString& path, const show::Lines& lines)
{
    const std::string bytes = show::joinLines(lines);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        qFatal("cannot write the benchmark show");
}

// A 12-megapixel photo (4000 x 3000): smooth light, its own for each `n`,
// under sensor noise (which is what makes a JPEG of a photo large).
inline QImage cameraPhoto(int n)
{
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(n);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28) - 8;
            line[x] = qRgb(qBound(0, (x + 37 * n) * 255 / 4600 + grain, 255), qBound(0, y * 255 / 3000 + grain, 255),
                           qBound(0, ((x + y) / 16 + 7 * n) % 256 + grain, 255));
        }
    }
    return photo;
}

} // namespace bench
