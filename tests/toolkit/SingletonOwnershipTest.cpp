/*
 * Checks that the objects QML reaches as Platform, Navigation and Dialogs are the same
 * process-wide instances that C++ gets, and that they outlive the engines.
 */
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/QuickDialogService.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The process-wide objects QML sees as singletons outlive every engine that used them.
TEST(SingletonOwnership, SharedInstancesOutliveTheEnginesThatUsedThem)
{
    // Two passes: the second engine must still get the live instances after the first engine has
    // been destroyed.
    for (int pass = 0; pass < 2; ++pass) {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport FieldClient.Toolkit\n"
                          "QtObject { property var platform: Platform; property var navigation: Navigation;"
                          " property var dialogs: Dialogs }",
                          QUrl());
        // Declared after the engine, so it is destroyed before the engine at the end of each pass.
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        // Pointer equality shows that QML got the C++ instance itself, not a new object.
        EXPECT_EQ(object->property("platform").value<QObject*>(), PlatformInfo::Instance());
        EXPECT_EQ(object->property("navigation").value<QObject*>(), Navigation::Current());
        EXPECT_EQ(object->property("dialogs").value<QObject*>(), QuickDialogService::Instance());
    }
    // A deleted instance would be read after its free here (the sanitizer reports it).
    EXPECT_FALSE(PlatformInfo::Instance()->PlatformName().isEmpty());
    // The class name is read through the object, so a freed instance would be touched here.
    EXPECT_STREQ(Navigation::Current()->metaObject()->className(), "Navigation");
    EXPECT_STREQ(QuickDialogService::Instance()->metaObject()->className(), "QuickDialogService");
}

} // namespace
