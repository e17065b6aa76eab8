#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/TextSearch.h"
#include "data/records/AmountBreakdown.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>


// The breakdown rows the second role lets the user see, largest total first, narrowed by a
// search of the item name. Downloaded when none are stored and on every pull, never by age;
// a tapped row opens its detail page by its local id.
class UserRecordListViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The route's id (the menu sends 0); nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The rows shown: the last load's rows, or those the last search change left.
    Q_PROPERTY(RowListModel* Items READ Items CONSTANT)
    // When the breakdown rows were last stored, or a fixed text when none are.
    Q_PROPERTY(QString UpdateCaption READ UpdateCaption NOTIFY UpdateCaptionChanged)
    // What the user typed into the search entry; none until then.
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged)

public:
    static inline const QString NoDateCaption = QStringLiteral("Not downloaded yet");

    // The query ids of a second role: level-1, level-2 and user id; 0 lifts a restriction.
    struct Scope
    {
        qint32 level1Id = -1;
        qint32 level2Id = -1;
        qint32 userId = -1;
        bool operator==(const Scope&) const = default;
    };
    // The scope of the signed-in user. A role word scoped to a unit or user whose id is 0
    // gets no rows, since 0 would lift the restriction.
    static Scope CurrentScope();

    explicit UserRecordListViewModel(QObject* parent = nullptr);

    QString Id() const { return m_id; }
    void SetId(const QString& value) { m_id = value; }
    RowListModel* Items() const { return m_items; }
    QString UpdateCaption() const { return m_updateCaption; }
    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString& value);

    // Commands. The tap's parameter is the row's index in Items.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenItemCommand(const QVariant& index);

    // Reads the rows (downloading first when none are stored or when forced), shows them all
    // (through the search when it changed meanwhile) and sets the caption. Not awaited. The
    // loading indicator (`covered`) and the busy flag end with the local steps: once the load
    // waits for its download, or at its end.
    void LoadAsync(bool force, bool covered = false);
    QCoro::Task<> OpenItemAsync(AmountBreakdownRow row);

signals:
    void UpdateCaptionChanged();
    void SearchTextChanged();

private:
    struct Stored;
    QCoro::Task<> Load(bool force, bool covered);
    QCoro::Task<std::optional<Stored>> ReadStored();
    void Keep(Stored& stored); // the rows the search reads
    void Filter();

    StoreLoad m_load{this, false}; // IsBusy is the pull's
    RowListModel* m_items = nullptr;
    QList<AmountBreakdownRow> m_allRows;
    TextSearch::FoldedTexts m_folded; // TextSearch::Fold(Text5) per row of m_allRows
    TextSearch::Edits m_searchEdits;
    QString m_id;
    QString m_updateCaption;
    QString m_searchText;
};
