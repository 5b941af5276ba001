#pragma once

// The window's controls: Qt widgets that report clicks and key presses the way
// the handlers of frmMain expect them.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProxyStyle>
#include <QTextEdit>

namespace vostrimel {

/// A picture that is clicked to act: a button, so it takes the focus, answers
/// Space and Enter, and reads as a button to screen readers.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    QSize sizeHint() const override;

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

/// The multi-line output box. Every character-producing key goes to
/// `keyPress`, which may discard it by setting the code to 0.
class AttackBox : public QTextEdit {
    Q_OBJECT
public:
    explicit AttackBox(QWidget* parent = nullptr);

    /// Replaces the text, at one line per font height, so five lines fit.
    /// Lines wrap only at spaces, as the break spaces in hyphen chains expect.
    void setAttack(const QString& attack);
    /// The text as the user reads and copies it.
    QString attack() const;

signals:
    void clicked();
    void keyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

/// The single-line box for the maximum length, with the same key reporting.
class MaxLengthBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();
    void keyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// The Fusion style with the narrower gap between a check or radio indicator
/// and its caption that the window's tight captions need.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace vostrimel
