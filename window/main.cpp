#include "window/command_line.hpp"
#include "window/frm_main.hpp"
#include "window/platform/atspi_extents.hpp"
#include "window/platform/atspi_signatures.hpp"
#include "window/platform/start_up_report.hpp"
#include "window/platform/wayland_fixed_size.hpp"
#include "window/platform/wayland_quit.hpp"
#include "window/platform/x11_no_minimise.hpp"
#include "window/qt_translations.hpp"
#include "window/window_fonts.hpp"
#include "window/window_style.hpp"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("vostrimel"));
    QApplication::setApplicationVersion(QStringLiteral(VOSTRIMEL_VERSION));
    if (const std::optional<int> status = vostrimel::AnswerHelpOrVersion(argc, argv)) {
        return *status;
    }
    // Qt takes its own options out of argv here (-style among them, which
    // names the base of the window's style); the rest are the program's.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    auto startUp = std::make_unique<vostrimel::StartUpReport>();
    QApplication application(argc, argv);
    if (const std::optional<int> status = vostrimel::RefuseOtherArguments()) {
        return *status;
    }
#ifdef Q_OS_LINUX
    vostrimel::BoundAtSpiRangeExtents();
    vostrimel::RefuseMalformedAtSpiCalls(); // after, so that it stands in front
#endif
    vostrimel::InstallQtTranslation();
    // Desktops match the window to its menu entry by this id (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(VOSTRIMEL_APP_ID));
    QApplication::setStyle(new vostrimel::WindowStyle(
        vostrimel::BaseStyleName(arguments, qEnvironmentVariable("QT_STYLE_OVERRIDE"))));
    const vostrimel::WindowFonts fonts = vostrimel::Fonts(QStringLiteral(VOSTRIMEL_TAHOMA_PATH));
#ifdef Q_OS_WIN
    // Qt takes Windows' "MS Shell Dlg", which Wine draws with a serif font;
    // the window's own Tahoma is what Windows' dialogs show.
    QApplication::setFont(fonts.Dialog());
#endif
    int status = 0;
    {
        vostrimel::frmMain window(fonts);
        if (vostrimel::X11NoMinimise::Needed()) {
            window.installEventFilter(new vostrimel::X11NoMinimise(&window));
        }
        if (vostrimel::WaylandFixedSize::Needed()) {
            window.installEventFilter(new vostrimel::WaylandFixedSize(&window));
        }
        startUp.reset(); // the window is up
        status = QApplication::exec();
    }
    vostrimel::FinishWaylandReads();
    return status;
}
