// The main window on Qt's offscreen platform, driven through real events.
#include "rules/input_rules.hpp"
#include "tests/attack_shape.hpp"
#include "window/controls.hpp"
#include "window/frm_main.hpp"
#include "window/platform/wayland_fixed_size.hpp"
#include "window/qt_translations.hpp"
#include "window/window_fonts.hpp"
#include "window/window_style.hpp"

#include <vostrimel/word_tables.hpp>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <string_view>
#include <vector>

namespace vostrimel {
namespace {

// The Tahoma file that the windows of these tests load where fontconfig has
// none: the program's own, unless --other-fonts names another machine.
QString tahomaFile = QStringLiteral(VOSTRIMEL_TAHOMA_PATH);
bool otherFonts = false;

const WindowFonts& TestFonts() {
    static const WindowFonts fonts = Fonts(tahomaFile);
    return fonts;
}

// A window of its own for each test, its controls found by their names as a
// test drives them; the clipboard empty before and after.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::clipboard()->clear();
        window = std::make_unique<frmMain>(TestFonts());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A control that is missing fails the test here, and its body never runs.
        Find(picGenerate, "picGenerate");
        Find(lblGenerate, "lblGenerate");
        Find(txtAttack, "txtAttack");
        Find(optEng, "optEng");
        Find(optDe, "optDe");
        Find(chkDouble, "chkDouble");
        Find(lblMax, "lblMax");
        Find(txtMax, "txtMax");
    }

    void TearDown() override {
        window.reset();
        QApplication::clipboard()->clear();
    }

    template <typename Control>
    void Find(Control*& control, const char* name) {
        control = window->findChild<Control*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr)
            << "no " << Control::staticMetaObject.className() << " named " << name;
    }

    QString Attack() const { return txtAttack->attack(); }

    bool WholeAttackSelected() const {
        const QTextCursor cursor = txtAttack->textCursor();
        return cursor.selectionStart() == 0 &&
               cursor.selectionEnd() == txtAttack->toPlainText().size() && !Attack().isEmpty();
    }

    // A new attack; two in a row can rarely be the same, so allow a few clicks.
    QString ClickUntilNewAttack() {
        const QString before = Attack();
        for (int i = 0; i < 5 && Attack() == before; ++i) {
            QTest::mouseClick(picGenerate, Qt::LeftButton);
        }
        return Attack();
    }

    // Pastes `text` into txtMax in place of all it holds, through the
    // clipboard, as a person does: Home, Shift+End, Shift+Insert.
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        txtMax->setFocus();
        QTest::keyClick(txtMax, Qt::Key_Home);
        QTest::keyClick(txtMax, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(txtMax, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(txtMax->text(), text) << "the paste arrives whole";
    }

    std::unique_ptr<frmMain> window;
    QAbstractButton* picGenerate = nullptr;
    QLabel* lblGenerate = nullptr;
    AttackBox* txtAttack = nullptr;
    QRadioButton* optEng = nullptr;
    QRadioButton* optDe = nullptr;
    QCheckBox* chkDouble = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMax = nullptr;
};

bool IsAttackIn(const QString& attack, WordLanguage language) {
    WordTables tables;
    FillWordLists(tables, language);
    return HasAttackShape(attack.toStdU32String(), tables, language);
}

// Whether a handler generated is told by a text that no attack holds, put into
// the box before: two attacks can be the same text, an English and a German
// one too (without middle words, of words both languages have: 6e-8), and a
// new one can hold the one before ("Sensei Kaito Zeus Kick", "Kaito Zeus Kick").
const QString NoAttack = QStringLiteral("no attack");

TEST_F(MainWindow, OpensAsDesignedWithAFirstEnglishAttack) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vostrimel " VOSTRIMEL_VERSION));
    EXPECT_EQ(window->size(), QSize(309, 124));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->windowIcon().pixmap(64).size(), QSize(64, 64));

    struct Placement {
        QWidget* control;
        QRect geometry;
    };
    const std::vector<Placement> placements = {
        {picGenerate, {256, 0, 49, 89}}, {lblGenerate, {253, 88, 57, 17}},
        {txtAttack, {8, 8, 241, 78}},    {optEng, {8, 104, 65, 19}},
        {optDe, {72, 104, 65, 19}},      {chkDouble, {144, 104, 169, 19}},
        {lblMax, {30, 86, 129, 17}},     {txtMax, {8, 84, 17, 21}},
    };
    for (const Placement& p : placements) {
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
    }

    EXPECT_EQ(lblGenerate->text(), QStringLiteral("Generate"));
    EXPECT_EQ(chkDouble->text(), QStringLiteral("allow double words"));
    EXPECT_EQ(lblMax->text(), QStringLiteral("maximum lenght (3-9)"));
    EXPECT_EQ(optEng->text(), QStringLiteral("English"));
    EXPECT_EQ(optDe->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("9"));
    EXPECT_TRUE(optEng->isChecked());
    EXPECT_FALSE(optDe->isChecked());
    EXPECT_FALSE(chkDouble->isChecked());
    EXPECT_FALSE(txtAttack->isReadOnly());
    EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::English)) << Attack().toStdString();
}

TEST_F(MainWindow, ColoursAreTheDesignedOnes) {
    const QColor orange(255, 128, 0);
    const QColor yellow(255, 255, 0);
    EXPECT_EQ(window->palette().color(QPalette::Window), orange);
    EXPECT_EQ(window->palette().color(QPalette::WindowText), yellow);
    EXPECT_EQ(txtAttack->palette().color(QPalette::Base), orange);
    EXPECT_EQ(txtAttack->palette().color(QPalette::Text), yellow);
    EXPECT_EQ(txtMax->palette().color(QPalette::Base), QColor(128, 0, 128));
    EXPECT_EQ(txtMax->palette().color(QPalette::Text), yellow);
    for (QWidget* label : {static_cast<QWidget*>(lblGenerate), static_cast<QWidget*>(lblMax),
                           static_cast<QWidget*>(optEng), static_cast<QWidget*>(chkDouble)}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), yellow);
    }
}

// The tests of text in the window, which depend on the fonts installed: they
// run a second time on a machine with only the Liberation fonts.
class WindowText : public MainWindow {};

