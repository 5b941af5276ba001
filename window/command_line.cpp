#include "window/command_line.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vostrimel {
namespace {

struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
};

Options Describe(QCommandLineParser& parser) {
    // Qt's own options are words after one dash (-reverse, -nograb): read
    // that way, they never pass for a cluster of short options such as -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Makes up fanciful names of special attacks, in a window."));
    return {parser.addHelpOption(), parser.addVersionOption()};
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt lists its own options only where a QApplication exists, and a
// QApplication needs a platform that starts: where the native one may find no
// display, the offscreen one, which Qt always ships there.
[[noreturn]] void ShowHelpWithQtOptions(char* programName) {
    std::vector<char*> arguments = {programName};
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.insert(arguments.end(), {platform, offscreen});
#endif
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication application(count, arguments.data());
    QCommandLineParser parser;
    Describe(parser);
    parser.process(
        QStringList{QCoreApplication::arguments().constFirst(), QStringLiteral("--help-all")});
    std::exit(EXIT_SUCCESS); // not reached: the parser has printed the help and exited
}

// An unknown option as it was typed, with its dashes: Qt names it without
// them ("Unknown option 'bogus'."), which reads as an argument.
QString AsTyped(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option == QLatin1Char('-') + name || option == QLatin1String("--") + name) {
            return option;
        }
    }
    return name;
}

} // namespace

std::optional<int> AnswerHelpOrVersion(int argc, char* argv[]) {
    if (argc <= 1) {
        return std::nullopt; // the usual start: nothing to read
    }
    // A core application is all the parser needs, and it needs no display.
    // Qt's own options are unknown to it, so the parse may fail; the options
    // that it did recognise count all the same.
    bool helpAll = false;
    {
        QCoreApplication core(argc, argv);
        QCommandLineParser parser;
        const Options options = Describe(parser);
        (void)parser.parse(QCoreApplication::arguments());
        helpAll = parser.isSet(QStringLiteral("help-all"));
        if (!helpAll && parser.isSet(options.help)) {
            Print(stdout, parser.helpText());
            return EXIT_SUCCESS;
        }
        if (!helpAll && parser.isSet(options.version)) {
            Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                        QCoreApplication::applicationVersion()));
            return EXIT_SUCCESS;
        }
    }
    if (helpAll) {
        ShowHelpWithQtOptions(argv[0]);
    }
    return std::nullopt;
}

std::optional<int> RefuseOtherArguments() {
    QCommandLineParser parser;
    Describe(parser);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    const QStringList unknown = parser.unknownOptionNames();
    QString error = parsed ? QString() : parser.errorText();
    if (!unknown.isEmpty()) {
        error = QStringLiteral("Unknown option '%1'.")
                    .arg(AsTyped(QCoreApplication::arguments(), unknown.front()));
    }
    if (parsed && !parser.positionalArguments().isEmpty()) {
        error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
    }
    if (error.isEmpty()) {
        return std::nullopt;
    }
    Print(stderr, QStringLiteral("%1: %2\n\n%3")
                      .arg(QCoreApplication::applicationName(), error, parser.helpText()));
    return 2;
}

} // namespace vostrimel
