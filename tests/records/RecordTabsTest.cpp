#include "RecordsFixture.h"

#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/Ticks.h"
#include "features/records/RecordTabsViewModel.h"

#include <QSignalSpy>

namespace {

class RecordTabs : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        Clock::SetFixedNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    }
    void TearDown() override
    {
        Clock::SetFixedNow({});
        RecordsFixture::TearDown();
    }

    // Opens the record tabs section and answers its view model once the lists are loaded.
    RecordTabsViewModel* OpenTabs()
    {
        GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute);
        RecordTabsViewModel* vm = Top<RecordTabsViewModel>();
        if (vm) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
        }
        return vm;
    }

    static QStringList Texts(RowListModel* model)
    {
        QStringList texts;
        for (int i = 0; i < model->Count(); ++i)
            texts << model->At<RecordRow>(i)->TextA;
        return texts;
    }
};

TEST_F(RecordTabs, TheSectionShowsEachKindInItsTab)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("Pump Alpha"), 1, QStringLiteral("100")),
           MakeRecord(QStringLiteral("Valve Beta"), 2, QStringLiteral("101")),
           MakeRecord(QStringLiteral("Loose gamma"), 1, QStringLiteral("102"), false),
           MakeRecord(QStringLiteral("New delta"), 2, std::nullopt, false, false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Texts(vm->KindOneItems()), QStringList{"Pump Alpha"});
    EXPECT_EQ(Texts(vm->KindTwoItems()), QStringList{"Valve Beta"});
    EXPECT_EQ(Texts(vm->OtherItems()), (QStringList{"Loose gamma", "New delta"}));
    scene->SavePng(QStringLiteral("record-tabs"));
}

} // namespace
