/*
 * Tests PopupService against the QML dialog scene. ShowAsync opens a popup from a QML file, hands
 * it the given properties, and resolves to true when the popup is applied and false otherwise. The
 * popup object is deleted once it has answered. A file that is missing or fails to load answers
 * false.
 */
#include "ToolkitTestSupport.h"

#include "platform/toolkit/PopupService.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

// A popup answers true when applied, false when cancelled or dismissed by a tap outside.
namespace {

using toolkittest::QmlFile;

TEST(PopupService, AnswersApplyCancelAndLightDismiss)
{
    quicktest::Scene scene(QSize(390, 640));
    ASSERT_TRUE(scene.Load(QmlFile("DialogScene.qml"))) << scene.Error().toStdString();

    struct Case { const char* action; bool expected; };
    for (const Case c : {Case{"popupApply", true}, Case{"popupCancel", false}, Case{"outside", false}}) {
        std::optional<bool> answer;
        // The lambda is called at once and its coroutine runs up to the co_await, which is why the
        // popup can be looked up on the next line. answer stays empty until the popup closes.
        auto task = [](std::optional<bool>& out) -> QCoro::Task<> {
            QVariantMap properties;
            properties.insert(QStringLiteral("heading"), QStringLiteral("Level 2"));
            out = co_await PopupService::Current()->ShowAsync(QmlFile("FilterPopup.qml"), properties);
        }(answer);
        // QPointer turns null once the popup is deleted, which the last wait in the loop relies
        // on.
        QPointer<QObject> popup = QuickPopupService::Instance()->OpenPopup();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(quicktest::WaitFor([&] { return popup->property("opened").toBool(); }));
        EXPECT_EQ(scene.FindObject(QStringLiteral("popupHeading"))->property("text").toString(), "Level 2");
        // Input is sent only after the scene has drawn the popup.
        ASSERT_TRUE(scene.WaitRendered());
        // Point (10, 10) lies outside the popup, so the tap dismisses it.
        if (std::string(c.action) == "outside")
            scene.Click(QPointF(10, 10));
        else
            ASSERT_TRUE(scene.Click(QString::fromLatin1(c.action)));
        ASSERT_TRUE(quicktest::WaitFor([&] { return answer.has_value(); })) << c.action;
        EXPECT_EQ(*answer, c.expected) << c.action;
        EXPECT_TRUE(quicktest::WaitFor([&] { return popup.isNull(); })) << "the popup is released";
    }
    EXPECT_EQ(scene.RootObject()->property("clicks").toInt(), 0) << "the tap outside reached nothing";
}

TEST(PopupService, APopupThatFailsToLoadAnswersFalse)
{
    quicktest::Scene scene(QSize(200, 200));
    ASSERT_TRUE(scene.Load(QmlFile("DialogScene.qml")));
    // A missing file and a page that fails to load both resolve to false.
    EXPECT_FALSE(toolkittest::Await(PopupService::Current()->ShowAsync(QmlFile("NoSuchPopup.qml"))));
    EXPECT_FALSE(toolkittest::Await(PopupService::Current()->ShowAsync(QmlFile("BrokenPage.qml"))));
}

} // namespace
