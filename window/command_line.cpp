#include "window/command_line.hpp"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vostrimel {
namespace {

// The options that QGuiApplication and QApplication take for themselves.
const QStringList QtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("name"),
    QStringLiteral("title"),           QStringLiteral("visual"),
    QStringLiteral("geometry"),        QStringLiteral("style"),
    QStringLiteral("stylesheet"),      QStringLiteral("qmljsdebugger"),
};
const QStringList QtFlags = {
    QStringLiteral("reverse"), QStringLiteral("nograb"),      QStringLiteral("dograb"),
    QStringLiteral("sync"),    QStringLiteral("widgetcount"),
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    if (argc <= 1) {
        return std::nullopt; // the usual start: nothing to read
    }
    // A core application is all the parser needs, and it needs no display.
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes up fanciful names of special attacks, in a window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const QString& name : QtOptionsWithValue) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : QtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(QStringLiteral("help-all"))) {
        parser.process(QCoreApplication::arguments()); // prints Qt's options too, and exits
    }
    if (parsed && parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return EXIT_SUCCESS;
    }
    if (parsed && parser.isSet(version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return EXIT_SUCCESS;
    }
    QString error = parsed ? QString() : parser.errorText();
    if (parsed && !parser.positionalArguments().isEmpty()) {
        error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
    }
    if (!error.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\n\n%3")
                          .arg(QCoreApplication::applicationName(), error, parser.helpText()));
        return 2;
    }
    return std::nullopt;
}

namespace {

// What the platform said while the application was being made, and to whom
// it goes once a window can open.
std::vector<std::pair<QtMsgType, QString>> heldBack;
QtMessageHandler passOn = nullptr;

void HoldBackPlatformMessages(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtFatalMsg &&
        message.startsWith(QLatin1String("This application failed to start because no Qt "
                                         "platform plugin could be initialized"))) {
        std::fprintf(stderr,
                     "%s: no graphical session: neither an X11 nor a Wayland display could be "
                     "opened for the window\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category != nullptr &&
        QLatin1String(context.category).startsWith(QLatin1String("qt.qpa"))) {
        heldBack.emplace_back(type, message);
        return;
    }
    passOn(type, context, message);
}

} // namespace

NoDisplayReport::NoDisplayReport() {
    passOn = qInstallMessageHandler(&HoldBackPlatformMessages);
}

NoDisplayReport::~NoDisplayReport() {
    qInstallMessageHandler(passOn);
    const QMessageLogContext platform(nullptr, 0, nullptr, "qt.qpa");
    for (const auto& [type, message] : heldBack) {
        passOn(type, platform, message);
    }
    heldBack.clear();
}

} // namespace vostrimel