TEST_F(WindowText, FontsAreTheDesignedFamiliesWhereInstalledElseStandIns) {
    struct Font {
        QWidget* control;
        QString family;
        qreal points;
    };
    const std::vector<Font> fonts = {
        {lblGenerate, "Tahoma", 8.25}, {txtAttack, "Lucida Console", 11.25},
        {optEng, "Tahoma", 9.75},      {optDe, "Tahoma", 9.75},
        {chkDouble, "Tahoma", 9},      {lblMax, "Tahoma", 9},
        {txtMax, "Tahoma", 9},
    };
    // The designed family where it is installed (Tahoma comes with Debian's
    // Wine fonts); Lucida Console seldom is, and a monospaced family stands in.
    const QStringList installed = QFontDatabase::families();
    for (const Font& f : fonts) {
        const QFont font = f.control->font();
        if (installed.contains(f.family)) {
            EXPECT_EQ(font.family(), f.family) << f.control->objectName().toStdString();
        }
        EXPECT_FALSE(font.family().isEmpty()) << f.control->objectName().toStdString();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), f.points);
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    if (otherFonts) {
        // Neither Tahoma nor DejaVu: the system's own families, sans-serif ones.
        for (const QString& family : installed) {
            ASSERT_FALSE(family.contains(QStringLiteral("Tahoma")) ||
                         family.contains(QStringLiteral("DejaVu")))
                << family.toStdString();
        }
        for (const Font& f : fonts) {
            const QFontInfo got(f.control->font());
            EXPECT_EQ(got.fixedPitch(), f.control == txtAttack) << got.family().toStdString();
            EXPECT_TRUE(got.family().contains(QStringLiteral("Sans")) || f.control == txtAttack)
                << got.family().toStdString();
        }
    } else {
        EXPECT_TRUE(installed.contains(QStringLiteral("Tahoma")));
    }
    EXPECT_TRUE(QFontInfo(txtAttack->font()).fixedPitch())
        << QFontInfo(txtAttack->font()).family().toStdString();
}

TEST_F(WindowText, EveryCaptionFitsItsControlAndTheWindowInBothLanguages) {
    // The room a caption has: its control's, as far as the window shows it.
    const auto room = [this](const QWidget* control, int left, int width) {
        return std::min(width, window->width() - control->x() - left);
    };
    for (QRadioButton* language : {optEng, optDe}) {
        QTest::mouseClick(language, Qt::LeftButton);
        for (QLabel* label : {lblGenerate, lblMax}) {
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            const QRect contents = label->contentsRect();
            EXPECT_LE(needed, room(label, contents.left(), contents.width()))
                << label->text().toStdString() << " in "
                << QFontInfo(label->font()).family().toStdString();
        }
        for (QAbstractButton* button :
             {static_cast<QAbstractButton*>(optEng), static_cast<QAbstractButton*>(optDe),
              static_cast<QAbstractButton*>(chkDouble)}) {
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const QStyle* style = button->style();
            const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                           : QStyle::PM_IndicatorWidth,
                                                     nullptr, button) +
                                  style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                           : QStyle::PM_CheckBoxLabelSpacing,
                                                     nullptr, button);
            const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
            EXPECT_LE(needed, room(button, indicator, button->width() - indicator))
                << button->text().toStdString() << " in "
                << QFontInfo(button->font()).family().toStdString();
        }
    }
}

// The lines that the box shows, without the joiners that keep chains whole.
std::vector<QString> ShownLines(QTextEdit* box) {
    std::vector<QString> lines;
    const QTextBlock block = box->document()->firstBlock();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.push_back(
            block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060)));
    }
    return lines;
}

