#include "window/platform/line_gap_lift.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace vostrimel {

// Seen with Qt 6.4.2 (Debian 12), on for the Qt 6.4 series: a line of fixed
// height is placed as though its leading stood above the text, yet the text
// is drawn from the line's top, so a line gap lifts every line of the
// paragraph by as much. DejaVu Sans Mono has none, but the font that gives it
// the word joiners may (DejaVu Math TeX Gyre's is 3 pixels, which put the top
// of the first line out of the attack box); the window tests on all of
// Debian's DejaVu fonts tell whether a newer Qt still needs this.
qreal LineGapLift(QTextDocument& document) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    const QTextBlock first = document.firstBlock();
    document.documentLayout()->blockBoundingRect(first); // lays the block out
    if (first.layout()->lineCount() > 0) {
        return std::max<qreal>(0, first.layout()->lineAt(0).leading());
    }
#else
    Q_UNUSED(document);
#endif
    return 0;
}

} // namespace vostrimel
