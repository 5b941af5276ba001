#include "window/frm_main.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    vostrimel::frmMain window;
    return QApplication::exec();
}
