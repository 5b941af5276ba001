// The main window on Qt's offscreen platform, driven through real events.
#include "generator/word_tables.hpp"
#include "tests/attack_shape.hpp"
#include "window/controls.hpp"
#include "window/frm_main.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

namespace vostrimel {
namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::clipboard()->clear();
        window = std::make_unique<frmMain>();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        picGenerate = Find<QAbstractButton>("picGenerate");
        lblGenerate = Find<QLabel>("lblGenerate");
        txtAttack = Find<QTextEdit>("txtAttack");
        optEng = Find<QRadioButton>("optEng");
        optDe = Find<QRadioButton>("optDe");
        chkDouble = Find<QCheckBox>("chkDouble");
        lblMax = Find<QLabel>("lblMax");
        txtMax = Find<QLineEdit>("txtMax");
    }

    template <typename Control>
    Control* Find(const char* name) {
        auto* control = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QString Attack() const { return qobject_cast<AttackBox*>(txtAttack)->attack(); }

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

    void Paste(const QString& text) {
        txtMax->setText(text); // only pasting can put such text here
    }

    std::unique_ptr<frmMain> window;
    QAbstractButton* picGenerate = nullptr;
    QLabel* lblGenerate = nullptr;
    QTextEdit* txtAttack = nullptr;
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

TEST_F(MainWindow, OpensAsDesignedWithAFirstEnglishAttack) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vostrimel 1.12"));
    EXPECT_EQ(window->size(), QSize(309, 124));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->windowIcon().isNull());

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

TEST_F(MainWindow, ColoursAndFontsAreTheDesignedOnes) {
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
        EXPECT_DOUBLE_EQ(font.pointSizeF(), f.points);
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    }
    EXPECT_TRUE(installed.contains(QStringLiteral("Tahoma")));
    EXPECT_TRUE(QFontInfo(txtAttack->font()).fixedPitch())
        << QFontInfo(txtAttack->font()).family().toStdString();
}

