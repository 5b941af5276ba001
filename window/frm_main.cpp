#include "window/frm_main.hpp"

#include "rules/captions.hpp"
#include "rules/control_layout.hpp"
#include "rules/input_rules.hpp"
#include "rules/key_codes.hpp"
#include "window/controls.hpp"
#include "window/key_codes.hpp"
#include "window/window_fonts.hpp"
#include "window/window_style.hpp"

#include <vostrimel/attack_composer.hpp>

#include <QCheckBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRadioButton>

// The pictures, drawn by resources/draw_images.py: QPixmap reads XPM itself,
// without an image-format plugin to look up at start-up or to deploy.
#include "fighter.xpm"
#include "icon-64.xpm"

namespace vostrimel {
namespace {

// A place in twips, in logical pixels.
QRect Pixels(const ControlPlace& place) {
    return {place.left / TwipsPerPixel, place.top / TwipsPerPixel, place.width / TwipsPerPixel,
            place.height / TwipsPerPixel};
}

// The control at `place` in the layout, named as it is there, in `font`.
template <typename Control>
Control* Place(QWidget* parent, const ControlPlace& place, const QFont& font) {
    auto* control = new Control(parent);
    control->setObjectName(
        QString::fromLatin1(place.name.data(), static_cast<qsizetype>(place.name.size())));
    control->setGeometry(Pixels(place));
    control->setFont(font);
    return control;
}

const QSize DesignedSize = Pixels(PlaceOf("frmMain")).size();

QString FromView(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

frmMain::frmMain(const WindowFonts& fonts, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    BuildControls(fonts);
    Form_Load();
}

void frmMain::BuildControls(const WindowFonts& fonts) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vostrimel " VOSTRIMEL_VERSION));
    setWindowIcon(QPixmap(icon_64_xpm));
    setFixedSize(DesignedSize);
    // Designed left to right: on a right-to-left desktop the indicators would
    // otherwise move to the far side of their captions.
    setLayoutDirection(Qt::LeftToRight);
    setFont(fonts.Sans(12));
    setPalette(WindowPalette(palette()));
    setAutoFillBackground(true);

    picGenerate = Place<PictureButton>(this, PlaceOf("picGenerate"), font());
    picGenerate->setPicture(QPixmap(fighter_xpm));
    lblGenerate = Place<QLabel>(this, PlaceOf("lblGenerate"), fonts.Sans(8.25));
    txtAttack = Place<AttackBox>(this, PlaceOf("txtAttack"), fonts.Console(11.25));
    txtAttack->setPalette(AttackBoxPalette(txtAttack->palette()));
    txtAttack->setPlainText(QStringLiteral("Sensei Hiro\nMighty\nThunder Lava\nSteel\nPunch"));
    optEng = Place<OptionButton>(this, PlaceOf("optEng"), fonts.Sans(9.75));
    optEng->setText(QStringLiteral("English"));
    optEng->setChecked(true);
    optDe = Place<OptionButton>(this, PlaceOf("optDe"), fonts.Sans(9.75));
    optDe->setText(QStringLiteral("Deutsch"));
    chkDouble = Place<QCheckBox>(this, PlaceOf("chkDouble"), fonts.Sans(9));
    lblMax = Place<ClickableLabel>(this, PlaceOf("lblMax"), fonts.Sans(9));
    txtMax = Place<MaxLengthBox>(this, PlaceOf("txtMax"), fonts.Sans(9));
    txtMax->setPalette(BoxPalette(txtMax->palette(), Purple));
    txtMax->setTextMargins(0, 0, 0, 0);
    txtMax->setText(QStringLiteral("9"));
    SetLanguage(WordLanguage::English);

    // The designed stacking: labels lie beneath the boxes and the picture.
    lblMax->lower();
    lblGenerate->lower();
    setTabOrder(picGenerate, txtAttack);
    setTabOrder(txtAttack, optEng);
    setTabOrder(optEng, optDe);
    setTabOrder(optDe, chkDouble);
    setTabOrder(chkDouble, txtMax);

    connect(picGenerate, &QAbstractButton::clicked, this, &frmMain::picGenerate_Click);
    connect(optDe, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) {
            optDe_Click();
        }
    });
    connect(optEng, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) {
            optEng_Click();
        }
    });
    connect(txtAttack, &AttackBox::clicked, this, &frmMain::txtAttack_Click);
    connect(txtMax, &MaxLengthBox::clicked, this, &frmMain::txtMax_Click);
    txtAttack->installEventFilter(this);
    txtMax->installEventFilter(this);
    connect(lblMax, &ClickableLabel::clicked, this, &frmMain::lblMax_Click);
}

