/*
 * Builds the shared layout and the row display of the breakdown detail pages. Fields gives the
 * page six amount rows and a total row to bind to. ShowAsync reads one row through the store
 * loader and, once the read has ended, writes the row into Items as a role map.
 */
#include "BreakdownDetail.h"

#include "SectionTexts.h"
#include "data/RowListModel.h"

namespace {

// The six amounts' captions, in amount order.
const QStringList AmountCaptions{QStringLiteral("Hardware"), QStringLiteral("Software"), QStringLiteral("Services"),
                                 QStringLiteral("Support"),  QStringLiteral("Training"), QStringLiteral("Other")};

} // namespace

BreakdownDetail::BreakdownDetail(QObject* parent)
    : ClosingViewModel(parent)
{
}

QVariantList BreakdownDetail::Fields()
{
    QVariantList fields;
    // Role names count from 1, so n = 0 ("Hardware") binds Amount1Text and n = 5 ("Other") binds
    // Amount6Text.
    for (qsizetype n = 0; n < AmountCaptions.size(); ++n)
        fields.append(QVariantMap{{QStringLiteral("Caption"), AmountCaptions[n]},
                                  {QStringLiteral("Role"), QStringLiteral("Amount%1Text").arg(n + 1)},
                                  {QStringLiteral("IsTotal"), false}});
    fields.append(QVariantMap{{QStringLiteral("Caption"), SectionTexts::BreakdownTitle},
                              {QStringLiteral("Role"), QStringLiteral("TotalText")},
                              {QStringLiteral("IsTotal"), true}});
    return fields;
}

QCoro::Task<std::optional<BreakdownDetail::Found>> BreakdownDetail::ShowAsync(std::function<Found(LocalDatabase&)> find)
{
    auto reading = m_load.Read<Found>(std::move(find));
    std::optional<Found> row = co_await std::move(reading);
    // The outer optional is empty when the read gave no answer, and then the page is left as it
    // is; an inner empty optional (no row found) still goes to Show.
    if (row)
        Show(*row);
    co_return row;
}

void BreakdownDetail::Show(const Found& row)
{
    // A found row becomes a role-to-value map; no row clears Items to an empty map.
    SetProperty(m_items, row ? rowlist::ToMap(*row) : QVariantMap(), "Items");
}
