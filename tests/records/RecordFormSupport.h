#pragma once

#include "RecordsFixture.h"

#include "core/SharedTexts.h"
#include "data/Ticks.h"
#include "features/records/FormControls.h"
#include "features/records/RecordEntriesViewModel.h"
#include "features/records/RecordFormViewModel.h"
#include "features/records/RecordFormTexts.h"
#include "platform/toolkit/AnswerWaiter.h"
#include "tests/HeldReader.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QSignalSpy>

#include <functional>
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

    // Waits for a form's store reads to end.
    static bool Settled(const BaseViewModel* form) { return quicktest::WaitFor([form] { return !form->IsBusy(); }); }

    QStringList Alerts() const
    {
        QStringList messages;
        for (const auto& call : dialogs.CallsOf(Kind::Alert))
            messages.append(call.message);
        return messages;
    }

    // Opens a record with each kind of number in the form `open` loads it in, then its entries:
    // a record without a server number sends the marker and its local number, others arrive as
    // written (encoded on the way).
    void ExpectEntriesOpenForEveryNumber(const std::function<RecordFormViewModel*(const RecordRow&)>& open,
                                         bool canAddEntries)
    {
        struct Case
        {
            std::optional<QString> number;
            qint32 localNumber;
            QString sent;
        };
        const Case cases[] = {{std::nullopt, 42, "0"}, {QStringLiteral(""), 43, "0"}, {QStringLiteral("10&7=x y"), 0, "10&7=x y"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.localNumber);
            RecordFormViewModel* form = open(Complete(c.number, c.localNumber));
            ASSERT_NE(form, nullptr);
            quicktest::Await(form->OpenEntriesAsync());
            auto* entries = Top<RecordEntriesViewModel>();
            ASSERT_NE(entries, nullptr);
            ASSERT_TRUE(Settled(entries));
            EXPECT_EQ(entries->RecordNumber(), c.sent);
            EXPECT_EQ(entries->CanAddEntries(), canAddEntries);
            EXPECT_EQ(entries->LocalNumber(), c.localNumber);
        }
    }

    // The entries tapped before the record's row has landed open once it has, with its local
    // number and no alert.
    void ExpectEntriesTappedBeforeTheRowWaitForIt(const std::function<RecordFormViewModel*(const RecordRow&)>& open,
                                                  bool canAddEntries)
    {
        StartSignedInAs();
        const RecordRow row = Store({Complete(std::nullopt, 42)}).first();
        HeldReader hold;
        RecordFormViewModel* form = open(row);
        ASSERT_NE(form, nullptr);
        form->OpenEntriesCommand();
        hold.Release();

        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordEntriesViewModel>() != nullptr; }));
        auto* entries = Top<RecordEntriesViewModel>();
        ASSERT_TRUE(Settled(entries));
        EXPECT_EQ(entries->LocalNumber(), 42);
        EXPECT_EQ(entries->CanAddEntries(), canAddEntries);
        EXPECT_TRUE(Alerts().isEmpty());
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

// A form of kind Form opened by a record key, as the record tabs open it.
template <class Form>
class OpenedForm : public RecordForms
{
protected:
    void TearDown() override
    {
        vm.reset();
        RecordForms::TearDown();
    }

    RecordRow StoreOne(const RecordRow& row) { return Store({row}).first(); }

    // Answers the form once its reads have ended, or at once with `settle` false.
    Form* Open(const QString& key, const QString& kind, bool settle = true)
    {
        vm = std::make_unique<Form>();
        vm->SetRecordKey(key);
        vm->SetRecordKeyKind(kind);
        EXPECT_TRUE(!settle || Settled(vm.get()));
        return vm.get();
    }

    Form* Open(const RecordRow& row, bool settle = true)
    {
        return row.HasServerNumber() ? Open(row.Number, Routes::ByNumberTextKind, settle)
                                     : Open(QString::number(row.LocalNumber), Routes::ByLocalNumberKind, settle);
    }

    std::unique_ptr<Form> vm;
};

// A form page driven through its QML: rows by object name, the items inside them by theirs.
class FormPages : public RecordForms
{
protected:
    // Starts the app in a language and an appearance ("2" is dark).
    void StartIn(const QString& language, const QByteArray& appearance = "0")
    {
        qputenv("FC_LANGUAGE", language.toUtf8());
        qputenv("FC_APPEARANCE", appearance);
        PlatformInfo::Instance()->Reload();
        StartSignedInAs();
        EXPECT_EQ(Localization::Language(), language);
    }

    QString TextOf(const QString& row, const QString& name) const
    {
        QQuickItem* item = In(row, name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // Whether a row holds a label or entry showing `text`.
    bool Shows(const QString& row, const QString& text) const
    {
        QQuickItem* item = scene->FindItem(row);
        if (!item)
            return false;
        for (QQuickItem* child : item->findChildren<QQuickItem*>()) {
            if (child->property("text").toString() == text)
                return true;
        }
        return false;
    }

    // A pick in a row's picker as the user makes it: the picker shows it, then reports it.
    void Pick(const QString& row, int index)
    {
        QQuickItem* picker = In(row, QStringLiteral("picker"));
        ASSERT_NE(picker, nullptr) << row.toStdString();
        picker->setProperty("currentIndex", index);
        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, index));
    }

    // What a row's picker shows: its item's text or "prompt:" and its prompt.
    QString Shown(const QString& row) const
    {
        QQuickItem* field = In(row, QStringLiteral("pickerField"));
        if (!field)
            return QStringLiteral("<missing>");
        const QString text = field->property("text").toString();
        return text.isEmpty() ? QStringLiteral("prompt:") + field->property("placeholderText").toString() : text;
    }

    // Taps option `option` of a row's segmented control.
    void TapSegment(const QString& row, int option, int options)
    {
        QQuickItem* control = In(row, QStringLiteral("segments"));
        ASSERT_NE(control, nullptr);
        const QPointF at = control->mapToScene(QPointF(control->width() * (option + 0.5) / options, control->height() / 2));
        scene->Click(at);
    }

    // A row's background colour (a tile's or a row grid's), as #rrggbb.
    QString ColorOf(const QString& row) const
    {
        QQuickItem* item = scene->FindItem(row);
        return item ? item->property("color").value<QColor>().name() : QStringLiteral("<missing>");
    }

    // Waits until the form's own animated scroll (after a confirmed Lookup5 choice) has ended.
    void WaitForScrollToRest()
    {
        auto* flickable = scene->FindItem(QStringLiteral("FormScrollView"))->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(flickable, nullptr);
        qreal last = -1;
        QElapsedTimer still;
        still.start();
        quicktest::WaitFor([&] {
            const qreal y = flickable->property("contentY").toReal();
            if (y != last) {
                last = y;
                still.restart();
            }
            return still.elapsed() > 100;
        }, 5000);
    }

    // Scrolls the form so that a row stands at its top (or the form to its end, when no row is
    // named), once its layout has settled.
    void ScrollTo(const QString& row = {})
    {
        auto* flickable = scene->FindItem(QStringLiteral("FormScrollView"))->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(flickable, nullptr);
        ASSERT_TRUE(scene->WaitRendered());
        const qreal end = flickable->property("contentHeight").toReal() - flickable->height();
        QQuickItem* item = row.isEmpty() ? nullptr : scene->FindItem(row);
        const qreal y = item ? item->mapToItem(flickable->property("contentItem").value<QQuickItem*>(), QPointF()).y() : end;
        flickable->setProperty("contentY", std::min(y, end));
        ASSERT_TRUE(scene->WaitRendered());
    }
    void ScrollToEnd() { ScrollTo(); }
};

} // namespace formtest
