#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QGuiApplication;

// The small part of the device's application framework that the device head needs: an
// application object, a delegate with a launch callback, and the application loop that
// creates the delegate by its registered class name. On the desktop it runs on Qt.
namespace native {

using LaunchOptions = QVariantMap;

class Application
{
public:
    explicit Application(QGuiApplication& qt)
        : m_qt(qt)
    {
    }
    QGuiApplication& Qt() const { return m_qt; }

private:
    QGuiApplication& m_qt;
};

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    // The launch callback; false ends the application at once.
    virtual bool FinishedLaunching(Application& application, const LaunchOptions& options) = 0;
};

using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

// Makes a delegate class known under its name, as the platform's class registration does.
void RegisterDelegateClass(const QString& className, DelegateFactory factory);

// Starts the application loop: creates the application, the delegate of the given class,
// calls its launch callback and runs until the application quits. Returns the exit code.
int ApplicationMain(int argc, char** argv, const QString& principalClassName, const QString& delegateClassName);

} // namespace native