TEST_F(MainWindow, EveryCaptionFitsItsControlInBothLanguages) {
    for (QRadioButton* language : {optEng, optDe}) {
        QTest::mouseClick(language, Qt::LeftButton);
        for (QLabel* label : {lblGenerate, lblMax}) {
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(needed, label->contentsRect().width())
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
            EXPECT_LE(needed, button->width() - indicator)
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

TEST_F(MainWindow, AttackBoxHoldsTwentySixCharactersALineAndFiveLines) {
    auto* box = qobject_cast<AttackBox*>(txtAttack);
    ASSERT_NE(box, nullptr);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    box->setAttack(QStringList(5, letters).join(QChar(' ')));
    QApplication::processEvents();
    const std::vector<QString> lines = ShownLines(txtAttack);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], letters + " ");
    // The fifth line's letters stand inside the box, down to their baseline.
    const QTextLayout* layout = txtAttack->document()->firstBlock().layout();
    const QTextLine fifth = layout->lineAt(4);
    const qreal baseline = layout->position().y() + fifth.y() + fifth.height() -
                           QFontMetricsF(txtAttack->font()).descent();
    EXPECT_LE(baseline, txtAttack->viewport()->height());
    // The first line keeps room for capital umlauts.
    EXPECT_GE(layout->position().y() + layout->lineAt(0).y() + layout->lineAt(0).height() -
                  QFontMetricsF(txtAttack->font()).descent() -
                  QFontMetricsF(txtAttack->font()).tightBoundingRect(QStringLiteral("Ü")).height(),
              0.0);
    EXPECT_EQ(txtAttack->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(txtAttack->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(MainWindow, AttackBoxWrapsAtSpacesOnly) {
    auto* box = qobject_cast<AttackBox*>(txtAttack);
    ASSERT_NE(box, nullptr);
    box->setAttack(QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami"));
    QApplication::processEvents();
    EXPECT_EQ(ShownLines(txtAttack),
              (std::vector<QString>{"Kaito Zeus ", "Schild-Bananen-Drachen- ", "Tsunami"}));
    // What the user copies is the attack itself.
    EXPECT_EQ(box->attack(), QStringLiteral("Kaito Zeus Schild-Bananen-Drachen- Tsunami"));
    QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    QTest::keyClick(txtAttack, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), box->attack());
    // A word longer than a line still breaks at the edge instead of vanishing.
    box->setAttack(QString(30, QChar('x')));
    QApplication::processEvents();
    EXPECT_EQ(ShownLines(txtAttack).size(), 2u);
}

TEST_F(MainWindow, PicturesAreInTheirFormatsAndTheFigureStandsOnOrange) {
    QFile gif(QStringLiteral(":/images/fighter.gif"));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray bytes = gif.readAll();
    ASSERT_GT(bytes.size(), 13 + 768);
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    const auto byteAt = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(byteAt(6) | byteAt(7) << 8, 46);
    EXPECT_EQ(byteAt(8) | byteAt(9) << 8, 87);
    EXPECT_EQ(byteAt(10) & 0x87, 0x87) << "a global table of 256 colours";
    // The graphic control extension marks colour index 0 transparent.
    const qsizetype control = bytes.indexOf("\x21\xF9\x04", 13 + 768);
    ASSERT_GT(control, 0);
    EXPECT_EQ(byteAt(control + 3) & 1, 1);
    EXPECT_EQ(byteAt(control + 6), 0);

    const QImage icon(QStringLiteral(":/images/icon-64.png"));
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_FALSE(icon.hasAlphaChannel()) << "a 24-bit icon";

    const QImage shown = picGenerate->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(255, 128, 0)) << "orange around the figure";
    const QColor middle(shown.pixel(shown.width() / 2, shown.height() / 2));
    EXPECT_NE(middle, QColor(255, 128, 0)) << "the figure itself";
}

TEST_F(MainWindow, ClickingThePictureReplacesTheAttack) {
    const QString first = Attack();
    const QString second = ClickUntilNewAttack();
    EXPECT_NE(second, first);
    EXPECT_TRUE(IsAttackIn(second, WordLanguage::English)) << second.toStdString();
    EXPECT_FALSE(second.contains(first));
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
    const std::vector<Case> cases = {
        {"", "3"},       {"12", "9"},    {"5.5", "5.5"}, {"letters", "3"},
        {"-40000", "3"}, {"  7", "  7"}, {"2.5", "3"},   {QString(100000, QChar('9')), "9"},
    };
    for (const Case& c : cases) {
        Paste(c.pasted);
        ASSERT_EQ(txtMax->text(), c.pasted) << "the box has no length limit of its own";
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

TEST_F(MainWindow, CopyKeysCopyTheSelectedAttackAndChangeNothing) {
    const QString attack = Attack();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_C, Qt::ControlModifier},
                                         std::pair{Qt::Key_Insert, Qt::ControlModifier}}) {
        QApplication::clipboard()->clear();
        QTest::mouseClick(txtAttack->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        QTest::keyClick(txtAttack, key, modifiers);
        EXPECT_EQ(QApplication::clipboard()->text(), attack);
        EXPECT_EQ(Attack(), attack);
    }
}

TEST_F(MainWindow, PastingAnEmptyClipboardChangesNothing) {
    QApplication::clipboard()->clear();
    const QString attack = Attack();
    txtAttack->setFocus();
    QTest::keyClick(txtAttack, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(txtAttack->viewport(), Qt::MiddleButton, {}, QPoint(30, 10));
    EXPECT_EQ(Attack(), attack);
    // A real paste is a key without a character: it is not discarded.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    txtAttack->moveCursor(QTextCursor::End);
    QTest::keyClick(txtAttack, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Attack(), attack + "pasted");
}

TEST_F(MainWindow, SwitchingLanguageRelabelsRefillsAndGenerates) {
    const QString english = Attack();
    QTest::mouseClick(optDe, Qt::LeftButton);
    EXPECT_TRUE(optDe->isChecked());
    EXPECT_FALSE(optEng->isChecked());
    EXPECT_EQ(lblGenerate->text(), QStringLiteral("Generieren"));
    EXPECT_EQ(chkDouble->text(), QStringLiteral("doppelte Wörter erlauben"));
    EXPECT_EQ(lblMax->text(), QStringLiteral("maximale Länge (3-9)"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vostrimel 1.12"));
    EXPECT_NE(Attack(), english);
    int hyphenated = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::German)) << Attack().toStdString();
        hyphenated += Attack().contains(QChar('-')) ? 1 : 0;
        QTest::mouseClick(picGenerate, Qt::LeftButton);
    }
    EXPECT_GT(hyphenated, 10) << "German words fuse into hyphen chains";

    QTest::mouseClick(optEng, Qt::LeftButton);
    EXPECT_EQ(lblGenerate->text(), QStringLiteral("Generate"));
    EXPECT_EQ(chkDouble->text(), QStringLiteral("allow double words"));
    EXPECT_EQ(lblMax->text(), QStringLiteral("maximum lenght (3-9)"));
    EXPECT_TRUE(IsAttackIn(Attack(), WordLanguage::English)) << Attack().toStdString();

    // Changing the settings generates nothing by itself.
    const QString attack = Attack();
    QTest::mouseClick(chkDouble, Qt::LeftButton);
    Paste("4");
    EXPECT_TRUE(chkDouble->isChecked());
    EXPECT_EQ(Attack(), attack);
}

std::vector<QAccessibleEvent*>* recordedEvents = nullptr;

void RecordAccessibilityEvent(QAccessibleEvent* event) {
    if (recordedEvents != nullptr && event->type() == QAccessible::TextUpdated) {
        recordedEvents->push_back(event);
    }
}

TEST_F(MainWindow, ScreenReadersGetNamesRolesAndEachNewAttack) {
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
    EXPECT_EQ(picture->role(), QAccessible::Button);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Generate"));
    QTest::mouseClick(optDe, Qt::LeftButton);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Generieren"));

    std::vector<QAccessibleEvent*> events;
    recordedEvents = &events;
    // As if a screen reader were listening.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    QAccessible::installUpdateHandler(&RecordAccessibilityEvent);
    QTest::mouseClick(picGenerate, Qt::LeftButton);
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
    recordedEvents = nullptr;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()->object(), txtAttack);
}

} // namespace
} // namespace vostrimel

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CMake does at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