TEST_F(WindowText, AttackBoxHoldsTwentySixCharactersALineAndFiveLines) {
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    txtAttack->setAttack(QStringList(5, letters).join(QChar(' ')));
    QApplication::processEvents();
    const std::vector<QString> lines = ShownLines(txtAttack);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], letters + " ");
    // The fifth line stands inside the box down to its descenders, and the
    // first keeps room above for the dots of a capital umlaut, hyphen chains
    // too, whose word joiners may come from another font than the rest.
    const QFontMetricsF metrics(txtAttack->font());
    const QString chains = QStringLiteral("Über-Donner-Schild-Ölkanne");
    for (const QString& attack :
         {QStringList(5, letters).join(QChar(' ')), QStringList(5, chains).join(QChar(' '))}) {
        txtAttack->setAttack(attack);
        QApplication::processEvents();
        const QTextLayout* layout = txtAttack->document()->firstBlock().layout();
        ASSERT_EQ(layout->lineCount(), 5) << attack.toStdString();
        const QTextLine first = layout->lineAt(0);
        const QTextLine fifth = layout->lineAt(4);
        EXPECT_LE(layout->position().y() + fifth.y() + fifth.ascent() + metrics.descent(),
                  txtAttack->viewport()->height())
            << QFontInfo(txtAttack->font()).family().toStdString() << ", " << attack.toStdString();
        EXPECT_GE(layout->position().y() + first.y() + first.ascent() -
                      metrics.tightBoundingRect(QStringLiteral("Ü")).height(),
                  0.0)
            << QFontInfo(txtAttack->font()).family().toStdString() << ", " << attack.toStdString();
    }
    EXPECT_EQ(txtAttack->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(txtAttack->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(WindowText, AttackBoxWrapsChainsAtSpacesAndOverlongWordsAtTheEdge) {
    txtAttack->setAttack(QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami"));
    QApplication::processEvents();
    EXPECT_EQ(ShownLines(txtAttack),
              (std::vector<QString>{"Kaito Zeus ", "Schild-Bananen-Drachen- ", "Tsunami"}));
    EXPECT_EQ(txtAttack->attack(), QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami"));
    // A word longer than a line still breaks at the edge instead of vanishing.
    txtAttack->setAttack(QString(30, QChar('x')));
    QApplication::processEvents();
    EXPECT_EQ(ShownLines(txtAttack).size(), 2u);
}

TEST_F(MainWindow, ThePictureShownIsTheDrawingStandingOnOrange) {
    // The GIF that the drawing script writes, read by Qt's own reader, and the
    // picture the window shows agree pixel for pixel; orange shows through
    // wherever the GIF is transparent.
    const QImage gif(QStringLiteral(VOSTRIMEL_FIGHTER_GIF));
    ASSERT_EQ(gif.size(), QSize(46, 87));
    const QImage shown = picGenerate->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin((shown.width() - gif.width()) / 2, (shown.height() - gif.height()) / 2);
    int different = 0;
    int transparent = 0;
    for (int y = 0; y < gif.height(); ++y) {
        for (int x = 0; x < gif.width(); ++x) {
            const QRgb drawn = gif.pixel(x, y);
            const QColor expected = qAlpha(drawn) == 0 ? QColor(255, 128, 0) : QColor(drawn);
            transparent += qAlpha(drawn) == 0 ? 1 : 0;
            different += QColor(shown.pixel(origin + QPoint(x, y))) == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_GT(transparent, 46 * 87 / 3) << "index 0 is transparent";
    EXPECT_LT(transparent, 46 * 87) << "a figure stands there";
}

TEST_F(MainWindow, ClickingThePictureReplacesTheAttack) {
    const QString first = Attack();
    const QString second = ClickUntilNewAttack();
    EXPECT_NE(second, first);
    EXPECT_TRUE(IsAttackIn(second, WordLanguage::English)) << second.toStdString();
    // In place of what the box held, not beside it.
    txtAttack->setAttack(NoAttack);
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::English)) << Attack().toStdString();
    EXPECT_FALSE(Attack().contains(NoAttack)) << Attack().toStdString();
}

TEST_F(MainWindow, KeyboardFocusStartsOnThePictureAndSpaceOrEnterGenerates) {
    std::vector<QString> order;
    QWidget* widget = picGenerate;
    do {
        order.push_back(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != picGenerate && order.size() < 20);
    std::vector<QString> focusable;
    for (const QString& name : order) {
        auto* control = window->findChild<QWidget*>(name);
        if (control != nullptr && control->focusPolicy() & Qt::TabFocus) {
            focusable.push_back(name);
        }
    }
    EXPECT_EQ(focusable, (std::vector<QString>{"picGenerate", "txtAttack", "optEng", "optDe",
                                               "chkDouble", "txtMax"}));
    EXPECT_EQ(QApplication::focusWidget(), picGenerate);

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        const QString before = Attack();
        for (int i = 0; i < 5 && Attack() == before; ++i) {
            QTest::keyClick(picGenerate, key);
        }
        EXPECT_NE(Attack(), before) << QKeySequence(key).toString().toStdString();
    }
    // Tab leaves the output box instead of typing into it.
    txtAttack->setFocus();
    const QString attack = Attack();
    QTest::keyClick(txtAttack, Qt::Key_Tab);
    EXPECT_EQ(Attack(), attack);
    EXPECT_EQ(QApplication::focusWidget(), optEng);
}

TEST_F(MainWindow, MaximumLengthIsClampedAndWrittenBack) {
    struct Case {
        QString pasted;
        QString shownAfter;
    };
    // A clamped number becomes "3" or "9"; any other text stays as pasted.
    const std::vector<Case> cases = {
        {"", "3"},
        {"12", "9"},
        {"5.5", "5.5"},
        {"letters", "3"},
        {"-40000", "3"},
        {"  7", "  7"},
        {" 6", " 6"},
        {"7x", "7x"},
        {"2.5", "3"},
        {"3 8", "3 8"},
        {"4", "4"},
        {"9.5", "9"},
        {QString(999, QChar('9')), "9"},
    };
    for (const Case& c : cases) {
        Paste(c.pasted);
        ASSERT_EQ(txtMax->text(), c.pasted) << "typing has no length limit of its own";
        QTest::mouseClick(picGenerate, Qt::LeftButton);
        EXPECT_EQ(txtMax->text(), c.shownAfter) << c.pasted.left(20).toStdString();
    }
}

TEST_F(MainWindow, MaximumLengthLimitsTheAttack) {
    // With 3, the caster is followed by at most three entries; in German
    // attacks each entry but the closing word ends with a hyphen.
    QTest::mouseClick(optDe, Qt::LeftButton);
    const auto longestChain = [this](const QString& maxLength) {
        Paste(maxLength);
        qsizetype longest = 0;
        for (int i = 0; i < 200; ++i) {
            QTest::mouseClick(picGenerate, Qt::LeftButton);
            longest = std::max(longest, Attack().length());
        }
        return longest;
    };
    // Caster 14, space, opening 21, middle 12, closing 12 and a break space.
    EXPECT_LE(longestChain("3"), 61);
    EXPECT_GT(longestChain("9"), 61);
}

TEST_F(MainWindow, MaximumLengthBoxTakesOneDigitFromThreeToNine) {
    txtMax->setFocus();
    txtMax->end(false);
    QTest::keyClick(txtMax, Qt::Key_5);
    EXPECT_EQ(txtMax->text(), "9") << "caret after the digit, nothing selected";
    QTest::keyClick(txtMax, Qt::Key_Backspace);
    EXPECT_EQ(txtMax->text(), "9");

    QTest::mouseClick(txtMax, Qt::LeftButton);
    EXPECT_EQ(txtMax->selectedText(), "9");
    EXPECT_EQ(txtMax->selectionStart(), 0);
    QTest::keyClick(txtMax, Qt::Key_2);
    QTest::keyClick(txtMax, Qt::Key_A);
    QTest::keyClick(txtMax, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txtMax->text(), "9");
    QTest::keyClick(txtMax, Qt::Key_5);
    EXPECT_EQ(txtMax->text(), "5");

    QTest::mouseClick(txtMax, Qt::LeftButton);
    QTest::keyClick(txtMax, Qt::Key_Backspace);
    EXPECT_EQ(txtMax->text(), "");
    QTest::keyClick(txtMax, Qt::Key_2);
    EXPECT_EQ(txtMax->text(), "");
    QTest::keyClick(txtMax, Qt::Key_7);
    EXPECT_EQ(txtMax->text(), "7");

    Paste("12");
    QTest::mouseClick(txtMax, Qt::LeftButton);
    QTest::keyClick(txtMax, Qt::Key_5);
    EXPECT_EQ(txtMax->text(), "12") << "two characters take no key";

    // Keys that produce no character keep their effect.
    Paste("8");
    txtMax->home(false);
    QTest::keyClick(txtMax, Qt::Key_Delete);
    EXPECT_EQ(txtMax->text(), "");
}

TEST_F(MainWindow, LabelClicksFocusTheBoxOrDoNothing) {
    const QString attack = Attack();
    QTest::mouseClick(lblGenerate, Qt::LeftButton);
    EXPECT_EQ(Attack(), attack);

    picGenerate->setFocus();
    QTest::mouseClick(lblMax, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), txtMax);
    EXPECT_EQ(txtMax->selectionStart(), 0);
    EXPECT_EQ(txtMax->selectedText(), "9");
    QTest::keyClick(txtMax, Qt::Key_4);
    EXPECT_EQ(txtMax->text(), "4");
}

TEST_F(MainWindow, AttackBoxSelectsAllOnClickAndDiscardsTypedCharacters) {
    const QString attack = Attack();
    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(WholeAttackSelected());

    for (const Qt::Key key :
         {Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_5}) {
        QTest::keyClick(txtAttack, key);
    }
    for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_A}) {
        QTest::keyClick(txtAttack, key, Qt::ControlModifier);
    }
    QTest::keyClicks(txtAttack, QStringLiteral("Tatsu 9!"));
    QTest::sendKeyEvent(QTest::Click, txtAttack, Qt::Key_Adiaeresis, QStringLiteral("ä"),
                        Qt::NoModifier);
    EXPECT_EQ(Attack(), attack);

    // Delete produces no character: it still deletes, until the next attack.
    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    QTest::keyClick(txtAttack, Qt::Key_Delete);
    EXPECT_EQ(Attack(), QString());
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    EXPECT_FALSE(Attack().isEmpty());
}

TEST_F(MainWindow, AttackBoxHidesItsSelectionWhileItHasNotTheFocus) {
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    txtMax->setFocus(Qt::OtherFocusReason);
    const QImage unselected = txtAttack->grab().toImage();

    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    ASSERT_TRUE(WholeAttackSelected());
    ASSERT_TRUE(txtAttack->hasFocus());
    EXPECT_NE(txtAttack->grab().toImage(), unselected) << "the focused box shows no selection";

    txtMax->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WholeAttackSelected()); // kept, for copying, only not shown
    EXPECT_EQ(txtAttack->grab().toImage(), unselected) << "the unfocused box shows its selection";
}

