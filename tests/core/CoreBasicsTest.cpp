/*
 * Tests of core pieces: BaseViewModel's SetProperty and its change signals through a small Probe
 * subclass, Localization's choice of text set and its month names, and Theme and Localization as
 * QML reaches them through the imported core plugin. Localization is global state, so each test
 * that changes the language sets it back to the default at the end.
 */
#include "core/BaseViewModel.h"
#include "core/Localization.h"
#include "core/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <limits>

// Links in the statically built core plugin so that "import FieldClient.Core" resolves in the QML
// test.
Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)

namespace {

// One string property whose setter goes through SetProperty under the name "Text"; m_text is
// public so the test can pass it to SetProperty directly.
class Probe : public BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
public:
    QString Text() const { return m_text; }
    void SetText(const QString& v) { SetProperty(m_text, v, "Text"); }
    QString m_text;
signals:
    void TextChanged();
};

TEST(BaseViewModel, SetPropertyStoresRunsTheCallbackThenAnnounces)
{
    Probe vm;
    // The default title is an empty string, not a null one.
    EXPECT_FALSE(vm.Title().isNull());
    EXPECT_TRUE(vm.Title().isEmpty());
    EXPECT_FALSE(vm.IsBusy());

    QSignalSpy changed(&vm, &BaseViewModel::PropertyChanged);
    QSignalSpy textChanged(&vm, &Probe::TextChanged);
    QString seenInCallback;
    // The callback already sees the stored value, and the change is announced both as
    // PropertyChanged("Text") and as the named TextChanged.
    EXPECT_TRUE(vm.SetProperty(vm.m_text, QStringLiteral("a"), "Text", [&] { seenInCallback = vm.Text(); }));
    EXPECT_EQ(seenInCallback, "a");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Text");
    EXPECT_EQ(textChanged.count(), 1);

    bool ran = false;
    // An equal value returns false, skips the callback and emits nothing.
    EXPECT_FALSE(vm.SetProperty(vm.m_text, QStringLiteral("a"), "Text", [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(changed.count(), 1);

    vm.SetText(QStringLiteral(""));
    EXPECT_TRUE(vm.SetProperty(vm.m_text, QString(), "Text")); // empty to none is a change
    EXPECT_TRUE(vm.SetProperty(vm.m_text, QStringLiteral(""), "Text"));
    // Four real changes so far: "a", "", null and "" again.
    EXPECT_EQ(textChanged.count(), 4);

    vm.OnPropertyChanged(nullptr); // every binding re-reads
    EXPECT_EQ(textChanged.count(), 5);
    // The blanket announcement carries a null name.
    EXPECT_TRUE(changed.last().at(0).toString().isNull());
}

TEST(Localization, PicksTheAlternateSetOnlyForItsExactCode)
{
    EXPECT_EQ(Localization::Language(), Localization::DefaultLanguage);
    EXPECT_EQ(Localization::Current(), Localization::PrimaryTexts());
    struct Case { QString code; bool alternate; };
    // Only the exact alternate code picks the alternate set; another spelling of the case, a null
    // or empty code, and unknown codes all fall back to the primary set.
    for (const Case& c : {Case{Localization::AlternateLanguage, true}, Case{QStringLiteral("DE"), false},
                          Case{QString(), false}, Case{QStringLiteral(""), false}, Case{QStringLiteral("fr"), false}}) {
        Localization::SetLanguage(c.code);
        EXPECT_EQ(Localization::Current(), c.alternate ? Localization::AlternateTexts() : Localization::PrimaryTexts())
            << c.code.toStdString();
        // Current gives the same pointer on repeated calls.
        EXPECT_EQ(Localization::Current(), Localization::Current());
    }
    EXPECT_EQ(Localization::PrimaryTexts()->TextACaption, Localization::AlternateTexts()->TextACaption);
    Localization::SetLanguage(Localization::DefaultLanguage);
}

TEST(Localization, MonthNamesAtTheEdges)
{
    struct Case { QString language; int month; QString expected; };
    // Months outside 1 to 12, including both int extremes, give an empty but non-null name.
    const Case cases[] = {{"en", 1, "January"}, {"en", 12, "December"}, {"de", 3, "März"}, {"de", 12, "Dezember"},
                          {"en", 0, ""},        {"en", 13, ""},          {"de", -1, ""},
                          {"en", std::numeric_limits<int>::min(), ""},   {"en", std::numeric_limits<int>::max(), ""}};
    for (const Case& c : cases) {
        Localization::SetLanguage(c.language);
        const QString name = Localization::GetMonthName(c.month);
        EXPECT_EQ(name, c.expected) << c.month;
        EXPECT_FALSE(name.isNull());
    }
    Localization::SetLanguage(Localization::DefaultLanguage);
}

TEST(Theme, QmlSeesTheOneInstance)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport FieldClient.Core\nQtObject { property color c: Theme.SurfaceColor;"
                      " property string t: Localization.Current.LogInText }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    // The QML binding follows the change, so QML's Theme is the same object as Theme::Instance().
    Theme::Instance()->SetColor(Theme::Key::SurfaceColor, QColor("#303030"));
    EXPECT_EQ(object->property("c").value<QColor>(), QColor("#303030"));
    EXPECT_EQ(object->property("t").toString(), Localization::Current()->LogInText);
}

} // namespace

#include "CoreBasicsTest.moc"
