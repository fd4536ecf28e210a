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

namespace {
// Starts `program` with its argument list (never through a shell) and the
// environment's additions; false when it did not start.
bool startProgram(QProcess& p, const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& environment) {
    if (!environment.empty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            env.insert(QString::fromStdString(name), QString::fromStdString(value));
        p.setProcessEnvironment(env);
    }
    QStringList a;
    for (const auto& s : args) a << QString::fromStdString(s);
    p.start(QString::fromStdString(program), a);
    return p.waitForStarted(10000);
}
}  // namespace

ShellResult Shell(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                  const std::string& input, const std::vector<std::pair<std::string, std::string>>& environment) {
    if (hooks::shell) return hooks::shell(program, args, timeoutMs, input);
    ShellResult r;
    QProcess p;
    if (!startProgram(p, program, args, environment)) return r;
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

struct ShellSession::Impl {
    QProcess process;
    QByteArray pending;  // standard output read past the last answer
    bool over = false;
};

ShellSession::ShellSession() : d_(std::make_unique<Impl>()) {}

std::unique_ptr<ShellSession> ShellSession::Start(const std::string& program, const std::vector<std::string>& args,
                                                  const std::vector<std::pair<std::string, std::string>>& environment) {
    if (hooks::shell) return nullptr;
    std::unique_ptr<ShellSession> s(new ShellSession());
    if (!startProgram(s->d_->process, program, args, environment)) return nullptr;
    return s;
}

ShellSession::~ShellSession() {
    QProcess& p = d_->process;
    if (p.state() == QProcess::NotRunning) return;
    p.closeWriteChannel();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

bool ShellSession::Running() const { return !d_->over && d_->process.state() == QProcess::Running; }

bool ShellSession::Ask(const std::string& input, const std::string& until, int timeoutMs, std::string* said,
                       ShellResult* ended) {
    Send(input);
    return Await(until, timeoutMs, said, ended);
}

bool ShellSession::Send(const std::string& input) {
    QProcess& p = d_->process;
    if (!Running()) return false;
    p.write(input.data(), qint64(input.size()));
    // Through to the program now, not at the next wait: it works on the
    // request while the caller does something else (what a full pipe still
    // holds back goes at Await's waits).
    if (p.bytesToWrite() > 0) p.waitForBytesWritten(1000);
    return true;
}

bool ShellSession::Await(const std::string& until, int timeoutMs, std::string* said, ShellResult* ended) {
    QProcess& p = d_->process;
    auto fail = [&](bool timedOut) {
        d_->over = true;
        if (timedOut || p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
        if (ended) {
            ended->started = true;
            ended->timedOut = timedOut;
            ended->exitCode = !timedOut && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            ended->output = (d_->pending + p.readAllStandardOutput()).toStdString();
            ended->errors = p.readAllStandardError().toStdString();
        }
        return false;
    };
    if (!Running()) return fail(false);
    const QByteArray mark = QByteArray::fromStdString(until) + '\n';
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        d_->pending += p.readAllStandardOutput();
        // The line `until`, at the start of the output or of a line of it.
        qsizetype at = d_->pending.startsWith(mark) ? 0 : d_->pending.indexOf('\n' + mark);
        if (at >= 0) {
            if (at > 0 || !d_->pending.startsWith(mark)) at += 1;
            if (said) *said = d_->pending.left(at).toStdString();
            d_->pending.remove(0, at + mark.size());
            p.readAllStandardError();  // what it warned of on the way, not kept
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return fail(true);
        if (!p.waitForReadyRead(int(std::min<int64_t>(left.count(), 1000))) && p.state() == QProcess::NotRunning)
            return fail(false);
    }
}

}  // namespace fw
