#include "window/platform/start_up_report.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace vostrimel {
namespace {

// A message as it came, with copies of its context: a plugin that failed to
// start is unloaded, and with it the texts its context pointed to.
struct WaitingMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;

    void PassOn(QtMessageHandler handler) const {
        const auto orNull = [](const QByteArray& text) {
            return text.isNull() ? nullptr : text.constData();
        };
        const QMessageLogContext context(orNull(file), line, orNull(function), orNull(category));
        handler(type, context, text);
    }
};

std::mutex waitingLock;
std::vector<WaitingMessage> waiting;
QtMessageHandler passOn = nullptr;

// Seen with Qt 6.4.2 (Debian 12): with no display Qt aborts the program
// (qFatal, and a core dump where they are on) after telling every plugin it
// tried. Its messages are matched in the English words of Qt 6.4; should a
// newer Qt word them otherwise, they pass on as Qt's own (the command-line
// test tells).

// The platforms that open a window on a display; without one they fail to load.
bool IsDisplayPlatform(const QString& name) {
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

// Qt's own reports of the platforms it tried, in the words Qt 6 uses.
QStringList PlatformsReported(const char* how) {
    const QRegularExpression reported(
        QStringLiteral("^Could not %1 the Qt platform plugin \"([^\"]*)\"")
            .arg(QLatin1String(how)));
    QStringList names;
    for (const WaitingMessage& message : waiting) {
        const QRegularExpressionMatch match = reported.match(message.text);
        if (match.hasMatch()) {
            names.append(match.captured(1));
        }
    }
    return names;
}

// The display that each platform tried, as its environment named it.
QString DisplaysTried(const QStringList& platforms) {
    const auto named = [](const char* variable) {
        const QByteArray value = qgetenv(variable);
        return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1String(variable))
                               : QStringLiteral("%1=%2").arg(QLatin1String(variable),
                                                             QString::fromLocal8Bit(value));
    };
    QStringList tried;
    for (const QString& platform : platforms) {
        tried.append(platform == QLatin1String("xcb")
                         ? QStringLiteral("X11: %1").arg(named("DISPLAY"))
                         : QStringLiteral("Wayland: %1").arg(named("WAYLAND_DISPLAY")));
    }
    tried.removeDuplicates();
    return tried.join(QLatin1String("; "));
}

[[noreturn]] void EndWithOneLine(const QString& line) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(line));
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void ReportFailedStart(const QMessageLogContext& context, const QString& fatal) {
    if (fatal.startsWith(QLatin1String("This application failed to start because no Qt "
                                       "platform plugin could be initialized"))) {
        const QStringList failed = PlatformsReported("load");
        if (failed.isEmpty() && !PlatformsReported("find").isEmpty()) {
            // A name that Qt does not know: its own words say so, and list
            // the platforms there are.
            for (const WaitingMessage& message : waiting) {
                message.PassOn(passOn);
            }
            passOn(QtFatalMsg, context, fatal);
            std::_Exit(EXIT_FAILURE);
        }
        if (std::all_of(failed.cbegin(), failed.cend(), IsDisplayPlatform)) {
            const QString tried = DisplaysTried(failed);
            EndWithOneLine(
                QStringLiteral("no graphical session: no display could be opened for the window") +
                (tried.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(tried)));
        }
        EndWithOneLine(QStringLiteral("the platform \"%1\" cannot start here")
                           .arg(failed.join(QLatin1String("\", \""))));
    }
    // The platform's own fatal error, while it starts or makes the window.
    const QString platform = QGuiApplication::platformName();
    const QString firstLine = fatal.section(QLatin1Char('\n'), 0, 0);
    EndWithOneLine(
        platform.isEmpty()
            ? QStringLiteral("the window system cannot start here: %1").arg(firstLine)
            : QStringLiteral("the platform \"%1\" cannot start here: %2").arg(platform, firstLine));
}

void Wait(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(waitingLock);
    if (type == QtFatalMsg) {
        ReportFailedStart(context, text);
    }
    waiting.push_back({type, QByteArray(context.category), QByteArray(context.file),
                       QByteArray(context.function), context.line, text});
}

} // namespace

StartUpReport::StartUpReport() {
    passOn = qInstallMessageHandler(&Wait);
}

StartUpReport::~StartUpReport() {
    qInstallMessageHandler(passOn);
    const std::lock_guard lock(waitingLock);
    for (const WaitingMessage& message : waiting) {
        message.PassOn(passOn);
    }
    waiting.clear();
}

} // namespace vostrimel
