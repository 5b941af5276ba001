#pragma once

#include <vostrimel/word_tables.hpp>

#include <QWidget>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLabel;
class QRadioButton;
QT_END_NAMESPACE

namespace vostrimel {

class AttackBox;
class ClickableLabel;
class MaxLengthBox;
class PictureButton;
struct WindowFonts;

/// The program's one window. It owns the word tables; each handler reads the
/// controls, calls the generator and writes the controls. The handlers are
/// reached only through the controls, as a person reaches them.
class frmMain : public QWidget {
    Q_OBJECT
public:
    /// Builds the controls in `fonts`, then runs Form_Load, which shows the window.
    explicit frmMain(const WindowFonts& fonts, QWidget* parent = nullptr);

private:
    void Form_Load();
    void optDe_Click();
    void optEng_Click();
    void picGenerate_Click();
    void txtAttack_Click();
    void txtAttack_KeyPress(int& keyAscii);
    void txtMax_Click();
    void lblMax_Click();
    void txtMax_KeyPress(int& keyAscii);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildControls(const WindowFonts& fonts);
    bool KeyPressKeeps(QObject* box, char32_t code);
    void SetLanguage(WordLanguage language);
    void Generate();

    WordTables tables;
    PictureButton* picGenerate;
    QLabel* lblGenerate;
    AttackBox* txtAttack;
    QRadioButton* optEng;
    QRadioButton* optDe;
    QCheckBox* chkDouble;
    ClickableLabel* lblMax;
    MaxLengthBox* txtMax;
};

} // namespace vostrimel
