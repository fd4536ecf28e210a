#include "framework/core.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <iostream>

namespace fw {

namespace {
ExceptionReporter& reporter() {
    static ExceptionReporter r;
    return r;
}
QElapsedTimer& clock() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
int64_t beeps = 0;
}  // namespace

void setExceptionReporter(ExceptionReporter r) { reporter() = std::move(r); }

void reportException(const std::exception* e, const std::string& location, const std::string& routine) {
    if (reporter()) {
        reporter()(e, location, routine);
        return;
    }
    std::cerr << "Exception in " << location << "." << routine << ": " << (e ? e->what() : "unknown") << "\n";
}

int64_t Ticks() { return clock().elapsed() * 60 / 1000; }
double Microseconds() { return static_cast<double>(clock().nsecsElapsed()) / 1000.0; }

void Beep() {
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}
int64_t BeepCount() { return beeps; }

ShellResult Shell(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                  const std::string& input) {
    ShellResult r;
    QProcess p;
    QStringList a;
    for (const auto& s : args) a << QString::fromStdString(s);
    p.start(QString::fromStdString(program), a);
    if (!p.waitForStarted(10000)) return r;
    r.started = true;
    if (!input.empty()) p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        r.timedOut = true;
        p.kill();
        p.waitForFinished(2000);
    }
    r.output = p.readAllStandardOutput().toStdString();
    r.errors = p.readAllStandardError().toStdString();
    if (!r.timedOut && p.exitStatus() == QProcess::NormalExit) r.exitCode = p.exitCode();
    return r;
}

}  // namespace fw
