#include "platform/pictures/EnhancedMetafileText.h"

#include <QList>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "core/text/Cp1252.h"

namespace plat {

namespace {

enum : quint32 { kExtTextOutA = 83, kExtTextOutW = 84, kPolyTextOutA = 96, kPolyTextOutW = 97 };

// Record layout: type, size, bounds (16), graphics mode, x and y scales;
// then the text: reference point (8), character count, string offset,
// options, clipping rectangle (16), advances offset. Offsets count from the
// record's start.
constexpr qsizetype kCommonEnd = 36;
constexpr qsizetype kTextSize = 40;

quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data()) + at);
}

// One line of text of a record: where its characters and advances are, and
// the fixed fields around them.
struct TextLine {
    QByteArray fixedFields; // reference point, count, offset, options, rectangle: 36 bytes
    QByteArray utf16;       // the characters, little-endian
    QByteArray advances;
};

// The line whose text fields start at `textAt` in `record`; nullopt when its
// offsets point outside the record.
std::optional<TextLine> lineAt(const QByteArray& record, qsizetype textAt, bool eightBit)
{
    const qsizetype size = record.size();
    if (textAt + kTextSize > size)
        return {};
    const quint32 count = u32At(record, textAt + 8);
    const quint32 stringAt = u32At(record, textAt + 12);
    const quint32 options = u32At(record, textAt + 16);
    const quint32 advancesAt = u32At(record, textAt + 36);
    const qint64 stringBytes = qint64(count) * (eightBit ? 1 : 2);
    if (stringAt > quint64(size) || stringBytes > size - qint64(stringAt))
        return {};
    TextLine line;
    line.fixedFields = record.mid(textAt, 36);
    if (eightBit) {
        line.utf16.resize(2 * qsizetype(count));
        for (quint32 i = 0; i < count; ++i)
            qToLittleEndian(quint16(cp1252::toUnicode(uchar(record[stringAt + i]))),
                            reinterpret_cast<uchar*>(line.utf16.data()) + 2 * i);
    } else {
        line.utf16 = record.mid(stringAt, stringBytes);
    }
    // Advances: one a character, two with ETO_PDY (vertical ones as well).
    const qint64 advanceBytes = qint64(count) * ((options & 0x2000) ? 8 : 4);
    if (advancesAt != 0 && advancesAt <= quint64(size) && advanceBytes <= size - qint64(advancesAt))
        line.advances = record.mid(advancesAt, advanceBytes);
    return line;
}

QByteArray unicodeRecord(const QByteArray& common, const TextLine& line)
{
    constexpr qsizetype stringAt = kCommonEnd + kTextSize;
    QByteArray padded = line.utf16;
    padded.append(QByteArray(-padded.size() & 3, '\0'));
    QByteArray record = common + line.fixedFields + QByteArray(4, '\0') + padded + line.advances;
    putU32(record, 0, kExtTextOutW);
    putU32(record, 4, quint32(record.size()));
    putU32(record, kCommonEnd + 12, quint32(stringAt));
    putU32(record, kCommonEnd + 36, line.advances.isEmpty() ? 0 : quint32(stringAt + padded.size()));
    return record;
}

bool isRewrittenType(quint32 type) { return type == kExtTextOutA || type == kPolyTextOutA || type == kPolyTextOutW; }

// The records that stand for a text record: itself, or its lines as Unicode records.
QList<QByteArray> rewritten(const QByteArray& record)
{
    const quint32 type = u32At(record, 0);
    if (record.size() < kCommonEnd + 4)
        return {record};
    const QByteArray common = record.left(kCommonEnd);
    if (type == kExtTextOutA) {
        const std::optional<TextLine> line = lineAt(record, kCommonEnd, true);
        return line ? QList<QByteArray>{unicodeRecord(common, *line)} : QList<QByteArray>{record};
    }
    const qint64 lines = std::min<qint64>(u32At(record, kCommonEnd), (record.size() - kCommonEnd - 4) / kTextSize);
    QList<QByteArray> records;
    for (qint64 i = 0; i < lines; ++i) {
        const std::optional<TextLine> line = lineAt(record, kCommonEnd + 4 + i * kTextSize, type == kPolyTextOutA);
        if (!line)
            return {record};
        records.append(unicodeRecord(common, *line));
    }
    return records;
}

} // namespace

QByteArray withUnicodeText(const QByteArray& emf)
{
    QByteArray out;
    out.reserve(emf.size());
    quint32 records = 0;
    for (qsizetype at = 0; emf.size() - at >= 8;) {
        const qsizetype size = u32At(emf, at + 4);
        if (!isRewrittenType(u32At(emf, at))) {
            // Every other record goes over as it is, without a copy of its own.
            out.append(emf.constData() + at, std::min(size, emf.size() - at));
            ++records;
        } else {
            for (const QByteArray& record : rewritten(emf.mid(at, size))) {
                out += record;
                ++records;
            }
        }
        at += size;
    }
    // The header's own counts: bytes at 48, records at 52.
    if (out.size() >= 56) {
        putU32(out, 48, quint32(out.size()));
        putU32(out, 52, records);
    }
    return out;
}

} // namespace plat
