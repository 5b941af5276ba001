#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

namespace vostrimel {

/// How far Qt has lifted the lines of `document`, laid out at a fixed line
/// height, above where they belong: the top margin that gives them their
/// place back (0 where Qt lifts nothing).
qreal LineGapLift(QTextDocument& document);

} // namespace vostrimel
