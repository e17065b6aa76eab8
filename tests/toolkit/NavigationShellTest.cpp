#include "ToolkitTestSupport.h"

#include "platform/toolkit/Navigation.h"
#include "tools/common/InputWait.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The shell's routing: query order and decoding, new pages per navigation, back with a query,
// sections, modal pages, and a second shell after the first is gone.
namespace {

using toolkittest::Await;
using toolkittest::QmlFile;

class NavigationShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkittest::RegisterTypes();
        Navigation::ClearRoutes();
        Navigation::RegisterRoute(QStringLiteral("RecordRoute"), QmlFile("RecordingPage.qml"));
        Navigation::RegisterRoute(QStringLiteral("ModalRoute"), QmlFile("ModalPage.qml"));
        Navigation::RegisterRoute(QStringLiteral("BrokenRoute"), QmlFile("BrokenPage.qml"));
        Navigation::RegisterRoute(QStringLiteral("TapRoute"), QmlFile("TapPage.qml"));
        OpenShell();
    }

    void OpenShell()
    {
        scene = std::make_unique<quicktest::Scene>(QSize(390, 700));
        ASSERT_TRUE(scene->Load(QmlFile("TestShell.qml"))) << scene->Error().toStdString();
        shell = scene->FindItem(QStringLiteral("shell"));
        ASSERT_EQ(Navigation::Current()->Shell(), shell);
    }

    QQuickItem* GoTo(const QString& text)
    {
        Await(Navigation::Current()->GoToAsync(text));
        return Navigation::Current()->CurrentPage();
    }

    static RecordingViewModel* Vm(QQuickItem* page)
    {
        return page ? qobject_cast<RecordingViewModel*>(page->property("vm").value<QObject*>()) : nullptr;
    }

    int Depth() const
    {
        auto* stack = shell->property("currentStack").value<QObject*>();
        return stack ? stack->property("depth").toInt() : -1;
    }

    QString HeaderTitle() const
    {
        return scene->FindObject(QStringLiteral("shellTitle"))->property("text").toString();
    }

    bool Busy() const { return shell->property("busy").toBool(); }

    std::unique_ptr<quicktest::Scene> scene;
    QQuickItem* shell = nullptr;
};

// The platform's double-tap interval, long enough that a loaded machine still taps inside it.
class DoubleTapInterval
{
public:
    explicit DoubleTapInterval(int ms)
        : m_old(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
    }
    ~DoubleTapInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_old); }
    DoubleTapInterval(const DoubleTapInterval&) = delete;
    DoubleTapInterval& operator=(const DoubleTapInterval&) = delete;

private:
    int m_old;
};

TEST_F(NavigationShellTest, QueryValuesReachDeclaredPropertiesInTheOrderWritten)
{
    struct Case { QString text; QStringList log; };
    const Case cases[] = {
        {"RecordRoute?id=7&kind=ByNumber&n=3", {"RecordKey=7", "RecordKeyKind=ByNumber", "Number=3"}},
        {"RecordRoute?n=3&kind=ByLocal&id=7", {"Number=3", "RecordKeyKind=ByLocal", "RecordKey=7"}},
        // Decoding happens after splitting: one value, no extra key.
        {"RecordRoute?id=a%26b%3Dc", {"RecordKey=a&b=c"}},
        {"RecordRoute?id=%C3%9Cber%20%2B1&kind=%25", {"RecordKey=Über +1", "RecordKeyKind=%"}},
        // Undeclared keys (also ones named like properties) never reach the view model.
        {"RecordRoute?Secret=x&secret=y&Title=t&RecordKey=k&id=1", {"RecordKey=1"}},
        // A value that does not convert to the property's type is skipped.
        {"RecordRoute?n=abc&id=2", {"RecordKey=2"}},
        {"RecordRoute?id=&kind", {"RecordKey=", "RecordKeyKind="}},
        {"RecordRoute", {}},
    };
    for (const Case& c : cases) {
        RecordingViewModel* vm = Vm(GoTo(c.text));
        ASSERT_TRUE(vm) << c.text.toStdString();
        EXPECT_EQ(vm->log, c.log) << c.text.toStdString();
        EXPECT_TRUE(vm->Secret().isEmpty());
    }
    EXPECT_EQ(HeaderTitle(), "Records"); // the last page has no key, so its own default title
}

