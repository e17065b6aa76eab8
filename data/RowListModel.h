#pragma once

#include "orm/Schema.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Decimal;

// A list of local rows for QML: one role per stored property and per computed text, named as
// in the row kind's declaration. QML refuses required properties with capitals, so a delegate
// declares `required property var model` and reads `model.NumberText`.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    // How many rows the list holds.
    Q_PROPERTY(int Count READ Count NOTIFY CountChanged)

public:
    explicit RowListModel(QObject* parent = nullptr);

    int Count() const { return m_count; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return m_roles; }

    // Replaces the rows (and, for a new kind, the roles).
    template <class Row>
    void SetRows(QList<Row> rows);
    // Replaces them with rows[picks[0]], rows[picks[1]], ...: a search's view of a list, which
    // shares the list's rows rather than copying them. Append refuses rows while it shows.
    template <class Row>
    void SetRows(QList<Row> rows, QList<qsizetype> picks);
    // The row at index, when the list holds rows of that kind.
    template <class Row>
    const Row* At(int index) const;
    // In-place edits, announced as such (views keep their place): a row added at the end (an
    // empty list takes its kind; false for another kind or picked rows), and the row at index
    // removed (false when there is none).
    template <class Row>
    bool Append(Row row);
    bool RemoveAt(int index);
    // The row at index given a newer copy, announced as a change of that row (false when there
    // is no such row or it is of another kind).
    template <class Row>
    bool Replace(int index, Row row);

signals:
    void CountChanged();

private:
    using Reader = std::function<QVariant(const void* row)>;
    // How the held rows are reached: read, removed and replaced by index.
    struct Access
    {
        std::function<const void*(int)> rowAt;
        std::function<void(int)> removeAt;
        std::function<void(int, const void*)> replaceAt;
    };
    template <class Row>
    void Reset(std::shared_ptr<void> rows, int count, Access access, bool appendable);
    void Reset(std::shared_ptr<void> rows, int count, std::vector<Reader> readers, QHash<int, QByteArray> roles,
               const void* kind, Access access);
    void Appended(const std::function<void()>& append);
    void Replaced(int index, const void* row);

    std::shared_ptr<void> m_rows;
    Access m_access;
    std::vector<Reader> m_readers;
    QHash<int, QByteArray> m_roles;
    const void* m_kind = nullptr;
    bool m_appendable = true; // m_rows is the QList<Row> itself
    int m_count = 0;
};

namespace rowlist {

QVariant ToVariant(const QString& v);
QVariant ToVariant(const QDateTime& v);
QVariant ToVariant(const Decimal& v); // its exact text
template <class T>
    requires std::is_integral_v<T>
QVariant ToVariant(T v)
{
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(v);
    else
        return QVariant(int(v));
}
template <class T>
QVariant ToVariant(const std::optional<T>& v)
{
    return v ? ToVariant(*v) : QVariant();
}

template <class Row>
const void* KindTag()
{
    static const char tag = 0;
    return &tag;
}

// Calls visit(name, read) for each role of Row: its stored properties in declaration order,
// then its computed texts; read(const Row&) answers the role's value.
template <class Row, class Visit>
void ForEachRole(Visit&& visit)
{
    orm::ForEach(Row::Columns(), [&](const auto& c) {
        visit(c.name, [member = c.member](const Row& r) { return ToVariant(r.*member); });
    });
    if constexpr (orm::HasComputed<Row>) {
        orm::ForEach(Row::Computed(), [&](const auto& c) {
            visit(c.name, [get = c.get](const Row& r) { return ToVariant((r.*get)()); });
        });
    }
}

// One row as role name -> value, the same values a RowListModel of it answers.
template <class Row>
QVariantMap ToMap(const Row& row)
{
    QVariantMap map;
    ForEachRole<Row>([&](const char* name, const auto& read) { map.insert(QString::fromLatin1(name), read(row)); });
    return map;
}

} // namespace rowlist

template <class Row>
void RowListModel::Reset(std::shared_ptr<void> rows, int count, Access access, bool appendable)
{
    std::vector<Reader> readers;
    QHash<int, QByteArray> roles;
    auto add = [&](const char* name, Reader reader) {
        roles.insert(Qt::UserRole + int(readers.size()), QByteArray(name));
        readers.push_back(std::move(reader));
    };
    rowlist::ForEachRole<Row>([&](const char* name, const auto& read) {
        add(name, [read](const void* r) { return read(*static_cast<const Row*>(r)); });
    });
    m_appendable = appendable;
    Reset(std::move(rows), count, std::move(readers), std::move(roles), rowlist::KindTag<Row>(), std::move(access));
}

template <class Row>
void RowListModel::SetRows(QList<Row> rows)
{
    const int count = int(rows.size());
    auto shared = std::make_shared<QList<Row>>(std::move(rows));
    Access access{[list = shared.get()](int i) -> const void* { return &list->at(i); },
                  [list = shared.get()](int i) { list->removeAt(i); },
                  [list = shared.get()](int i, const void* row) { (*list)[i] = *static_cast<const Row*>(row); }};
    Reset<Row>(std::move(shared), count, std::move(access), true);
}

template <class Row>
void RowListModel::SetRows(QList<Row> rows, QList<qsizetype> picks)
{
    struct Picked
    {
        QList<Row> rows;
        QList<qsizetype> picks;
    };
    picks.removeIf([&](qsizetype i) { return i < 0 || i >= rows.size(); });
    const int count = int(picks.size());
    auto shared = std::make_shared<Picked>(Picked{std::move(rows), std::move(picks)});
    Access access{[p = shared.get()](int i) -> const void* { return &p->rows.at(p->picks.at(i)); },
                  [p = shared.get()](int i) { p->picks.removeAt(i); },
                  [p = shared.get()](int i, const void* row) { p->rows[p->picks.at(i)] = *static_cast<const Row*>(row); }};
    Reset<Row>(std::move(shared), count, std::move(access), false);
}

template <class Row>
bool RowListModel::Append(Row row)
{
    if (!m_kind) {
        SetRows(QList<Row>{std::move(row)});
        return true;
    }
    if (m_kind != rowlist::KindTag<Row>() || !m_appendable)
        return false;
    Appended([&] { static_cast<QList<Row>*>(m_rows.get())->append(std::move(row)); });
    return true;
}

template <class Row>
bool RowListModel::Replace(int index, Row row)
{
    if (m_kind != rowlist::KindTag<Row>() || index < 0 || index >= m_count)
        return false;
    Replaced(index, &row);
    return true;
}

template <class Row>
const Row* RowListModel::At(int index) const
{
    if (m_kind != rowlist::KindTag<Row>() || index < 0 || index >= m_count)
        return nullptr;
    return static_cast<const Row*>(m_access.rowAt(index));
}