TEST_F(MainWindow, CopyKeysCopyTheAttackAsPlainTextWithoutBreakSpaces) {
    struct Case {
        QString shown;
        QString copied;
    };
    const std::vector<Case> cases = {
        {Attack(), Attack()},
        {"Sensei Nami Himmels-Stahl-Blitz- Schlag", "Sensei Nami Himmels-Stahl-Blitz-Schlag"},
        {"Kaito Zeus Schild-Bananen-Drachen- Tsunami", "Kaito Zeus Schild-Bananen-Drachen-Tsunami"},
    };
    for (const Case& c : cases) {
        txtAttack->setAttack(c.shown);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_C, Qt::ControlModifier},
                                             std::pair{Qt::Key_Insert, Qt::ControlModifier}}) {
            QApplication::clipboard()->clear();
            QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
            QTest::keyClick(txtAttack, key, modifiers);
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied->text(), c.copied);
            // One flavour: rich text would carry the word joiners along.
            EXPECT_EQ(copied->formats(), QStringList{QStringLiteral("text/plain")});
            EXPECT_EQ(Attack(), c.shown) << "the box shows the attack as composed";
        }
    }
}

// Part of an attack, selected from `start` to `end` in the attack's own
// characters: the copy holds no break space, at its ends or inside.
TEST_F(MainWindow, PartialCopiesHoldNoBreakSpace) {
    struct Part {
        int start;
        int end;
        QString copied;
    };
    const QString attack = QStringLiteral("Sensei Yuki Phönix-Donner- Wind-Tornado- Hagel");
    const std::vector<Part> parts = {
        {26, 46, "Wind-Tornado-Hagel"}, // starting at a break space
        {12, 27, "Phönix-Donner-"},     // ending at one
        {19, 32, "Donner-Wind-"},       // spanning one
        {26, 27, ""},                   // the break space alone
        {11, 19, " Phönix-"},           // a real space at the start
        {7, 12, "Yuki "},               // and at the end
        {12, 18, "Phönix"},             // after a real space
    };
    txtAttack->setAttack(attack);
    // The box's positions count the word joiners it shows as well.
    const QString shown = txtAttack->toPlainText();
    const auto position = [&shown](int offset) {
        int at = 0;
        for (int counted = 0;
             counted < offset || (at < shown.size() && shown[at] == AttackBox::WordJoiner); ++at) {
            counted += shown[at] == AttackBox::WordJoiner ? 0 : 1;
        }
        return at;
    };
    for (const Part& part : parts) {
        QTextCursor cursor(txtAttack->document());
        cursor.setPosition(position(part.start));
        cursor.setPosition(position(part.end), QTextCursor::KeepAnchor);
        ASSERT_EQ(cursor.selectedText().remove(AttackBox::WordJoiner),
                  attack.mid(part.start, part.end - part.start));
        txtAttack->setTextCursor(cursor);
        txtAttack->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(txtAttack, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), part.copied)
            << part.start << " to " << part.end;
    }
}

TEST_F(MainWindow, PastesAreCutToEachBoxsLimit) {
    // (Pasting an empty clipboard is the Xvfb test's: only a real X clipboard
    // hands the box no data at all.)
    const QString attack = Attack();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    txtAttack->setFocus();
    txtAttack->moveCursor(QTextCursor::End);
    QTest::keyClick(txtAttack, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Attack(), attack + "pasted") << "a paste is a key without a character";

    // Ten megabytes: the attack box takes what a Windows edit box holds, the
    // maximum-length box what it shows without delay.
    QApplication::clipboard()->setText(QString(10'000'000, QChar('x')));
    QTest::keyClick(txtAttack, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtAttack->toPlainText().size(), 32767);
    QTest::keyClick(txtAttack, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtAttack->toPlainText().size(), 32767);
    txtMax->setFocus();
    QTest::keyClick(txtMax, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtMax->text().size(), 1000);
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::English)) << Attack().toStdString();
    EXPECT_EQ(txtMax->text().size(), 1000) << "9 and letters read 9, which needs no rewrite";
}

// The middle words of an English attack: what stands between its caster and
// opening word and its closing word.
std::vector<std::u32string> EnglishMiddleWords(const QString& attack) {
    WordTables tables;
    FillWordLists(tables, WordLanguage::English);
    return EnglishMiddleWords(tables, attack.toStdU32String());
}

bool RepeatsAMiddleWord(const QString& attack) {
    std::map<std::u32string, int> seen;
    for (const std::u32string& word : EnglishMiddleWords(attack)) {
        if (++seen[word] > 1) {
            return true;
        }
    }
    return false;
}

TEST_F(MainWindow, DoubleWordsOccurOnlyWhenTheBoxIsChecked) {
    EXPECT_EQ(EnglishMiddleWords("Sensei Storm Iron Fist Fire Ice Fire Flying Kick"),
              (std::vector<std::u32string>{U"Fire", U"Ice", U"Fire"}));
    // At length 9 with doubles allowed, an attack repeats one of its middle
    // words about one time in eight (the count is 0 to 7, each equally
    // likely; seven words repeat with odds near 0.44): 300 attacks without a
    // repeat would come at odds below 10^-15.
    Paste("9");
    int unchecked = 0;
    for (int i = 0; i < 300; ++i) {
        QTest::mouseClick(picGenerate, Qt::LeftButton);
        unchecked += RepeatsAMiddleWord(Attack()) ? 1 : 0;
    }
    EXPECT_EQ(unchecked, 0);
    QTest::mouseClick(chkDouble, Qt::LeftButton);
    ASSERT_TRUE(chkDouble->isChecked());
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        QTest::mouseClick(picGenerate, Qt::LeftButton);
        checked += RepeatsAMiddleWord(Attack()) ? 1 : 0;
    }
    EXPECT_GT(checked, 0);
}

// What a dead key, a compose sequence or an input method delivers.
void Commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