TEST_F(NavigationShellTest, EveryNavigationCreatesANewPageAndBackHandsValuesToThePageBelow)
{
    const int before = RecordingViewModel::s_instances;
    QQuickItem* first = GoTo("RecordRoute?id=1");
    QPointer<QQuickItem> second = GoTo("RecordRoute?id=1");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second.data());
    EXPECT_NE(Vm(first), Vm(second));
    EXPECT_EQ(RecordingViewModel::s_instances, before + 2);
    EXPECT_EQ(Depth(), 3);
    EXPECT_TRUE(scene->FindItem(QStringLiteral("shellBackButton"))->isVisible());
    // A page may name its own back image in place of the chevron.
    EXPECT_FALSE(scene->FindItem(QStringLiteral("shellBackIcon"))->isVisible());
    QTemporaryDir images;
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    ASSERT_TRUE(icon.save(images.filePath(QStringLiteral("back.png"))));
    second->setProperty("backIcon", QUrl::fromLocalFile(images.filePath(QStringLiteral("back.png"))));
    EXPECT_TRUE(scene->FindItem(QStringLiteral("shellBackIcon"))->isVisible());

    QQuickItem* top = GoTo("..?id=picked&n=42");
    EXPECT_EQ(top, first);
    EXPECT_EQ(Vm(first)->log, QStringList({"RecordKey=1", "RecordKey=picked", "Number=42"}));
    EXPECT_EQ(Depth(), 2);
    EXPECT_TRUE(quicktest::WaitFor([&] { return second.isNull(); })) << "a popped page is destroyed";

    // The header's back button goes back too; at the root it hides.
    ASSERT_TRUE(scene->WaitRendered());
    ASSERT_TRUE(scene->Click(QStringLiteral("shellBackButton")));
    EXPECT_TRUE(quicktest::WaitFor([&] { return Depth() == 1 && !shell->property("busy").toBool(); }));
    EXPECT_EQ(Navigation::Current()->CurrentPage()->objectName(), "sectionPage");
    EXPECT_FALSE(scene->FindItem(QStringLiteral("shellBackButton"))->isVisible());
}

TEST_F(NavigationShellTest, SectionsSwitchByRouteAndByTab)
{
    GoTo("RecordRoute?id=1");
    QQuickItem* records = GoTo("//RecordsSection");
    EXPECT_EQ(shell->property("currentIndex").toInt(), 1);
    EXPECT_EQ(records->objectName(), "sectionPage");
    EXPECT_EQ(HeaderTitle(), "Records");

    GoTo("RecordRoute?id=2");
    EXPECT_EQ(Depth(), 2);
    GoTo("//SummarySection/RecordRoute?id=3"); // summary's stack kept its pushed page: reset it
    EXPECT_EQ(shell->property("currentIndex").toInt(), 0);
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(Vm(Navigation::Current()->CurrentPage())->RecordKey(), "3");

    // A section's name without "//" shows it too, even with a page registered under that name.
    Navigation::RegisterRoute(QStringLiteral("RecordsSection"), QmlFile("RecordingPage.qml"));
    EXPECT_EQ(GoTo("RecordsSection")->objectName(), "sectionPage");
    EXPECT_EQ(shell->property("currentIndex").toInt(), 1);

    ASSERT_TRUE(scene->WaitRendered());
    ASSERT_TRUE(scene->Click(QStringLiteral("shellTab_MenuSection")));
    EXPECT_EQ(shell->property("currentIndex").toInt(), 2);
    EXPECT_EQ(HeaderTitle(), "Menu");
}

TEST_F(NavigationShellTest, ModalPagesCoverTheShellAndCloseWithBack)
{
    QQuickItem* declared = GoTo("ModalRoute?id=m");
    EXPECT_EQ(declared->objectName(), "modalPage");
    EXPECT_EQ(Vm(declared)->RecordKey(), "m");
    EXPECT_EQ(Depth(), 1) << "a modal page does not enter the section's stack";

    Await(Navigation::Current()->PushModalAsync("RecordRoute?id=forced"));
    EXPECT_EQ(Vm(Navigation::Current()->CurrentPage())->RecordKey(), "forced");

    QQuickItem* back = GoTo("..?id=again");
    EXPECT_EQ(back, declared);
    EXPECT_EQ(Vm(declared)->RecordKey(), "again");
    Await(Navigation::Current()->PopModalAsync());
    EXPECT_EQ(Navigation::Current()->CurrentPage()->objectName(), "sectionPage");
}

TEST_F(NavigationShellTest, FailuresReachTheCaller)
{
    quicktest::ExpectQmlWarning broken(QStringLiteral("BrokenPage"));
    for (const char* text : {"NoSuchRoute?id=1", "//NoSuchSection", "", "?id=1", "//..", "BrokenRoute"})
        EXPECT_THROW(GoTo(QString::fromLatin1(text)), NavigationError) << text;
    EXPECT_EQ(Depth(), 1);
}

