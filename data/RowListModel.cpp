/*
 * Backs a QML list whose rows are held type-erased. Reset swaps in shared storage, an Access
 * bundle that reaches rows by index, and one reader per role, all between beginResetModel and
 * endResetModel. Appended, RemoveAt and Replaced edit through that storage, wrapped in the
 * matching row signals.
 */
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
    // Role Qt::UserRole + n reads with m_readers[n], matching how the roles are numbered when they
    // are built.
    const int reader = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || reader < 0
        || reader >= int(m_readers.size()))
        return {};
    return m_readers[size_t(reader)](m_access.rowAt(index.row()));
}

void RowListModel::Reset(std::shared_ptr<void> rows, int count, std::vector<Reader> readers, QHash<int, QByteArray> roles,
                         const void* kind, Access access)
{
    // The count is compared before m_count is overwritten, so CountChanged fires only when it
    // really differs.
    const bool countChanged = count != m_count;
    beginResetModel();
    m_rows = std::move(rows);
    m_count = count;
    m_readers = std::move(readers);
    m_roles = std::move(roles);
    m_kind = kind;
    m_access = std::move(access);
    endResetModel();
    if (countChanged)
        emit CountChanged();
}

void RowListModel::Appended(const std::function<void()>& append)
{
    // The new row sits at index m_count; append runs between begin and end, so views see it only
    // once it exists.
    beginInsertRows({}, m_count, m_count);
    append();
    ++m_count;
    endInsertRows();
    emit CountChanged();
}

bool RowListModel::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return false;
    beginRemoveRows({}, index, index);
    m_access.removeAt(index);
    --m_count;
    endRemoveRows();
    emit CountChanged();
    return true;
}

void RowListModel::Replaced(int index, const void* row)
{
    // There is no bounds check here; Replace checks the index and kind before calling.
    m_access.replaceAt(index, row);
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed);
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
