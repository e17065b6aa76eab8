#pragma once

#include "ClosingViewModel.h"
#include "data/records/AmountBreakdown.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What the two detail pages share: the shown row as role name -> value (empty for none) and
// the close command.
class BreakdownDetail : public ClosingViewModel
{
    Q_OBJECT
    QML_ANONYMOUS
    // The row shown; empty until a load finds one.
    Q_PROPERTY(QVariantMap Items READ Items NOTIFY ItemsChanged)
    // The seven rows of the layout, each {Caption, Role, IsTotal}.
    Q_PROPERTY(QVariantList Fields READ Fields CONSTANT)

public:
    explicit BreakdownDetail(QObject* parent = nullptr);

    QVariantMap Items() const { return m_items; }
    static QVariantList Fields();

signals:
    void ItemsChanged();

protected:
    // Shows the row, or nothing for none.
    void Show(const std::optional<AmountBreakdownRow>& row);

private:
    QVariantMap m_items;
};