TEST_F(NavigationShellTest, RoutesOutliveTheShellAndASecondShellWorks)
{
    EXPECT_EQ(Navigation::RegisterRoute(QStringLiteral("RecordRoute"), QmlFile("RecordingPage.qml")),
              Navigation::Registration::Unchanged);
    EXPECT_EQ(Navigation::RegisterRoute(QStringLiteral("RecordRoute"), QmlFile("ModalPage.qml")),
              Navigation::Registration::Conflict);
    EXPECT_EQ(Navigation::PageForRoute(QStringLiteral("RecordRoute")), QmlFile("RecordingPage.qml"));

    GoTo("RecordRoute?id=old");
    scene.reset(); // sign-out: the shell and its pages are gone
    EXPECT_EQ(Navigation::Current()->Shell(), nullptr);
    EXPECT_THROW(GoTo("RecordRoute?id=1"), NavigationError);

    OpenShell(); // sign-in: a new shell
    EXPECT_EQ(Vm(GoTo("RecordRoute?id=new"))->log, QStringList({"RecordKey=new"}));
    EXPECT_EQ(Depth(), 2);
}

// A double tap whose first tap navigates: its second tap lands, after the transition, where the
// page that appears has a button of its own, and reaches nothing.
TEST_F(NavigationShellTest, TheSecondTapOfADoubleTapReachesNothing)
{
    const DoubleTapInterval interval(1000);
    struct Case
    {
        const char* name;
        QString below;  // a page under the tapped one, if any
        QString tapped; // its key is what a tap on it runs
        int depthAfter;
    };
    const Case cases[] = {
        {"push", {}, "TapRoute?id=TapRoute", 3},
        {"back", "TapRoute", "TapRoute?id=..", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoTo("//SummarySection");
        if (!c.below.isEmpty())
            GoTo(c.below);
        QQuickItem* tapped = GoTo(c.tapped);
        ASSERT_TRUE(scene->WaitRendered());
        const QPointF point = scene->CenterOf(scene->FindItem(QStringLiteral("tapButton"), tapped));
        scene->Click(point);
        ASSERT_EQ(Vm(tapped)->Refreshes(), 1);
        ASSERT_TRUE(quicktest::WaitFor([&] { return Depth() == c.depthAfter && !Busy(); }));
        QQuickItem* appeared = Navigation::Current()->CurrentPage();
        ASSERT_NE(appeared, tapped);

        QTest::mouseClick(scene->Window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
        quicktest::WaitFor([] { return false; }, 50);
        EXPECT_EQ(Vm(appeared)->Refreshes(), 0);
        EXPECT_EQ(Depth(), c.depthAfter);

        scene->Click(point); // a later tap is the user's next one
        EXPECT_EQ(Vm(appeared)->Refreshes(), 1);
    }
}

// Push, back, section, modal page and a new shell: each holds input from the navigation until
// its transition has ended and the platform's double-tap interval has passed.
TEST_F(NavigationShellTest, EveryNavigationHoldsInputForTheDoubleTapInterval)
{
    const int interval = 1000;
    const DoubleTapInterval hints(interval);
    const auto check = [&](const std::function<void()>& navigate) {
        QElapsedTimer clock;
        clock.start();
        navigate();
        const qint64 navigated = clock.elapsed();
        EXPECT_FALSE(Busy());
        if (navigated < interval - 50) { // else this machine was too slow to tell
            EXPECT_FALSE(Navigation::Current()->TakesInput());
        }
        ASSERT_TRUE(InputWait::UntilShellTakesInput());
        EXPECT_GE(clock.elapsed(), interval - 20); // the timer's clock may round a little
    };
    for (const char* text : {"RecordRoute?id=1", "..", "//MenuSection", "ModalRoute", ".."}) {
        SCOPED_TRACE(text);
        check([&] { GoTo(QString::fromLatin1(text)); });
    }
    SCOPED_TRACE("new shell");
    check([&] {
        scene.reset();
        OpenShell();
    });
}

TEST_F(NavigationShellTest, ScreenshotOfTheShell)
{
    GoTo("//RecordsSection");
    scene->FindObject(QStringLiteral("sectionPage"))->setProperty("heading", QStringLiteral("Record"));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(scene->Pixel({200, 20}), QColor("#F95724"));           // header
    EXPECT_EQ(scene->Pixel({5, 700 - 5}), QColor("#2196F3"));        // tab bar
    EXPECT_FALSE(scene->SavePng(QStringLiteral("toolkit-shell-section")).isEmpty());

    GoTo("RecordRoute?id=4711&kind=ByNumber");
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("toolkit-shell-pushed")).isEmpty());
}

} // namespace
