/*
 * Tests the shared quicktest helpers. Scene loads QML text into a window of a given size and reads
 * rendered pixels. It sends clicks, taps and typing to objects found by objectName, and saves a
 * PNG. ExpectQmlWarning counts the QML warnings that match a pattern while it exists.
 */
#include "tests/QuickTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// The shared Quick test support itself: loading, rendering, pixels, input, and QML warnings.
namespace {

using quicktest::Scene;

TEST(QuickTestSupport, LoadsRendersClicksTypesAndProbesPixels)
{
    Scene scene(QSize(200, 120));
    ASSERT_TRUE(scene.LoadData(R"(
        import QtQuick
        import QtQuick.Controls.Basic
        Rectangle {
            color: "#2196F3"
            property int clicks: 0
            Rectangle { objectName: "red"; x: 10; y: 10; width: 40; height: 40; color: "red"
                        TapHandler { onTapped: parent.parent.clicks++ } }
            TextField { objectName: "field"; x: 60; y: 10; width: 120 }
        })"))
        << scene.Error().toStdString();
    // (100, 100) lies outside the red square, which spans 10 to 50, so it shows the root colour.
    EXPECT_EQ(scene.Pixel({100, 100}), QColor("#2196F3"));
    EXPECT_EQ(scene.Pixel({30, 30}), QColor("red"));

    // The click by name and the tap at (20, 20) both hit the red square, each adding one to
    // clicks, giving 2.
    EXPECT_TRUE(scene.Click(QStringLiteral("red")));
    scene.Tap({20, 20});
    EXPECT_EQ(scene.RootObject()->property("clicks").toInt(), 2);
    // An unknown name makes Click return false rather than fail the test.
    EXPECT_FALSE(scene.Click(QStringLiteral("missing")));

    // The '&' must arrive as typed text.
    ASSERT_TRUE(scene.TypeInto(QStringLiteral("field"), QStringLiteral("a&b")));
    EXPECT_EQ(scene.FindObject(QStringLiteral("field"))->property("text").toString(), "a&b");

    // SavePng returns the path of the file it wrote.
    const QString png = scene.SavePng(QStringLiteral("quick-support-smoke"));
    EXPECT_TRUE(QFileInfo::exists(png)) << png.toStdString();
}

// Each of these would fail a test; an expectation proves the handler saw it as a QML message.
TEST(QuickTestSupport, QmlWarningsAreCaught)
{
    struct Case { const char* body; const char* pattern; };
    for (const Case& c : {Case{"Component.onCompleted: console.warn('deliberate')", "deliberate"},
                          Case{"property int probe: missing.y", "ReferenceError"},
                          Case{"Component.onCompleted: undefined.call()", "TypeError"},
                          Case{"property int first: second + 1; property int second: first + 1", "Binding loop"}}) {
        // It is created before the scene, so warnings raised while loading are counted; each body
        // must raise exactly one.
        quicktest::ExpectQmlWarning expected(QString::fromLatin1(c.pattern));
        Scene scene(QSize(50, 50));
        // Each body goes inside an Item root.
        ASSERT_TRUE(scene.LoadData(QByteArray("import QtQuick\nItem { ") + c.body + " }")) << scene.Error().toStdString();
        EXPECT_EQ(expected.Seen(), 1) << c.body;
    }
}

TEST(QuickTestSupport, AWindowRootIsUsedAsItIs)
{
    Scene scene(QSize(120, 80));
    // A Window root becomes the scene's window itself, taking the scene's size, as the width check
    // shows.
    ASSERT_TRUE(scene.LoadData("import QtQuick\nWindow { color: 'green' }")) << scene.Error().toStdString();
    EXPECT_EQ(scene.Window()->width(), 120);
    EXPECT_EQ(scene.Pixel({60, 40}), QColor("green"));
}

} // namespace
