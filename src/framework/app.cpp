// An off-screen GUI application for code that measures text without the program.

#include "app.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace fw {

bool ensureGuiApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(existing) != nullptr;
    // The platform is named on the argument list, not in the environment, so
    // programs this process starts see the environment as it was.
    static int argc = 3;
    static char arg0[] = "vrx", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    // Kept for the rest of the run: Qt's fonts and pictures may be used until exit.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

}  // namespace fw
