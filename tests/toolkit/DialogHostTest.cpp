/*
 * Tests the Qt Quick dialog service against a scene that holds its dialog host, an "underButton"
 * that counts clicks and a text field. A loading mask must block clicks and keys unless it is
 * NoMask, and give focus back when hidden. Confirm questions answer true or false from the button
 * pressed. Alerts show their texts as plain text and queue one after another. Without a host, a
 * question answers false.
 */
#include "ToolkitTestSupport.h"

#include "platform/toolkit/QuickDialogService.h"

#include <gtest/gtest.h>

#include <optional>

// The Qt Quick dialog facility: the loading mask blocks input, questions answer the button
// pressed, alerts show exactly their texts.
namespace {

using toolkittest::QmlFile;

class DialogHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.Load(QmlFile("DialogScene.qml"))) << scene.Error().toStdString();
        // The loaded scene must have registered its "dialogHost" item as the service's host, or
        // none of the checks below would reach the scene.
        ASSERT_EQ(Dialogs()->Host(), scene.FindItem(QStringLiteral("dialogHost")));
    }

    static QuickDialogService* Dialogs() { return QuickDialogService::Instance(); }
    int Clicks() const { return scene.RootObject()->property("clicks").toInt(); }
    QString Text(const char* objectName) { return scene.FindObject(QString::fromLatin1(objectName))->property("text").toString(); }
    bool DialogVisible() { return scene.FindObject(QStringLiteral("dialogHost"))->property("dialogVisible").toBool(); }

    quicktest::Scene scene{QSize(390, 640)};
};

TEST_F(DialogHostTest, LoadingMaskBlocksInputUnlessItHasNoMask)
{
    // NoMask is the only case expected to let a click through to the button underneath.
    struct Case { int mask; bool blocks; };
    for (const Case c : {Case{DialogService::DarkMask, true}, Case{DialogService::ClearMask, true},
                         Case{DialogService::GradientMask, true}, Case{DialogService::NoMask, false}}) {
        const int before = Clicks();
        Dialogs()->ShowLoading(QStringLiteral("Loading…"), c.mask);
        ASSERT_TRUE(scene.WaitRendered());
        EXPECT_EQ(Text("loadingText"), "Loading…");
        scene.Click(QStringLiteral("underButton"));
        // A blocking mask leaves the count unchanged; NoMask lets the click through.
        EXPECT_EQ(Clicks(), before + (c.blocks ? 0 : 1)) << c.mask;
        Dialogs()->HideLoading();
        ASSERT_TRUE(scene.WaitRendered());
        scene.Click(QStringLiteral("underButton"));
        // Once the mask is hidden, clicks reach the button: with before = 0 the count is 1 for a
        // blocking mask and 2 for NoMask.
        EXPECT_EQ(Clicks(), before + (c.blocks ? 1 : 2)) << c.mask;
    }
}

TEST_F(DialogHostTest, LoadingMaskSwallowsKeysAndGivesFocusBack)
{
    ASSERT_TRUE(scene.TypeInto(QStringLiteral("field"), QStringLiteral("ab")));
    Dialogs()->ShowLoading(QStringLiteral("Loading…"), DialogService::DarkMask);
    // These keys go nowhere while the mask is shown.
    scene.Type(QStringLiteral("cd"));
    Dialogs()->HideLoading();
    scene.Type(QStringLiteral("e"));
    // "cd" was swallowed and "e" reached the field, so focus came back after HideLoading.
    EXPECT_EQ(Text("field"), "abe");
}

