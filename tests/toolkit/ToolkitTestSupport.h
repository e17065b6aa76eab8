#pragma once

#include "RecordingViewModel.h"
#include "tests/QuickTestSupport.h"

#include <QQmlEngine>
#include <QUrl>

// What the toolkit's Qt Quick tests share: the test QML folder and the recording view model.
namespace toolkittest {

inline QUrl QmlFile(const QString& name)
{
    return QUrl::fromLocalFile(qEnvironmentVariable("FC_TEST_QML_DIR") + QLatin1Char('/') + name);
}

inline void RegisterTypes()
{
    static const bool once = [] {
        qmlRegisterType<RecordingViewModel>("ToolkitTest", 1, 0, "RecordingViewModel");
        return true;
    }();
    (void)once;
}

using quicktest::Await;

} // namespace toolkittest
