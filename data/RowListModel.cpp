#include "RowListModel.h"

#include "Decimal.h"

RowListModel::RowListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    const int reader = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || reader < 0
        || reader >= int(m_readers.size()))
        return {};
    return m_readers[size_t(reader)](m_rowAt(index.row()));
}

void RowListModel::Reset(std::shared_ptr<void> rows, int count, std::vector<Reader> readers, QHash<int, QByteArray> roles,
                         const void* kind, std::function<const void*(int)> rowAt)
{
    const bool countChanged = count != m_count;
    beginResetModel();
    m_rows = std::move(rows);
    m_count = count;
    m_readers = std::move(readers);
    m_roles = std::move(roles);
    m_kind = kind;
    m_rowAt = std::move(rowAt);
    endResetModel();
    if (countChanged)
        emit CountChanged();
}

namespace rowlist {

QVariant ToVariant(const QString& v)
{
    return v;
}

QVariant ToVariant(const QDateTime& v)
{
    return v.isValid() ? QVariant(v) : QVariant();
}

QVariant ToVariant(const Decimal& v)
{
    return v.ToString();
}

} // namespace rowlist
