#include "window/frm_main.hpp"
#include "window/window_style.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vostrimel"));
    QApplication::setApplicationVersion(QStringLiteral(VOSTRIMEL_VERSION));
    // Desktops match the window to its menu entry by this id (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(VOSTRIMEL_APP_ID));
    QApplication::setStyle(new vostrimel::WindowStyle);
    vostrimel::frmMain window;
    return QApplication::exec();
}
