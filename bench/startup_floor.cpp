// The floor for start-up: the least a Qt Widgets program with a window like
// ours does, one fixed-size window with one label and one text box.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Start-up floor"));
    window.setFixedSize(309, 124);
    auto* label = new QLabel(QStringLiteral("Generate"), &window);
    label->move(8, 8);
    auto* box = new QLineEdit(QStringLiteral("9"), &window);
    box->setGeometry(8, 40, 100, 21);
    window.show();
    return QApplication::exec();
}
