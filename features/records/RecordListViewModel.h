#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/TextSearch.h"
#include "data/records/Reference.h"

#include <QDateTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

// The period-record list: every stored period record, narrowed by a search of its subtitle
// (Text9). The rows are downloaded again when the table is empty or its newest row is a day
// old; a tapped row opens its read-only page by its key.
class RecordListViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The route's id (the record tabs send 0); nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The rows shown: the last load's rows, or those the last search change left.
    Q_PROPERTY(RowListModel* Items READ Items CONSTANT)
    // When the period records were last saved; none until the first load ends.
    Q_PROPERTY(QString UpdateCaption READ UpdateCaption WRITE SetUpdateCaption NOTIFY UpdateCaptionChanged)
    // What the user typed into the search entry; none until then.
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged)

public:
    static inline const QString PageTitle = QStringLiteral("Periods");
    static inline const QString NoDateCaption = QStringLiteral("Not downloaded yet");
    // Rows saved this long ago or earlier are downloaded again.
    static constexpr qint64 StaleAfterMs = 24LL * 60 * 60 * 1000;

    explicit RecordListViewModel(QObject* parent = nullptr);

    QString Id() const { return m_id; }
    void SetId(const QString& value) { m_id = value; }
    RowListModel* Items() const { return m_items; }
    QString UpdateCaption() const { return m_updateCaption; }
    void SetUpdateCaption(const QString& value) { SetProperty(m_updateCaption, value, "UpdateCaption"); }
    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString& value);

    // Commands. The tap's parameter is the row's index in Items.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void ItemTappedCommand(const QVariant& index);

    // Reads the rows on the store reader (downloading them first when missing or stale), shows
    // them all (through the search when it changed meanwhile) and sets the caption. Not awaited; records its own errors.
    void LoadAsync();
    // Opens the row's read-only page.
    QCoro::Task<> OpenRecordAsync(PeriodRecordRow row);

    static bool IsStale(const QList<PeriodRecordRow>& rows, const QDateTime& now);
    static QString CaptionFor(const std::optional<QDateTime>& savedAt);

signals:
    void UpdateCaptionChanged();
    void SearchTextChanged();

private:
    // The stored rows and when the newest was saved, read together.
    struct Stored
    {
        QList<PeriodRecordRow> rows;
        std::optional<QDateTime> savedAt;
    };

    QCoro::Task<std::optional<Stored>> ReadStored();
    // `hidesLoading`: the opening's load, which ends the loading indicator after its read.
    QCoro::Task<> Load(bool hidesLoading);
    void SetAllRows(QList<PeriodRecordRow> rows);
    void Filter();

    StoreLoad m_load{this, false}; // the busy flag is the pull's
    RowListModel* m_items = nullptr;
    QList<PeriodRecordRow> m_allRows;
    TextSearch::FoldedTexts m_folded; // TextSearch::Fold(Text9) per row of m_allRows
    TextSearch::Edits m_searchEdits;
    QString m_id;
    QString m_updateCaption;
    QString m_searchText;
};