TEST_F(MainWindow, ComposedCharactersMeetTheSameKeyFiltersAsTypedOnes) {
    const QString attack = Attack();
    txtAttack->setFocus();
    for (const QString& composed : {QStringLiteral("ô"), QStringLiteral("é"), QStringLiteral("5"),
                                    QStringLiteral("^^"), QStringLiteral("日本")}) {
        Commit(txtAttack, composed);
    }
    EXPECT_EQ(Attack(), attack);

    txtMax->setFocus();
    QTest::mouseClick(txtMax, Qt::LeftButton);
    for (const QString& composed :
         {QStringLiteral("â"), QStringLiteral("é"), QStringLiteral("⁵"), QStringLiteral("^")}) {
        Commit(txtMax, composed);
    }
    EXPECT_EQ(txtMax->text(), QStringLiteral("9"));
    Commit(txtMax, QStringLiteral("5"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("5")) << "a digit replaces the selected digit";
    // Several characters at once count one by one: after the 6 the box holds
    // one digit with nothing selected, and takes no more.
    txtMax->clear();
    Commit(txtMax, QStringLiteral("67"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("6"));
}

// What an input method sends while it composes: the text so far, underlined.
void Compose(QWidget* box, const QString& preedit) {
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    const QList<QInputMethodEvent::Attribute> attributes = {
        {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underlined},
        {QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, QVariant()}};
    QInputMethodEvent event(preedit, attributes);
    QApplication::sendEvent(box, &event);
}

TEST_F(MainWindow, WhatAnInputMethodComposesChangesNoBoxBeyondWhatItCommits) {
    // A Hangul input method: "r" starts composing 가, which it commits with
    // a space; neither box takes such a character.
    QTest::mouseClick(txtMax, Qt::LeftButton);
    ASSERT_EQ(txtMax->selectedText(), QStringLiteral("9"));
    Compose(txtMax, QStringLiteral("ㄱ"));
    Compose(txtMax, QStringLiteral("가"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("9")) << "while composing";
    EXPECT_EQ(txtMax->selectedText(), QStringLiteral("9")) << "the digit stays selected";
    Commit(txtMax, QStringLiteral("가 "));
    EXPECT_EQ(txtMax->text(), QStringLiteral("9"));
    // Composing, then cancelling, leaves the digit; a composed digit counts
    // once committed, in place of the selected one.
    Compose(txtMax, QStringLiteral("5"));
    Compose(txtMax, QString());
    EXPECT_EQ(txtMax->text(), QStringLiteral("9"));
    Compose(txtMax, QStringLiteral("5"));
    Commit(txtMax, QStringLiteral("5"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("5"));
    // A commit that would replace text around the caret replaces nothing.
    QInputMethodEvent replacing;
    replacing.setCommitString(QStringLiteral("x"), -1, 1);
    QApplication::sendEvent(txtMax, &replacing);
    EXPECT_EQ(txtMax->text(), QStringLiteral("5"));
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    EXPECT_EQ(txtMax->text(), QStringLiteral("5")) << "the attack used the length given";

    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    ASSERT_TRUE(WholeAttackSelected());
    const QString attack = Attack();
    Compose(txtAttack, QStringLiteral("가"));
    EXPECT_EQ(Attack(), attack) << "while composing";
    EXPECT_TRUE(WholeAttackSelected());
    Commit(txtAttack, QStringLiteral("가 "));
    EXPECT_EQ(Attack(), attack);

    // A hundred thousand characters composed or committed at once change
    // nothing either, and take no longer than a paste (without a limit, the
    // attack box laid out a 100 000-character preedit for over a minute).
    Compose(txtAttack, QString(100'000, QChar(0xAC00)));
    Commit(txtAttack, QString(100'001, QChar('x')));
    EXPECT_EQ(Attack(), attack);
    txtMax->clear();
    Compose(txtMax, QString(100'000, QChar('7')));
    EXPECT_EQ(txtMax->text(), QString());
    Commit(txtMax, QString(100'001, QChar('7')));
    EXPECT_EQ(txtMax->text(), QStringLiteral("7")) << "one digit, then no more";
}

TEST_F(MainWindow, SwitchingLanguageRelabelsRefillsAndGenerates) {
    txtAttack->setAttack(NoAttack);
    QTest::mouseClick(optDe, Qt::LeftButton);
    EXPECT_TRUE(optDe->isChecked());
    EXPECT_FALSE(optEng->isChecked());
    EXPECT_EQ(lblGenerate->text(), QStringLiteral("Generieren"));
    EXPECT_EQ(chkDouble->text(), QStringLiteral("doppelte Wörter erlauben"));
    EXPECT_EQ(lblMax->text(), QStringLiteral("maximale Länge (3-9)"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vostrimel " VOSTRIMEL_VERSION));
    EXPECT_NE(Attack().toStdString(), NoAttack.toStdString());
    int hyphenated = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::German)) << Attack().toStdString();
        hyphenated += Attack().contains(QChar('-')) ? 1 : 0;
        QTest::mouseClick(picGenerate, Qt::LeftButton);
    }
    EXPECT_GT(hyphenated, 10) << "German words fuse into hyphen chains";

    txtAttack->setAttack(NoAttack);
    QTest::mouseClick(optEng, Qt::LeftButton);
    EXPECT_EQ(lblGenerate->text(), QStringLiteral("Generate"));
    EXPECT_EQ(chkDouble->text(), QStringLiteral("allow double words"));
    EXPECT_EQ(lblMax->text(), QStringLiteral("maximum lenght (3-9)"));
    EXPECT_NE(Attack().toStdString(), NoAttack.toStdString());
    EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::English)) << Attack().toStdString();

    // Changing the settings generates nothing by itself.
    const QString attack = Attack();
    QTest::mouseClick(chkDouble, Qt::LeftButton);
    Paste("4");
    EXPECT_TRUE(chkDouble->isChecked());
    EXPECT_EQ(Attack(), attack);
}

TEST(WindowStyle, QtsStyleOptionAndItsVariableWinOverThePlatformsDefault) {
#ifdef Q_OS_WIN
    const QString platformDefault = QStringLiteral("windowsvista");
#else
    const QString platformDefault = QStringLiteral("Fusion");
#endif
    struct Case {
        QStringList arguments;
        QString styleOverride;
        QString expected;
    };
    const QString program = QStringLiteral("vostrimel");
    const std::vector<Case> cases = {
        {{program}, {}, platformDefault},
        {{program, "-style", "windows"}, {}, "windows"},
        {{program, "--style", "windows"}, {}, "windows"},
        {{program, "-style=windows"}, {}, "windows"},
        {{program, "--style=windows"}, {}, "windows"},
        {{program}, "windows", "windows"},
        {{program, "-style", "Fusion"}, "windows", "Fusion"},
        {{program, "-platform", "offscreen", "-style", "windows", "-reverse"}, {}, "windows"},
        {{program, "-stylesheet", "look.qss"}, {}, platformDefault},
        {{program, "-style"}, {}, platformDefault}, // a name is missing: Qt ignores it too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vostrimel::BaseStyleName(c.arguments, c.styleOverride).toStdString(),
                  c.expected.toStdString())
            << c.arguments.join(' ').toStdString() << " / " << c.styleOverride.toStdString();
    }
    vostrimel::WindowStyle named(QStringLiteral("windows"));
    EXPECT_EQ(named.baseStyle()->name().toStdString(), "windows");
    vostrimel::WindowStyle unknown(QStringLiteral("no such style"));
    EXPECT_EQ(unknown.baseStyle()->name().toStdString(), "fusion");
}

// A desktop that the test makes hostile: the application's palette and
// layout direction are put back however the test ends.
class HostileDesktop : public ::testing::Test {
protected:
    void TearDown() override {
        QApplication::setLayoutDirection(direction);
        QApplication::setPalette(palette);
    }

    const QPalette palette = QApplication::palette();
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
};

TEST_F(HostileDesktop, ADarkRightToLeftDesktopLeavesTheIndicatorsWhiteAndOnTheLeft) {
    QPalette dark = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(32, 32, 36));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    QApplication::setPalette(dark);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    {
        frmMain window(TestFonts());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const char* name : {"optEng", "optDe", "chkDouble"}) {
            auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const QRect indicator = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                button);
            EXPECT_LT(indicator.center().x(), button->width() / 4) << name << " on the left";
            const QImage shown = button->grab().toImage();
            const int centre = QColor(shown.pixel(indicator.center())).lightness();
            if (button->isChecked()) {
                EXPECT_LT(centre, 100) << name << ": a dark mark";
            } else {
                EXPECT_GT(centre, 200) << name << ": a white face";
            }
        }
    }
}

// The sizes a window is given, to see that the compositor has answered.
class ResizeRecorder : public QObject {
public:
    explicit ResizeRecorder(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    void Forget() { sizes.clear(); }
    /// Whether the window was given a size other than `size` since Forget().
    bool TookAnotherSizeThan(QSize size) const {
        return std::any_of(sizes.begin(), sizes.end(),
                           [size](QSize given) { return given != size; });
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        }
        return false;
    }

private:
    std::vector<QSize> sizes;
};

// Run by the Wayland test under a headless compositor; skipped elsewhere.
// Each step waits for the compositor's answer (the state's size given), and
// then for the window to be back at its size.
TEST(WaylandDesktop, MaximiseAndFullScreenRequestsLeaveTheWindowRunningAtItsSize) {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        GTEST_SKIP() << "needs a Wayland compositor";
    }
    constexpr int Timeout = 20000; // ms; a busy machine answers late
    const QSize fixedSize(309, 124);
    frmMain window(TestFonts());
    window.installEventFilter(new WaylandFixedSize(&window));
    auto* recorder = new ResizeRecorder(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto answered = [&] { return recorder->TookAnotherSizeThan(fixedSize); };
    const auto atItsSize = [&] { return window.size() == fixedSize; };
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        recorder->Forget();
        window.setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor(answered, Timeout))
            << "the compositor gave state " << state << " no size";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.windowState() == Qt::WindowNoState && atItsSize(); }, Timeout))
            << "after asking for state " << state << ": " << window.width() << " x "
            << window.height() << ", state " << window.windowState();
        EXPECT_EQ(window.minimumSize(), fixedSize);
        EXPECT_TRUE(window.isVisible());
    }
    window.showNormal();
    EXPECT_TRUE(QTest::qWaitFor(atItsSize, Timeout));
    recorder->Forget();
    window.resize(500, 300);
    EXPECT_TRUE(QTest::qWaitFor(answered, Timeout)) << "the resize never reached the window";
    EXPECT_TRUE(QTest::qWaitFor(atItsSize, Timeout))
        << "a resize is taken back: " << window.width() << " x " << window.height();
}

