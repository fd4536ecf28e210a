#include "framework/core.h"
#include "framework/hooks.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <memory>
#include <iostream>

namespace fw {

namespace {
ExceptionReporter& reporter() {
    static ExceptionReporter r;
    return r;
}
// Read at load time, so Ticks count from the start of the program.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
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

int64_t Ticks() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - programStart);
    return us.count() * 60 / 1000000;
}
double Microseconds() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - programStart);
    return static_cast<double>(ns.count()) / 1000.0;
}

void Beep() {
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}
int64_t BeepCount() { return beeps; }

bool AsyncCommandKeyDown() {
    if (hooks::modifierKeys) return hooks::modifierKeys().command;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool AsyncShiftKeyDown() {
    if (hooks::modifierKeys) return hooks::modifierKeys().shift;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}
void ResetBeepCount() { beeps = 0; }

ShellResult Shell(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                  const std::string& input, const std::vector<std::pair<std::string, std::string>>& environment) {
    if (hooks::shell) return hooks::shell(program, args, timeoutMs, input);
    ShellResult r;
    QProcess p;
    if (!environment.empty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            env.insert(QString::fromStdString(name), QString::fromStdString(value));
        p.setProcessEnvironment(env);
    }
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

void ShellThen(const std::string& program, const std::vector<std::string>& args,
               std::function<void(const ShellResult&)> ended) {
    if (hooks::shell) {
        if (ended) ended(hooks::shell(program, args, -1, {}));
        return;
    }
    // Owned by no one: it goes when the program has ended, and one still
    // running when this program quits is left running.
    auto* p = new QProcess();
    p->setStandardInputFile(QProcess::nullDevice());
    auto done = std::make_shared<std::function<void(const ShellResult&)>>(std::move(ended));
    QObject::connect(p, &QProcess::finished, p, [p, done](int code, QProcess::ExitStatus status) {
        ShellResult r;
        r.started = true;
        if (status == QProcess::NormalExit) r.exitCode = code;
        r.output = p->readAllStandardOutput().toStdString();
        r.errors = p->readAllStandardError().toStdString();
        p->deleteLater();
        if (*done) (*done)(r);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        if (*done) (*done)(ShellResult{});
    });
    QStringList a;
    for (const auto& s : args) a << QString::fromStdString(s);
    p->start(QString::fromStdString(program), a);
}

}  // namespace fw
