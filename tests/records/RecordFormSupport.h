#pragma once

#include "RecordsFixture.h"

#include "core/SharedTexts.h"
#include "data/Ticks.h"
#include "features/records/FormControls.h"
#include "features/records/RecordFormViewModel.h"
#include "features/records/RecordFormTexts.h"
#include "platform/toolkit/AnswerWaiter.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

namespace formtest {

using Kind = RecordingDialogService::Kind;

// The page side of the Lookup5 picker, as the form drives it.
struct RecordingControls : FormControls
{
    void ClearPicker() override { ++cleared; }
    QCoro::Task<> ScrollToShareAsync(double share) override
    {
        scrolls.append(share);
        co_return;
    }

    int cleared = 0;
    QList<double> scrolls;
};

// Questions stay open until the test answers them.
class HeldDialogService : public RecordingDialogService
{
public:
    QCoro::Task<bool> ConfirmAsync(QString message, QString title, QString accept, QString cancel) override
    {
        calls.append({Kind::Confirm, message, title, accept, cancel, 0});
        co_return co_await answer.Wait();
    }

    AnswerWaiter answer;
};

// The forms' reference lists: lookup list 2 holds three items with the subset marker (one also
// with the preferred marker) and five without; two of each kind have children.
class RecordForms : public RecordsFixture
{
protected:
    static inline const QDateTime Now = QDateTime(QDate(2024, 3, 5), QTime(14, 30));

    void SetUp() override
    {
        RecordsFixture::SetUp();
        CrashReporter::Instance().SetCollectionEnabled(true);
        Clock::SetFixedNow(Now);
        StoreItems<LookupA>({{5, "Retail"}, {6, "Wholesale"}});
        StoreItems<LookupB>({{1, "Phone"}, {2, "E-mail"}, {3, "Visit"}});
        StoreItems<LookupC>({{11, "Site visit"}, {12, "Remote site check"}, {13, "On-site repair"}, {21, "Installation"},
                             {22, "Maintenance"}, {23, "Complaint"}, {24, "Quote"}, {25, "Training"}});
        StoreChildren({{1101, 11}, {1102, 11}, {1201, 12}, {1202, 12}, {2101, 21}, {2102, 21}, {2201, 22}});
        StoreItems<LookupD>({{1, "Low"}, {2, SharedTexts::FormSectionAText}, {3, "High"}});
        StoreItems<LookupE>({{1, "Order placed"}, {2, SharedTexts::FormSectionBText}, {3, "No interest"}});
        StoreItems<LookupF>({{1, "Call back"}, {2, "Send quote"}});
        InfoRecord parent;
        parent.Id = 7;
        parent.Code = QStringLiteral("4101");
        parent.Text1 = QStringLiteral("Royal Mill Bakery");
        parent.Text2 = QStringLiteral("12 Mill Lane");
        parent.Text3 = QStringLiteral("Harbourside");
        parent.Lookup0Text = QStringLiteral("Wholesale");
        QList<InfoRecord> parents{parent};
        database->SaveList(parents);
    }

    // Every field set: the marker subset (stored ChoiceB 1) with the row's own child, the
    // section-A item of Lookup4, no Lookup5 item.
    RecordRow Complete(std::optional<QString> number = QStringLiteral("100001"), qint32 localNumber = 0)
    {
        RecordRow row = MakeRecord(QStringLiteral("Window cleaning"), 2, number, false);
        row.LocalNumber = localNumber;
        row.ParentId = 7;
        row.TextB = QStringLiteral("Ann Lee");
        row.Lookup0Id = 5;
        row.TextC = QStringLiteral("+1 555 2001");
        row.TextD = QStringLiteral("");
        row.Lookup1Id = 2;
        row.NumberA = 12;
        row.ChoiceB = 1;
        row.Lookup2Id = 11;
        row.Lookup3Id = 1102;
        row.Lookup4Id = 2;
        row.NoteText = QStringLiteral("Ring twice");
        return row;
    }

    void TearDown() override
    {
        Clock::SetFixedNow({});
        qunsetenv("FC_PLATFORM");
        PlatformInfo::Instance()->Reload();
        RecordsFixture::TearDown();
    }

    template <class Kind>
    void StoreItems(const QList<std::pair<qint32, QString>>& items)
    {
        QList<Kind> list;
        for (const auto& [id, text] : items) {
            Kind item;
            item.Id = id;
            item.Text = text;
            list.append(item);
        }
        database->ClearTable<decltype(Kind{}.ToLocalRow())>();
        database->SaveList(list);
    }

    void StoreChildren(const QList<std::pair<qint32, qint32>>& children)
    {
        QList<LinkTriple> list;
        for (const auto& [id, parentId] : children)
            list.append(LinkTriple{id, parentId, 0, true});
        database->ClearTable<LinkTripleRow>();
        database->SaveList(list);
    }

    // The ids a picker offers.
    template <class Row>
    static QList<qint32> Ids(const RowListModel* list)
    {
        QList<qint32> ids;
        for (int i = 0; i < list->Count(); ++i)
            ids.append(recordform::IdOf(*list->At<Row>(i)));
        return ids;
    }

    template <class Row>
    static qint32 IdOr0(const std::optional<Row>& row)
    {
        return row ? recordform::IdOf(*row) : 0;
    }

    QStringList Alerts() const
    {
        QStringList messages;
        for (const auto& call : dialogs.CallsOf(Kind::Alert))
            messages.append(call.message);
        return messages;
    }

    // A named item within a row of a form page.
    QQuickItem* In(const QString& row, const QString& name) const
    {
        QQuickItem* within = scene->FindItem(row);
        return within ? scene->FindItem(name, within) : nullptr;
    }

    // Focuses a row's entry, then types as a keyboard would.
    void TypeIn(const QString& row, const QString& name, const QString& text)
    {
        QQuickItem* entry = In(row, name);
        ASSERT_NE(entry, nullptr) << row.toStdString();
        entry->forceActiveFocus();
        ASSERT_TRUE(quicktest::WaitFor([entry] { return entry->hasActiveFocus(); }));
        scene->Type(text);
    }

    bool Visible(const QString& name) const
    {
        QQuickItem* item = scene->FindItem(name);
        return item && item->isVisible();
    }

    // A page pushed over the record tabs for the form's ".." to close.
    void OpenPageToLeave()
    {
        StartSignedInAs();
        GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
        ASSERT_TRUE(scene->WaitRendered());
    }
};

} // namespace formtest