// The objects of the text updates a screen reader hears of (the events
// themselves are gone once delivered).
std::vector<QObject*>* recordedEvents = nullptr;

void RecordAccessibilityEvent(QAccessibleEvent* event) {
    if (recordedEvents != nullptr && event->type() == QAccessible::TextUpdated) {
        recordedEvents->push_back(event->object());
    }
}

TEST_F(MainWindow, ScreenReadersGetNamesAButtonAndEachNewAttack) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->parentWidget() != window.get()) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << control->objectName().toStdString();
    }
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(picGenerate);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Button);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Generate"));
    QTest::mouseClick(optDe, Qt::LeftButton);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Generieren"));

    // As if a screen reader were listening; Qt has no public switch for it.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    std::vector<QObject*> events;
    recordedEvents = &events;
    platform->setActive(true);
    QAccessible::installUpdateHandler(&RecordAccessibilityEvent);
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
    recordedEvents = nullptr;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), txtAttack);
}

TEST_F(WindowText, ScreenReadersReadTheAttackAsShownAndWriteNoMoreThanAPaste) {
    auto* box = qobject_cast<AttackBox*>(txtAttack);
    ASSERT_NE(box, nullptr);
    const QString shown = QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami");
    box->setAttack(shown);
    QApplication::processEvents();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(txtAttack);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), shown);
    EXPECT_EQ(text->characterCount(), shown.size());
    EXPECT_EQ(text->text(0, text->characterCount()), shown);

    // Every offset is that of the character the eye sees there.
    const int bananen = static_cast<int>(shown.indexOf(QStringLiteral("Bananen")));
    const int tsunami = static_cast<int>(shown.indexOf(QStringLiteral("Tsunami")));
    EXPECT_EQ(text->text(bananen, tsunami), QStringLiteral("Bananen-Drachen- "));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(bananen, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Schild-Bananen-Drachen-"))
        << "the lines still break at spaces only";
    EXPECT_EQ(start, shown.indexOf(QStringLiteral("Schild")));
    EXPECT_EQ(end, tsunami - 1) << "a line ends before its last space";
    EXPECT_EQ(text->textAfterOffset(bananen, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Tsunami"));
    EXPECT_EQ(start, tsunami);
    text->setCursorPosition(tsunami);
    EXPECT_EQ(text->cursorPosition(), tsunami);
    EXPECT_EQ(txtAttack->document()->characterAt(txtAttack->textCursor().position()), QChar('T'));
    const QRect b = text->characterRect(bananen);
    EXPECT_EQ(text->offsetAtPoint(b.center()), bananen);
    EXPECT_LT(text->characterRect(bananen - 1).left(), b.left());
    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, shown.size()) << "the click selects the whole attack";

    // What a screen reader writes is cut as a paste is.
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, text->characterCount(), QString(200'000, QChar('x')));
    EXPECT_EQ(txtAttack->toPlainText().size(), 32767);
    editable->insertText(5, QStringLiteral("more"));
    EXPECT_EQ(txtAttack->toPlainText().size(), 32767);
    accessible->setText(QAccessible::Value, QString(200'000, QChar('y')));
    EXPECT_EQ(txtAttack->toPlainText(), QString(32767, QChar('y')));
    editable->deleteText(0, 32767);
    editable->insertText(0, QStringLiteral("Kaito"));
    EXPECT_EQ(Attack(), QStringLiteral("Kaito"));
}

// What a screen reader's text calls get from a box: a piece of its text, or
// none (-1, -1), never a piece beyond its ends.
struct Piece {
    QString text;
    int start = -1;
    int end = -1;
};

enum class Direction { At, Before, After };

Piece Ask(QAccessibleTextInterface* text, Direction direction, int offset,
          QAccessible::TextBoundaryType boundary) {
    Piece piece;
    switch (direction) {
    case Direction::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Direction::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Direction::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

constexpr QAccessible::TextBoundaryType Boundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Every call, at every offset that matters and some that overflow, answers
// with a piece inside the text, or none.
void ExpectEveryCallAnswers(QAccessibleTextInterface* text, const std::string& box) {
    const int count = text->characterCount();
    const int limit = std::numeric_limits<int>::max();
    std::vector<int> offsets = {-2, -1, limit, std::numeric_limits<int>::min(), count + 1};
    for (int offset = 0; offset <= count; ++offset) {
        offsets.push_back(offset);
    }
    for (const QAccessible::TextBoundaryType boundary : Boundaries) {
        for (const Direction direction : {Direction::At, Direction::Before, Direction::After}) {
            for (const int offset : offsets) {
                const Piece piece = Ask(text, direction, offset, boundary);
                const std::string where = box + ": offset " + std::to_string(offset) +
                                          ", boundary " + std::to_string(boundary) +
                                          ", direction " + std::to_string(int(direction));
                if (piece.start == -1) {
                    EXPECT_EQ(piece.end, -1) << where;
                    EXPECT_TRUE(piece.text.isEmpty()) << where;
                    continue;
                }
                EXPECT_LE(0, piece.start) << where;
                EXPECT_LE(piece.start, piece.end) << where;
                EXPECT_LE(piece.end, count) << where;
                EXPECT_EQ(piece.text, text->text(piece.start, piece.end)) << where;
            }
        }
    }
    for (const int offset : {-1, count, count + 1, limit, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(text->characterRect(offset), QRect()) << box << ": offset " << offset;
    }
    EXPECT_EQ(text->text(count, limit), QString()) << box;
    EXPECT_EQ(text->text(limit - 1, limit), QString()) << box;
}

// The pieces a screen reader meets when it steps through the text, from the
// start with "after" until there is none, and from the end with "before".
std::vector<QString> StepThrough(QAccessibleTextInterface* text, Direction direction,
                                 QAccessible::TextBoundaryType boundary) {
    std::vector<QString> pieces;
    int offset = direction == Direction::After ? 0 : text->characterCount();
    if (const Piece first = Ask(text, Direction::At, offset, boundary); first.start != -1) {
        pieces.push_back(first.text);
        offset = first.start;
    }
    for (int steps = 0; steps < 100; ++steps) {
        const Piece piece = Ask(text, direction, offset, boundary);
        if (piece.start == -1) {
            return pieces;
        }
        pieces.push_back(piece.text);
        offset = piece.start;
    }
    ADD_FAILURE() << "no end after 100 steps";
    return pieces;
}

TEST_F(MainWindow, ScreenReadersGetEveryPieceOfTheMaximumLengthBoxAtOnce) {
    // Qt's own interface for a line edit never answers the word at the caret
    // after the digit typed (offset 1).
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(txtMax);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("9"));
    ASSERT_EQ(text->characterCount(), 1);
    for (const auto boundary : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        for (const int offset : {1, -1}) {
            const Piece piece = Ask(text, Direction::At, offset, boundary);
            EXPECT_EQ(piece.text, QStringLiteral("9")) << offset << " " << boundary;
            EXPECT_EQ(piece.start, 0);
            EXPECT_EQ(piece.end, 1);
        }
        EXPECT_EQ(Ask(text, Direction::Before, 0, boundary).start, -1);
        EXPECT_EQ(Ask(text, Direction::After, 0, boundary).start, -1);
    }
    ExpectEveryCallAnswers(text, "txtMax");
    for (const QString& shown : {QString(), QStringLiteral("55 12"), QString(1000, QChar('7'))}) {
        txtMax->setText(shown);
        ExpectEveryCallAnswers(text, "txtMax holding " + shown.left(10).toStdString());
    }
    txtMax->setText(QStringLiteral("55 12"));
    EXPECT_EQ(StepThrough(text, Direction::After, QAccessible::WordBoundary),
              (std::vector<QString>{"55", "12"}));
    EXPECT_EQ(StepThrough(text, Direction::Before, QAccessible::WordBoundary),
              (std::vector<QString>{"12", "55"}));

    // The caret, the selection and the rectangles of the characters.
    text->setSelection(0, 3, 5);
    EXPECT_EQ(txtMax->selectedText(), QStringLiteral("12"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
    text->setSelection(0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_EQ(txtMax->selectedText(), txtMax->text());
    text->setCursorPosition(1);
    EXPECT_EQ(text->cursorPosition(), 1);
    const QRect box(txtMax->mapToGlobal(QPoint()), txtMax->size());
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_TRUE(box.contains(first.center())) << "within the box";
    EXPECT_EQ(second.left(), first.right() + 1) << "side by side";
    EXPECT_EQ(text->offsetAtPoint(first.center()), 0);

    // What a screen reader writes is cut as a paste is.
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, text->characterCount(), QString(200'000, QChar('4')));
    EXPECT_EQ(txtMax->text(), QString(1000, QChar('4')));
    accessible->setText(QAccessible::Value, QStringLiteral("6"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("6"));
    editable->insertText(std::numeric_limits<int>::max(), QStringLiteral("7"));
    EXPECT_EQ(txtMax->text(), QStringLiteral("67"));
    editable->deleteText(std::numeric_limits<int>::min(), 1);
    EXPECT_EQ(txtMax->text(), QStringLiteral("7"));
}

TEST_F(WindowText, ScreenReadersGetNothingBeyondTheAttacksEnds) {
    auto* box = qobject_cast<AttackBox*>(txtAttack);
    ASSERT_NE(box, nullptr);
    const QString shown = QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami");
    box->setAttack(shown);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(txtAttack);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), shown.size());
    ExpectEveryCallAnswers(text, "txtAttack");

    // Before the first piece and after the last there is none, so that
    // stepping through the text ends.
    for (const QAccessible::TextBoundaryType boundary : Boundaries) {
        EXPECT_EQ(Ask(text, Direction::Before, 0, boundary).start, -1) << boundary;
        const int lastPiece = boundary == QAccessible::CharBoundary
                                  ? text->characterCount() - 1
                                  : static_cast<int>(shown.indexOf(QStringLiteral("Tsunami")));
        for (int offset = lastPiece; offset <= shown.size(); ++offset) {
            EXPECT_EQ(Ask(text, Direction::After, offset, boundary).start, -1)
                << "offset " << offset << ", boundary " << boundary;
        }
    }
    EXPECT_EQ(Ask(text, Direction::After, 0, QAccessible::SentenceBoundary).start, -1);
    EXPECT_EQ(Ask(text, Direction::After, 0, QAccessible::ParagraphBoundary).start, -1);
    const std::vector<QString> lines =
        StepThrough(text, Direction::After, QAccessible::LineBoundary);
    EXPECT_EQ(lines.back(), QStringLiteral("Tsunami"));
    const std::vector<QString> words =
        StepThrough(text, Direction::After, QAccessible::CharBoundary);
    EXPECT_EQ(words.size(), shown.size()) << "each character once";
    std::vector<QString> backwards =
        StepThrough(text, Direction::Before, QAccessible::CharBoundary);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, words);

    // The rectangles of all characters lie in the box, and none is given for
    // a character that does not exist.
    const QRect inside(txtAttack->mapToGlobal(QPoint()), txtAttack->size());
    QRect all;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        all |= text->characterRect(offset);
    }
    EXPECT_TRUE(inside.contains(all))
        << "all characters inside the box: " << all.x() << "," << all.y() << " " << all.width()
        << "x" << all.height() << " in " << inside.x() << "," << inside.y() << " " << inside.width()
        << "x" << inside.height();

    // Setting the whole text, as AT-SPI's SetTextContents does, replaces all
    // of it, word joiners at its start too.
    txtAttack->setPlainText(QString(3, AttackBox::WordJoiner) + QStringLiteral("Kaito"));
    ASSERT_EQ(text->characterCount(), 5);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->replaceText(0, text->characterCount(), QString(200'000, QChar('y')));
    EXPECT_EQ(txtAttack->toPlainText(), QString(32767, QChar('y')));
    txtAttack->setPlainText(QString(2, AttackBox::WordJoiner) + QStringLiteral("Kaito"));
    accessible->setText(QAccessible::Value, QStringLiteral("Zeus"));
    EXPECT_EQ(txtAttack->toPlainText(), QStringLiteral("Zeus"));
}

// Clipboard data that counts how often it is asked for its formats or text.
class CountingMimeData : public QMimeData {
public:
    explicit CountingMimeData(int* asked) : asked(asked) { setText(QStringLiteral("7")); }
    bool hasFormat(const QString& format) const override {
        ++*asked;
        return QMimeData::hasFormat(format);
    }
    QStringList formats() const override {
        ++*asked;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++*asked;
        return QMimeData::retrieveData(format, type);
    }

private:
    int* asked;
};

TEST_F(MainWindow, ContextMenusOpenWithoutAskingTheClipboard) {
    // On X11 each question to a clipboard owner that never answers holds the
    // window for Qt's timeout; opening a menu asks none, and offers Paste.
    int asked = 0;
    QApplication::clipboard()->setMimeData(new CountingMimeData(&asked));
    for (QWidget* box : {txtAttack->viewport(), static_cast<QWidget*>(txtMax)}) {
        asked = 0;
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << box->objectName().toStdString();
        EXPECT_EQ(asked, 0) << "the menu of " << (box == txtMax ? "txtMax" : "txtAttack");
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        EXPECT_TRUE(paste->isEnabled());
        menu->close();
    }
    // Pasting asks, of course, and pastes.
    txtMax->setFocus();
    txtMax->clear();
    QTest::keyClick(txtMax, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtMax->text(), QStringLiteral("7"));
    EXPECT_GT(asked, 0);
}

TEST_F(MainWindow, OptionButtonsTakeTheArrowKeysAsOnWindows) {
    // All four arrows, round the group both ways; each selects the button it
    // reaches, which switches the language and generates as a click does.
    struct Step {
        Qt::Key key;
        QRadioButton* selected;
    };
    optEng->setFocus();
    for (const Step& step : std::vector<Step>{{Qt::Key_Down, optDe},
                                              {Qt::Key_Down, optEng},
                                              {Qt::Key_Right, optDe},
                                              {Qt::Key_Right, optEng},
                                              {Qt::Key_Up, optDe},
                                              {Qt::Key_Up, optEng},
                                              {Qt::Key_Left, optDe},
                                              {Qt::Key_Left, optEng}}) {
        txtAttack->setAttack(NoAttack);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        const std::string where = QKeySequence(step.key).toString().toStdString() + " to " +
                                  step.selected->objectName().toStdString();
        EXPECT_TRUE(step.selected->isChecked()) << where;
        EXPECT_TRUE(step.selected->hasFocus()) << where;
        const bool german = step.selected == optDe;
        EXPECT_TRUE(IsAttackIn(Attack(), german ? WordLanguage::German : WordLanguage::English))
            << where << ": " << Attack().toStdString();
        EXPECT_EQ(lblGenerate->text().toStdString(), german ? "Generieren" : "Generate") << where;
        EXPECT_NE(Attack().toStdString(), NoAttack.toStdString()) << where;
    }
}

// The entries of a box's context menu, by their object names, with the keys
// they name (the text after a tab).
std::map<QString, QString> MenuKeys(QWidget* box) {
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    std::map<QString, QString> keys;
    if (menu == nullptr) {
        return keys;
    }
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            keys[action->objectName()] = action->text().section(QLatin1Char('\t'), 1);
        }
    }
    menu->close();
    return keys;
}

TEST_F(MainWindow, ContextMenusNameOnlyKeysThatTheBoxesTake) {
    // The boxes discard every key that types a control character (Ctrl+A,
    // Ctrl+Z, Ctrl+V, ...); in the attack box only the copy key gets through.
    const std::map<QString, QString> attackMenu = MenuKeys(txtAttack->viewport());
    ASSERT_EQ(attackMenu.count(QStringLiteral("select-all")), 1U);
    for (const auto& [name, key] : attackMenu) {
        const QString expected =
            name == QLatin1String("edit-copy")
                ? QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)
                : QString();
        EXPECT_EQ(key, expected) << "txtAttack's " << name.toStdString();
    }
    const std::map<QString, QString> maxMenu = MenuKeys(txtMax);
    ASSERT_EQ(maxMenu.count(QStringLiteral("edit-select-all")), 1U);
    for (const auto& [name, key] : maxMenu) {
        EXPECT_EQ(key, QString()) << "txtMax's " << name.toStdString();
    }
    // As the menus say: Ctrl+A selects nothing in the attack box.
    txtAttack->setFocus();
    txtAttack->moveCursor(QTextCursor::End);
    QTest::keyClick(txtAttack, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(txtAttack->textCursor().hasSelection());
}

// Run in a German session only (its own CTest entry gives --language): Qt's
// own texts, the context menus' among them, are German.
class GermanSession : public MainWindow {};

TEST_F(GermanSession, ContextMenusSpeakTheSystemLanguage) {
    ASSERT_TRUE(InstallQtTranslation()) << "no Qt translation for " << qgetenv("LANGUAGE").data();
    const std::map<QString, QString> attackMenu = MenuKeys(txtAttack->viewport());
    EXPECT_EQ(attackMenu.at(QStringLiteral("edit-copy")), QStringLiteral("Strg+C"));
    std::map<QString, QString> captions;
    for (QWidget* box : {txtAttack->viewport(), static_cast<QWidget*>(txtMax)}) {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) {
            captions[action->objectName()] = action->text().section(QLatin1Char('\t'), 0, 0);
        }
        menu->close();
    }
    EXPECT_EQ(captions.at(QStringLiteral("edit-copy")), QStringLiteral("&Kopieren"));
    EXPECT_EQ(captions.at(QStringLiteral("edit-paste")), QStringLiteral("Einf&ügen"));
    EXPECT_EQ(captions.at(QStringLiteral("select-all")), QStringLiteral("Alles auswählen"));
    EXPECT_EQ(captions.at(QStringLiteral("edit-select-all")), QStringLiteral("Alles auswählen"));
}

} // namespace
} // namespace vostrimel

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CMake does at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // --other-fonts=CONF: a machine whose fonts are those of the fontconfig
    // configuration CONF, without the program's Tahoma file.
    // --fontconfig=CONF: the machine's fonts as the configuration CONF sets
    // them up (hinted differently, say).
    // --language=LIST: a session whose languages are LIST, as LANGUAGE gives them.
    const std::string_view otherFontsOption = "--other-fonts=";
    const std::string_view fontconfigOption = "--fontconfig=";
    const std::string_view languageOption = "--language=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(fontconfigOption)) {
            qputenv("FONTCONFIG_FILE", QByteArray(argv[i] + fontconfigOption.size()));
        }
        if (argument.starts_with(languageOption)) {
            qputenv("LANGUAGE", QByteArray(argv[i] + languageOption.size()));
        }
        if (argument.starts_with(otherFontsOption)) {
            qputenv("FONTCONFIG_FILE", QByteArray(argv[i] + otherFontsOption.size()));
            vostrimel::otherFonts = true;
            vostrimel::tahomaFile.clear();
        }
    }
    QApplication application(argc, argv);
    QApplication::setStyle(new vostrimel::WindowStyle(QStringLiteral("Fusion")));
    return RUN_ALL_TESTS();
}