void frmMain::Form_Load() {
    FillWordLists(tables, optEng->isChecked() ? WordLanguage::English : WordLanguage::German);
    show();
    Generate();
}

void frmMain::optDe_Click() {
    SetLanguage(WordLanguage::German);
    FillWordLists(tables, WordLanguage::German);
    Generate();
}

void frmMain::optEng_Click() {
    SetLanguage(WordLanguage::English);
    FillWordLists(tables, WordLanguage::English);
    Generate();
}

void frmMain::picGenerate_Click() {
    Generate();
}

void frmMain::txtAttack_Click() {
    txtAttack->selectAll();
}

void frmMain::txtAttack_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(FilterAttackKey(static_cast<char32_t>(keyAscii)));
}

void frmMain::txtMax_Click() {
    // The first character, which in UTF-16 may be two code units.
    const QString text = txtMax->text();
    const int first = !text.isEmpty() && text.front().isHighSurrogate() ? 2 : 1;
    txtMax->setSelection(0, std::min(first, static_cast<int>(text.size())));
}

void frmMain::lblMax_Click() {
    txtMax->setFocus(Qt::MouseFocusReason);
    txtMax_Click();
}

void frmMain::txtMax_KeyPress(int& keyAscii) {
    const std::size_t textLength = txtMax->text().toStdU32String().size();
    const std::size_t selectionLength = txtMax->selectedText().toStdU32String().size();
    keyAscii = static_cast<int>(
        FilterMaxLengthKey(static_cast<char32_t>(keyAscii), textLength, selectionLength));
}

void frmMain::SetLanguage(WordLanguage language) {
    const Captions& captions = CaptionsFor(language);
    lblGenerate->setText(FromView(captions.generate));
    chkDouble->setText(FromView(captions.doubleWords));
    lblMax->setText(FromView(captions.maxLength));
    picGenerate->setAccessibleName(lblGenerate->text());
    txtAttack->setAccessibleName(FromView(captions.attack));
    txtMax->setAccessibleName(lblMax->text());
}

void frmMain::Generate() {
    const MaxLengthReading maxLength = ReadMaxLength(txtMax->text().toStdU32String());
    if (maxLength.rewriteText) {
        txtMax->setText(QString::number(maxLength.value));
    }
    const bool allowDoubles = chkDouble->isChecked();
    txtAttack->setAttack(
        QString::fromStdU32String(ComposeAttack(tables, maxLength.value, allowDoubles)));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtAttack && watched != txtMax) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtAttack &&
            IsCopyKey(KeyPressOf(key->key(), key->modifiers(), key->text()))) {
            return false;
        }
        const std::optional<char32_t> code =
            KeyPressCode(key->key(), key->modifiers(), key->text());
        return code && !KeyPressKeeps(watched, *code);
    }
    if (event->type() == QEvent::InputMethod) {
        // Dead keys, compose sequences and input methods deliver characters
        // here rather than as key presses; they go through the same handlers,
        // one code per character, as if each had been typed. What an input
        // method is still composing (its preedit) never enters a box: Qt
        // would put it in place of the selection at once, so the selected
        // digit or attack would be gone for a commit the filter then refuses.
        auto* input = static_cast<QInputMethodEvent*>(event);
        const std::u32string committed = input->commitString().toStdU32String();
        if (committed.size() == 1 && input->preeditString().isEmpty() &&
            input->replacementLength() == 0) {
            return !KeyPressKeeps(watched, committed.front());
        }
        for (const char32_t character : committed) {
            QInputMethodEvent single;
            single.setCommitString(QString::fromStdU32String(std::u32string(1, character)));
            QCoreApplication::sendEvent(watched, &single);
        }
        return true;
    }
    return false;
}

bool frmMain::KeyPressKeeps(QObject* box, char32_t code) {
    int keyAscii = static_cast<int>(code);
    if (box == txtAttack) {
        txtAttack_KeyPress(keyAscii);
    } else {
        txtMax_KeyPress(keyAscii);
    }
    return keyAscii != 0;
}

} // namespace vostrimel
