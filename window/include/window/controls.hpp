#pragma once

// The window's controls: Qt widgets that report clicks the way the handlers of
// frmMain expect them. Keys are vetoed by frmMain itself, through an event
// filter on the two boxes.

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

namespace vostrimel {

/// A picture that is clicked to act: a button, so it takes the focus, answers
/// Space and Enter, and reads as a button to screen readers.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture;
};

/// A label that reports a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// An option button of the window's one group. The arrow keys move through
/// the group as on Windows: Down and Right to the next button, Up and Left to
/// the one before, round from the last to the first; the button they reach
/// is selected as a click selects it.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// The multi-line output box. Copying and dragging give the attack as plain
/// text; the box takes no drops, and pastes only up to a Windows edit box's
/// 32 767 characters.
class AttackBox : public QTextEdit {
    Q_OBJECT
public:
    explicit AttackBox(QWidget* parent = nullptr);

    /// Replaces the text, with five lines in the box. Lines wrap only at
    /// spaces, as the break spaces in hyphen chains expect.
    void setAttack(const QString& attack);
    /// The text as the box shows it, without its display helpers.
    QString attack() const;
    /// Puts `text` in place of what `range` selects, cut as a paste is to
    /// what a Windows edit box holds. Every way text reaches the box ends here.
    void replaceBounded(QTextCursor& range, const QString& text);

    /// Follows each hyphen that a line must not break after.
    static constexpr QChar WordJoiner{0x2060};

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::optional<QPoint> dragStart; // a press on the selection, which may begin a drag
};

/// The single-line box for the maximum length.
class MaxLengthBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaxLengthBox(QWidget* parent = nullptr);

    /// What the box takes of `text`: as much as a paste, whole characters.
    QString Bounded(const QString& text) const;

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
};

} // namespace vostrimel
