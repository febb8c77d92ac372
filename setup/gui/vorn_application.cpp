/*
 * Sets up the Qt application object so that an exception escaping any event handler goes to a
 * replaceable reporter instead of ending the program. By default the reporter is a critical
 * message box over the active window, titled with the application name.
 */
#include "setup/gui/vorn_application.h"

#include <QMessageBox>
#include <exception>

VornApplication::VornApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The application name, not the display name: Qt appends the display name to
    // every window title.
    setApplicationName("Vorn");
    m_reportError = [](const QString& text) {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text,
                              QMessageBox::Ok);
    };
}

void VornApplication::setErrorReporter(std::function<void(const QString&)> reporter) {
    m_reportError = std::move(reporter);
}

bool VornApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        m_reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_reportError(QStringLiteral("Unknown error"));
    }
    // Reached only after a caught exception: the event counts as not handled, and the loop goes
    // on.
    return false;
}
