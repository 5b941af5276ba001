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

/// The program's one window. It owns the word tables; each handler reads the
/// controls, calls the generator and writes the controls.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    void Form_Load();
    void optDe_Click();
    void optEng_Click();
    void picGenerate_Click();
    void txtAttack_Click();
    void txtAttack_KeyPress(int& keyAscii);
    void txtMax_Click();
    void lblMax_Click();
    void txtMax_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    bool KeyPressKeeps(QObject* box, char32_t code);
    bool FillsTheScreen() const;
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
