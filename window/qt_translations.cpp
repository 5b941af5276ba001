#include "window/qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vostrimel {

bool InstallQtTranslation() {
    // On Windows beside the program, where its qt.conf points Qt.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translation = new QTranslator(QCoreApplication::instance());
    // The languages of the system in the user's order, each with and
    // without its country: qtbase_de_AT, qtbase_de, ...
    if (!translation->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           folder)) {
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}

} // namespace vostrimel
