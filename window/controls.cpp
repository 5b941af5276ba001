#include "window/controls.hpp"

#include "rules/input_rules.hpp"
#include "window/attack_box_accessible.hpp"
#include "window/platform/line_gap_lift.hpp"
#include "window/platform/max_length_box_accessible.hpp"
#include "window/platform/x11_selection.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>
#include <cmath>

namespace vostrimel {
namespace {

// A Windows edit box holds at most this many characters unless told otherwise.
// Measured offscreen: a paste cut to it is laid out in 16 ms (words) to 210 ms
// (one unbroken word), the next attack replaces it in under 1 ms; uncut, 100 000
// characters take 1.6 s and a million three minutes.
constexpr qsizetype EditBoxLimit = 32767;

// What a paste may put into the maximum-length box, which needs one digit.
// Measured offscreen: 1 000 characters paste and paint in 3.5 ms, and each
// caret blink then repaints in 0.13 ms; at 100 000 a blink costs 10 ms, at a
// million 114 ms, which keeps a core busy while the box has the focus.
constexpr int MaxLengthPasteLimit = 1000;

// The text that pasting takes from the clipboard or the X11 selection. An
// owner that does not answer holds the window for Qt's X11 timeout at each
// question; QMimeData::hasText asks twice (for text and for URLs) and
// QClipboard::text twice more (for UTF-8 text, then any text), so here the
// formats are asked once, and the text only when there is some: measured, 5 s
// where Qt's own paste froze 10 s (the attack box) and 15 s (the other).
QString PastedText(const QMimeData* source) {
    const bool hasText = source != nullptr && source->hasFormat(QStringLiteral("text/plain"));
    return hasText ? source->text() : QString();
}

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

void OptionButton::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            break;
        }
    }
    if (step == 0) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // The group in the order the buttons were made, as a Windows dialog
    // orders its controls.
    const QList<OptionButton*> group =
        parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    const auto at = group.indexOf(this);
    OptionButton* next = group.at((at + step + group.size()) % group.size());
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->click();
}

AttackBox::AttackBox(QWidget* parent) : QTextEdit(parent) {
    InstallAttackBoxAccessibility();
    setTabChangesFocus(true);
    setAcceptRichText(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    // Like a Windows text box: at spaces, and within a word only when it is
    // longer than a line.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AttackBox::setAttack(const QString& attack) {
    // Qt would also wrap after a hyphen; a word joiner there keeps each
    // hyphen chain whole up to its break spaces.
    const QString shown = QString::fromStdU32String(ShownAttack(attack.toStdU32String()));
    document()->setUndoRedoEnabled(false);
    setPlainText(shown);
    // Five lines in the box, whatever monospaced font stands in for Lucida
    // Console: at a fixed line height L, Qt puts each baseline 4/5 L below
    // the line's top, so the first line needs room above for the dots of Ü
    // and the fifth room below for its descenders.
    const QFontMetricsF metrics(font());
    const qreal umlaut = metrics.tightBoundingRect(QStringLiteral("Ü")).height();
    const qreal room = contentsRect().height() - 1 - metrics.descent() - umlaut;
    const qreal lineHeight = std::min<qreal>(QFontInfo(font()).pixelSize(), std::floor(room / 4));
    QTextFrameFormat margins = document()->rootFrame()->frameFormat();
    margins.setMargin(1);
    margins.setTopMargin(std::max<qreal>(0, std::ceil(umlaut - lineHeight * 4 / 5)));
    document()->rootFrame()->setFrameFormat(margins);
    QTextBlockFormat lines;
    lines.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
    if (const qreal lift = LineGapLift(*document()); lift > 0) {
        margins.setTopMargin(margins.topMargin() + lift);
        document()->rootFrame()->setFrameFormat(margins);
    }
    document()->setUndoRedoEnabled(true);
}

QString AttackBox::attack() const {
    return toPlainText().remove(WordJoiner);
}

QMimeData* AttackBox::createMimeDataFromSelection() const {
    // Plain text only, the same in every flavour: a rich-text copy would
    // carry the word joiners along. The rule is told where the selection
    // lies, in characters of the whole text, to tell break spaces at its ends.
    const QString all = toPlainText();
    const QTextCursor selection = textCursor();
    const auto characters = [&all](int position) {
        return QStringView(all).left(position).toUcs4().size();
    };
    const std::u32string copied =
        CopiedText(all.toStdU32String(), characters(selection.selectionStart()),
                   characters(selection.selectionEnd()));
    auto* data = new QMimeData;
    data->setText(QString::fromStdU32String(copied));
    return data;
}

void AttackBox::mousePressEvent(QMouseEvent* event) {
    // A press on the selection may begin a drag; it is ours, so that the
    // attack is copied out and never moved.
    const QTextCursor cursor = textCursor();
    const int at = cursorForPosition(event->position().toPoint()).position();
    if (event->button() == Qt::LeftButton && cursor.hasSelection() &&
        at >= cursor.selectionStart() && at <= cursor.selectionEnd()) {
        dragStart = event->position().toPoint();
        event->accept();
        return;
    }
    dragStart.reset();
    QTextEdit::mousePressEvent(event);
}

void AttackBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragStart) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - *dragStart).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    dragStart.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(createMimeDataFromSelection());
    drag->exec(Qt::CopyAction);
}

