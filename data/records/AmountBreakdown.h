#pragma once

#include "../Decimal.h"
#include "LocalRow.h"

#include <QDateTime>
#include <QString>

struct AmountBreakdownRow;

// One unit's amounts split six ways with their total (Amount7).
struct AmountBreakdown
{
    qint32 Id1 = 0;
    QString Text1;
    qint32 Id2 = 0; // level-1 unit
    QString Text2;
    qint32 Id3 = 0; // level-2 unit
    QString Text3;
    qint32 Id4 = 0; // level-3 unit, a user account
    QString Text4;
    qint32 Id5 = 0;
    QString Text5; // the breakdown list searches it
    Decimal Amount1, Amount2, Amount3, Amount4, Amount5, Amount6;
    Decimal Amount7; // the total the ratios divide by
    Decimal Amount8, Amount9;
    QDateTime Date;
    QDateTime SavedAt; // set on the device, whatever the server sent

    AmountBreakdownRow ToLocalRow() const;

    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(AmountBreakdown, Id1),     ORM_COLUMN(AmountBreakdown, Text1),
                          ORM_COLUMN(AmountBreakdown, Id2),     ORM_COLUMN(AmountBreakdown, Text2),
                          ORM_COLUMN(AmountBreakdown, Id3),     ORM_COLUMN(AmountBreakdown, Text3),
                          ORM_COLUMN(AmountBreakdown, Id4),     ORM_COLUMN(AmountBreakdown, Text4),
                          ORM_COLUMN(AmountBreakdown, Id5),     ORM_COLUMN(AmountBreakdown, Text5),
                          ORM_COLUMN(AmountBreakdown, Amount1), ORM_COLUMN(AmountBreakdown, Amount2),
                          ORM_COLUMN(AmountBreakdown, Amount3), ORM_COLUMN(AmountBreakdown, Amount4),
                          ORM_COLUMN(AmountBreakdown, Amount5), ORM_COLUMN(AmountBreakdown, Amount6),
                          ORM_COLUMN(AmountBreakdown, Amount7), ORM_COLUMN(AmountBreakdown, Amount8),
                          ORM_COLUMN(AmountBreakdown, Amount9), ORM_COLUMN(AmountBreakdown, Date),
                          ORM_COLUMN(AmountBreakdown, SavedAt)};
    }
};

struct AmountBreakdownRow : AmountBreakdown
{
    qint32 LocalId = 0; // the row's key; the detail page is opened by it

    // Amount N divided by the total; zero when the total is zero.
    Decimal Ratio(int n) const;
    Decimal Ratio1() const { return Ratio(1); }
    Decimal Ratio2() const { return Ratio(2); }
    Decimal Ratio3() const { return Ratio(3); }
    Decimal Ratio4() const { return Ratio(4); }
    Decimal Ratio5() const { return Ratio(5); }
    Decimal Ratio6() const { return Ratio(6); }
    // "amount | ratio" for part N.
    QString AmountText(int n) const;
    QString Amount1Text() const { return AmountText(1); }
    QString Amount2Text() const { return AmountText(2); }
    QString Amount3Text() const { return AmountText(3); }
    QString Amount4Text() const { return AmountText(4); }
    QString Amount5Text() const { return AmountText(5); }
    QString Amount6Text() const { return AmountText(6); }
    QString TotalText() const;

    // The nine amounts, for merging rows.
    Decimal& AmountRef(int n);
    const Decimal& AmountRef(int n) const;

    static constexpr const char* TableName = "AmountBreakdownRow";
    static constexpr auto Columns()
    {
        return std::tuple_cat(AmountBreakdown::Columns(), std::tuple{ORM_KEY(AmountBreakdownRow, LocalId)});
    }
    static constexpr auto Computed()
    {
        using R = AmountBreakdownRow;
        return std::tuple{ORM_COMPUTED(R, Ratio1),      ORM_COMPUTED(R, Ratio2),      ORM_COMPUTED(R, Ratio3),
                          ORM_COMPUTED(R, Ratio4),      ORM_COMPUTED(R, Ratio5),      ORM_COMPUTED(R, Ratio6),
                          ORM_COMPUTED(R, Amount1Text), ORM_COMPUTED(R, Amount2Text), ORM_COMPUTED(R, Amount3Text),
                          ORM_COMPUTED(R, Amount4Text), ORM_COMPUTED(R, Amount5Text), ORM_COMPUTED(R, Amount6Text),
                          ORM_COMPUTED(R, TotalText)};
    }
};