TEST_F(DialogHostTest, ConfirmAnswersTheButtonPressed)
{
    struct Case { const char* button; bool expected; };
    for (const Case c : {Case{"dialogAcceptButton", true}, Case{"dialogCancelButton", false}}) {
        std::optional<bool> answer;
        // The coroutine lambda is invoked at once with the answer bound by reference; task keeps
        // it alive while the dialog waits.
        auto task = [](std::optional<bool>& out) -> QCoro::Task<> {
            out = co_await DialogService::Current()->ConfirmAsync("Delete record 12?", "Confirm", "Delete", "Keep");
        }(answer);
        ASSERT_TRUE(quicktest::WaitFor([&] { return DialogVisible(); }));
        EXPECT_EQ(Text("dialogMessage"), "Delete record 12?");
        EXPECT_EQ(Text("dialogAcceptButton"), "Delete");
        EXPECT_EQ(Text("dialogCancelButton"), "Keep");
        ASSERT_TRUE(scene.WaitRendered());
        if (std::string(c.button) == "dialogAcceptButton") {
            EXPECT_FALSE(scene.SavePng(QStringLiteral("toolkit-confirm")).isEmpty());
        }
        ASSERT_TRUE(scene.Click(QString::fromLatin1(c.button)));
        ASSERT_TRUE(quicktest::WaitFor([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected);
        EXPECT_FALSE(DialogVisible());
        // Pressing a dialog button never reaches the button underneath.
        EXPECT_EQ(Clicks(), 0);
    }
}

TEST_F(DialogHostTest, AlertShowsExactlyItsTextsAndQueuesBehindAnother)
{
    // The markup and the ampersand must show literally, which the PlainText check below confirms.
    const QString message = QStringLiteral("No connection. <b>Check</b> the network & try again.");
    Dialogs()->Alert(message, QStringLiteral("Sign-in"));
    // Shown only after the first alert is closed; its empty title hides the title item.
    Dialogs()->Alert(QStringLiteral("Second"), QString(), QStringLiteral("Close"));
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_EQ(Text("dialogMessage"), message);
    EXPECT_EQ(scene.FindObject(QStringLiteral("dialogMessage"))->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(Text("dialogTitle"), "Sign-in");
    EXPECT_EQ(Text("dialogAcceptButton"), DialogService::DefaultButtonText());
    EXPECT_FALSE(scene.FindItem(QStringLiteral("dialogCancelButton"))->isVisible());
    EXPECT_FALSE(scene.SavePng(QStringLiteral("toolkit-alert")).isEmpty());

    scene.Click(QStringLiteral("underButton"));
    EXPECT_EQ(Clicks(), 0) << "an alert is modal";
    ASSERT_TRUE(scene.Click(QStringLiteral("dialogAcceptButton")));
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_EQ(Text("dialogMessage"), "Second");
    EXPECT_FALSE(scene.FindItem(QStringLiteral("dialogTitle"))->isVisible());
    EXPECT_EQ(Text("dialogAcceptButton"), "Close");
    ASSERT_TRUE(scene.Click(QStringLiteral("dialogAcceptButton")));
    EXPECT_FALSE(DialogVisible());
}

TEST_F(DialogHostTest, ScreenshotOfTheLoadingIndicator)
{
    Dialogs()->ShowLoading(QStringLiteral("Loading data…"), DialogService::DarkMask);
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_FALSE(scene.SavePng(QStringLiteral("toolkit-loading")).isEmpty());
    Dialogs()->HideLoading();
}

TEST(DialogHostless, WithoutAHostQuestionsAnswerFalse)
{
    quicktest::Scene scene(QSize(200, 200));
    std::optional<bool> pending;
    {
        ASSERT_TRUE(scene.Load(QmlFile("DialogScene.qml")));
        auto task = [](std::optional<bool>& out) -> QCoro::Task<> {
            out = co_await QuickDialogService::Instance()->ConfirmAsync("m", "t", "a", "c");
        }(pending);
        ASSERT_TRUE(quicktest::WaitFor([&] { return QuickDialogService::Instance()->Host() != nullptr; }));
        // Deleting the scene's content removes the host while the question is still open.
        delete scene.RootObject(); // the window's content goes away with the question open
        ASSERT_TRUE(quicktest::WaitFor([&] { return pending.has_value(); }));
        // The open question resolves to false instead of hanging.
        EXPECT_FALSE(*pending);
    }
    EXPECT_EQ(QuickDialogService::Instance()->Host(), nullptr);
    // With no host at all, a new question answers false.
    EXPECT_FALSE(toolkittest::Await(QuickDialogService::Instance()->ConfirmAsync("m", "t", "a", "c")));
}

} // namespace
