#pragma once
// Text records of enhanced metafiles put in the one form that the metafile
// library draws whole. It drops the bytes from 0x80 up of 8-bit (ANSI) text,
// so "Écran" would show as " cran", and draws no multi-line text record at
// all; Unicode single-line records it draws right.
#include <QByteArray>

namespace plat {

// The metafile `emf` (its header record first, then whole records, each at
// least 8 bytes and all within the bytes) with every EMR_EXTTEXTOUTA turned
// into EMR_EXTTEXTOUTW (Windows-1252 read as such) and every
// EMR_POLYTEXTOUTA or EMR_POLYTEXTOUTW into one EMR_EXTTEXTOUTW a line. The
// header's byte and record counts follow. A text record whose own offsets
// point outside it is kept as it is.
QByteArray withUnicodeText(const QByteArray& emf);

} // namespace plat