void AttackBox::mouseReleaseEvent(QMouseEvent* event) {
    if (dragStart) {
        dragStart.reset();
    } else {
        QTextEdit::mouseReleaseEvent(event);
    }
    if (ReleasedInside(this, event)) {
        emit clicked();
    }
    // What the click left selected (the whole attack, after a double click
    // or a drag too) is the X11 primary selection, which a middle click
    // elsewhere pastes. Qt offers only what the mouse itself selected.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection()) {
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
}

void AttackBox::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's own menu, whose entries name their keys; the window's key filter
    // lets only the copy key reach this box (the others type control
    // characters, which it discards), so only Copy names one.
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-copy")) {
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    menu->popup(event->globalPos());
}

bool AttackBox::canInsertFromMimeData(const QMimeData* source) const {
    // Asked to enable the context menu's Paste. Looking into the data would
    // ask the clipboard's owner for its formats, and on X11 an owner that
    // does not answer holds the window for Qt's timeout, twice (measured:
    // 10 s before the menu opens). Pasting what holds no text changes nothing.
    return source != nullptr;
}

void AttackBox::insertFromMimeData(const QMimeData* source) {
    // Pasting an empty clipboard hands over no data at all.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode =
        clipboard->supportsSelection() && source == clipboard->mimeData(QClipboard::Selection)
            ? QClipboard::Selection
            : QClipboard::Clipboard;
    const std::optional<QString> fromX11 =
        source == clipboard->mimeData(mode) ? X11SelectionText(mode, EditBoxLimit) : std::nullopt;
    const QString text = fromX11 ? *fromX11 : PastedText(source);
    if (text.isEmpty()) {
        return;
    }
    QTextCursor cursor = textCursor();
    replaceBounded(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void AttackBox::replaceBounded(QTextCursor& range, const QString& text) {
    const qsizetype kept =
        document()->characterCount() - 1 - (range.selectionEnd() - range.selectionStart());
    qsizetype room = std::clamp<qsizetype>(EditBoxLimit - kept, 0, text.size());
    if (room > 0 && room < text.size() && text[room - 1].isHighSurrogate()) {
        --room;
    }
    range.insertText(text.left(room));
}

MaxLengthBox::MaxLengthBox(QWidget* parent) : QLineEdit(parent) {
    InstallMaxLengthBoxAccessibility();
    setAcceptDrops(false);
    setMaxLength(MaxLengthPasteLimit);
}

QString MaxLengthBox::Bounded(const QString& text) const {
    qsizetype room = std::min<qsizetype>(maxLength(), text.size());
    if (room > 0 && room < text.size() && text[room - 1].isHighSurrogate()) {
        --room;
    }
    return text.left(room);
}

void MaxLengthBox::Paste(QClipboard::Mode mode) {
    if (!isReadOnly()) {
        const std::optional<QString> fromX11 = X11SelectionText(mode, maxLength());
        insert(fromX11 ? *fromX11 : PastedText(QGuiApplication::clipboard()->mimeData(mode)));
    }
}

void MaxLengthBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaxLengthBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (ReleasedInside(this, event)) {
        emit clicked();
    }
}

void MaxLengthBox::contextMenuEvent(QContextMenuEvent* event) {
    // QLineEdit's own menu, with its entries and texts, except that Paste is
    // always enabled: Qt's menu reads the whole clipboard to see whether it
    // holds text, and on X11 an owner that does not answer holds the window
    // for Qt's timeout three times (measured: 15 s before the menu opens).
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Its entries name no keys: the window's key filter discards every key
    // of theirs in this box (each types a control character).
    const auto add = [menu](const char* text, const char* icon, bool enabled) {
        QAction* action = menu->addAction(QLineEdit::tr(text));
        action->setObjectName(QString::fromLatin1(icon));
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        action->setEnabled(enabled);
        return action;
    };
    const bool selected = hasSelectedText();
    connect(add("&Undo", "edit-undo", isUndoAvailable()), &QAction::triggered, this,
            &QLineEdit::undo);
    connect(add("&Redo", "edit-redo", isRedoAvailable()), &QAction::triggered, this,
            &QLineEdit::redo);
    menu->addSeparator();
    connect(add("Cu&t", "edit-cut", selected), &QAction::triggered, this, &QLineEdit::cut);
    connect(add("&Copy", "edit-copy", selected), &QAction::triggered, this, &QLineEdit::copy);
    connect(add("&Paste", "edit-paste", true), &QAction::triggered, this,
            [this] { Paste(QClipboard::Clipboard); });
    connect(add("Delete", "edit-delete", selected), &QAction::triggered, this, &QLineEdit::del);
    menu->addSeparator();
    const bool allSelected = selectedText().size() == text().size();
    connect(add("Select All", "edit-select-all", !text().isEmpty() && !allSelected),
            &QAction::triggered, this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

} // namespace vostrimel
