#pragma once

#include "ClosingViewModel.h"
#include "core/StoreLoad.h"
#include "data/records/AmountBreakdown.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What the two detail pages share: the shown row as role name -> value (empty for none), read
// on the store reader (the page stays empty meanwhile), and the close command.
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
    using Found = std::optional<AmountBreakdownRow>;
    // Reads the row with `find` and shows it, or nothing for none; answers it, or nothing when
    // the read was overtaken, failed or outlived the page.
    QCoro::Task<std::optional<Found>> ShowAsync(std::function<Found(LocalDatabase&)> find);

private:
    void Show(const Found& row);

    StoreLoad m_load{this};
    QVariantMap m_items;
};
