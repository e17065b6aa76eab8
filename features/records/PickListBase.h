#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/TextSearch.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// What the two pick lists share: the rows of one local table, narrowed by a search text and
// read again after a download when the user pulls the list; a tapped row answers the form
// below through a back navigation. Each list says which table, which download, how a text
// selects rows, what a row answers and what a failed answer does.
class PickListBase : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the two pick lists")
    Q_CLASSINFO("query:id", "Id")
    // The value the opening form sends under the id key; nothing reads it.
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    // The rows shown: those of the last read of the store, narrowed by the search text.
    Q_PROPERTY(RowListModel* Items READ Items CONSTANT)
    // The search entry's text; none until the user types.
    Q_PROPERTY(QString SearchText READ SearchText WRITE SetSearchText NOTIFY SearchTextChanged)

public:
    QString Id() const { return m_id; }
    void SetId(const QString& value) { m_id = value; }
    RowListModel* Items() const { return m_items; }
    QString SearchText() const { return m_searchText; }
    void SetSearchText(const QString& value);

    // Commands. ItemTappedCommand takes the tapped row's index in Items.
    Q_INVOKABLE void RefreshCommand(const QVariant& parameter = {});
    Q_INVOKABLE void ItemTappedCommand(const QVariant& index);

    // Reads the table on the store reader and shows all of it (through the search when it
    // changed meanwhile); a store error is recorded and the rows stay. The list is empty until
    // the first read is there.
    void LoadItems();
    // Whether a read of the table runs (the page shows its rows once it has ended).
    bool IsLoading() const { return m_load.IsLoading(); }
    // Downloads the table, reads it again and shows all of it (the search text is applied only
    // when it changed meanwhile); busy until the download has ended. Never throws.
    QCoro::Task<> RefreshAsync();

signals:
    void SearchTextChanged();

protected:
    explicit PickListBase(QObject* parent);

    // Reads the table again through `load`; answers whether rows were read (when not, the view
    // model may be gone).
    virtual QCoro::Task<bool> ReadItems(StoreLoad& load) = 0;
    virtual QCoro::Task<int> DownloadItems() = 0;
    // Shows the rows read that a search text selects: all of them for the empty text.
    virtual void ShowItems(const QString& trimmedSearch) = 0;
    // The navigation text that hands the row at index back; none when there is no such row.
    virtual std::optional<QString> AnswerAt(int index) const = 0;
    // The answer's navigation threw; the page stays.
    virtual void OnAnswerFailed(std::exception_ptr error) = 0;

    // Shows rows, or those that keep accepts when a search text is given.
    template <class Row, class Keep>
    void Show(const QList<Row>& rows, const QString& trimmedSearch, Keep keep)
    {
        if (trimmedSearch.isEmpty()) {
            m_items->SetRows(rows);
            return;
        }
        QList<Row> kept;
        for (const Row& row : rows) {
            if (keep(row))
                kept.append(row);
        }
        m_items->SetRows(std::move(kept));
    }

private:
    void Filter();
    QCoro::Task<> ReadAndShow(quint64 searchStamp);
    QCoro::Task<> AnswerAsync(QString text);

    StoreLoad m_load{this, false}; // the busy flag is the pull's
    QString m_id;
    RowListModel* m_items = nullptr;
    QString m_searchText;
    TextSearch::Edits m_searchEdits;
    bool m_answering = false; // the page is leaving: a second tap must not go back further
};
