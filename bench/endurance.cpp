// Endurance: a million compositions across both languages and every setting,
// then a hundred thousand clicks on the picture of the real window on the
// offscreen platform, with resident memory read before and after each.
// Usage: endurance [COMPOSITIONS] [CLICKS]
#include "window/frm_main.hpp"
#include "window/window_fonts.hpp"
#include "window/window_style.hpp"

#include <vostrimel/attack_composer.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    const long compositions = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const long clicks = argc > 2 ? std::atol(argv[2]) : 100'000;
    using vostrimel::WordLanguage;

    vostrimel::WordTables english;
    vostrimel::WordTables german;
    vostrimel::FillWordLists(english, WordLanguage::English);
    vostrimel::FillWordLists(german, WordLanguage::German);
    // A first round of every setting brings the allocator to its working size.
    std::size_t characters = 0;
    const auto composeRound = [&](long count) {
        for (long i = 0; i < count; ++i) {
            const auto& tables = (i & 1) ? german : english;
            const auto maxLength = static_cast<std::int16_t>(3 + (i >> 1) % 7);
            const bool allowDoubles = ((i >> 1) / 7) % 2 == 1;
            characters += vostrimel::ComposeAttack(tables, maxLength, allowDoubles).size();
        }
    };
    composeRound(28);
    const long composeBefore = ResidentKib();
    auto start = std::chrono::steady_clock::now();
    composeRound(compositions);
    const long composeAfter = ResidentKib();
    std::printf("compositions: %ld in %.2f s, %.1f characters on average\n", compositions,
                SecondsSince(start), static_cast<double>(characters) / (compositions + 28));
    std::printf("  resident memory: %ld KiB before, %ld KiB after, growth %ld KiB\n", composeBefore,
                composeAfter, composeAfter - composeBefore);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(new vostrimel::WindowStyle(QStringLiteral("Fusion")));
    vostrimel::frmMain window(vostrimel::Fonts(QStringLiteral(VOSTRIMEL_TAHOMA_PATH)));
    auto* picture = window.findChild<QAbstractButton*>(QStringLiteral("picGenerate"));
    if (picture == nullptr) {
        std::fprintf(stderr, "no picGenerate\n");
        return 1;
    }
    // Between two clicks of a person the event loop runs; so it does here.
    const auto click = [picture] {
        QTest::mouseClick(picture, Qt::LeftButton);
        QApplication::processEvents();
    };
    for (int i = 0; i < 1000; ++i) {
        click();
    }
    const long clickBefore = ResidentKib();
    start = std::chrono::steady_clock::now();
    for (long i = 0; i < clicks; ++i) {
        click();
    }
    const long clickAfter = ResidentKib();
    std::printf("clicks on the picture: %ld in %.2f s\n", clicks, SecondsSince(start));
    std::printf("  resident memory: %ld KiB before, %ld KiB after, growth %ld KiB\n", clickBefore,
                clickAfter, clickAfter - clickBefore);
    const bool grew = composeAfter - composeBefore >= 1024 || clickAfter - clickBefore >= 1024;
    std::printf("%s\n", grew ? "FAIL: memory grew by 1 MiB or more" : "no growth beyond 1 MiB");
    return grew ? 1 : 0;
}
