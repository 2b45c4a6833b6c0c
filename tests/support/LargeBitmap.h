#pragma once
// A bitmap larger than any screen, written by the tests that need one: 9000 x
// 8000 pixels, one bit each, every pixel palette entry 0 (blue), 9 MB of rows.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

inline bool writeLargeBlueBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray head(14 + 40 + 8, '\0');
    auto* p = reinterpret_cast<uchar*>(head.data());
    const qint64 stride = (9000 + 31) / 32 * 4;
    p[0] = 'B', p[1] = 'M';
    qToLittleEndian<quint32>(quint32(head.size() + stride * 8000), p + 2);
    qToLittleEndian<quint32>(quint32(head.size()), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(9000, p + 18);
    qToLittleEndian<qint32>(8000, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(1, p + 28);
    p[54] = 255; // palette entry 0: blue (BGR0); entry 1 stays black
    return file.write(head) == head.size() && file.resize(head.size() + stride * 8000);
}
