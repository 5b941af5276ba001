#include "window/controls.hpp"

#include "window/key_codes.hpp"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace vostrimel {
namespace {

// Hands a character-producing key to the box's key-press signal. True when the
// handler discarded it.
template <typename Box>
bool DiscardedByHandler(Box* box, const QKeyEvent* event) {
    const std::optional<char32_t> code =
        KeyPressCode(event->key(), event->modifiers(), event->text());
    if (!code) {
        return false;
    }
    int keyAscii = static_cast<int>(*code);
    emit box->keyPress(keyAscii);
    return keyAscii == 0;
}

constexpr QChar WordJoiner(0x2060);

bool ReleasedInside(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

} // namespace

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPicture(const QPixmap& newPicture) {
    picture = newPicture;
    update();
}

QSize PictureButton::sizeHint() const {
    return picture.deviceIndependentSize().toSize() + QSize(3, 2);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize pictureSize = picture.deviceIndependentSize().toSize();
    const QPoint origin((width() - pictureSize.width()) / 2, (height() - pictureSize.height()) / 2);
    // Pressed, the figure ducks a pixel, as a button face would.
    painter.drawPixmap(origin + (isDown() ? QPoint(1, 1) : QPoint()), picture);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (ReleasedInside(this, event)) {
        emit clicked();
    }
}

AttackBox::AttackBox(QWidget* parent) : QTextEdit(parent) {
    setTabChangesFocus(true);
    setAcceptRichText(false);
    // Like a Windows text box: at spaces, and within a word only when it is
    // longer than a line.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AttackBox::setAttack(const QString& attack) {
    // Qt would also wrap after a hyphen; a word joiner there keeps each
    // hyphen chain whole up to its break spaces.
    QString shown;
    shown.reserve(attack.size() * 2);
    for (qsizetype i = 0; i < attack.size(); ++i) {
        shown += attack[i];
        if (attack[i] == QLatin1Char('-') && i + 1 < attack.size() &&
            attack[i + 1] != QLatin1Char(' ')) {
            shown += WordJoiner;
        }
    }
    document()->setUndoRedoEnabled(false);
    setPlainText(shown);
    // Monospaced fallbacks for Lucida Console have a wider line gap than it
    // has; a fixed line height keeps five lines in the box, and a little room
    // on top keeps the accents of the first line.
    QTextFrameFormat margins = document()->rootFrame()->frameFormat();
    margins.setMargin(1);
    margins.setTopMargin(3);
    document()->rootFrame()->setFrameFormat(margins);
    QTextBlockFormat lines;
    lines.setLineHeight(QFontInfo(font()).pixelSize(), QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
    document()->setUndoRedoEnabled(true);
}

QString AttackBox::attack() const {
    return toPlainText().remove(WordJoiner);
}

QMimeData* AttackBox::createMimeDataFromSelection() const {
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    data->setText(data->text().remove(WordJoiner));
    return data;
}

void AttackBox::keyPressEvent(QKeyEvent* event) {
    // Copying changes nothing, so the copy keys keep working in a box that
    // otherwise discards every character typed.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    if (DiscardedByHandler(this, event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void AttackBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (ReleasedInside(this, event)) {
        emit clicked();
    }
}

bool AttackBox::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && QTextEdit::canInsertFromMimeData(source);
}

void AttackBox::insertFromMimeData(const QMimeData* source) {
    // Pasting an empty clipboard hands over no data at all; Qt would crash on it.
    if (source == nullptr || source->formats().isEmpty()) {
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void MaxLengthBox::keyPressEvent(QKeyEvent* event) {
    if (DiscardedByHandler(this, event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaxLengthBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (ReleasedInside(this, event)) {
        emit clicked();
    }
}

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) {
        return 3;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace vostrimel
