/*
 * Declares the report records downloaded per unit and period, along with their device rows. Each
 * server type lists its columns in Columns(). Its Row subclass appends SavedAt, plus a LocalId key
 * for the amount kinds, and may add indexes and computed display texts whose bodies are in
 * Reports.cpp. Every ToLocalRow goes through MakeLocalRow, so the server fields are copied and
 * SavedAt is set on the device. One macro builds the three-amount rows and a second builds kinds B
 * and C; both are undefined after use.
 */
#pragma once

#include "../Decimal.h"
#include "LocalRow.h"

#include <QDateTime>
#include <QString>

// Figures per unit and report period: counts, amounts, month totals and breakdowns.

struct CountSummaryRow;
struct CountSummary
{
    qint32 Year = 0;
    qint32 Month = 0;
    QString Level1Code;
    QString Level2Code;
    QString Level2Name;
    QString Text1;
    qint32 Number1 = 0;
    qint32 Number2 = 0;
    QString Text2;
    // Indexed in CountSummaryRow, separately from Level2Code.
    qint32 Level3Id = 0;
    qint32 ItemId = 0;
    QString Level3Name;
    qint32 Kind = 0; // 1 or 2
    qint32 Count = 0;

    // Defined at the end of this header, once CountSummaryRow is complete.
    CountSummaryRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(CountSummary, Year), ORM_COLUMN(CountSummary, Month),
                          ORM_COLUMN(CountSummary, Level1Code), ORM_COLUMN(CountSummary, Level2Code),
                          ORM_COLUMN(CountSummary, Level2Name), ORM_COLUMN(CountSummary, Text1),
                          ORM_COLUMN(CountSummary, Number1), ORM_COLUMN(CountSummary, Number2),
                          ORM_COLUMN(CountSummary, Text2), ORM_COLUMN(CountSummary, Level3Id),
                          ORM_COLUMN(CountSummary, ItemId), ORM_COLUMN(CountSummary, Level3Name),
                          ORM_COLUMN(CountSummary, Kind), ORM_COLUMN(CountSummary, Count)};
    }
};
// Has no key column. The flat index tuple below gives two separate single-member indexes, one on
// Level3Id and one on Level2Code, not one combined index.
struct CountSummaryRow : CountSummary
{
    // Stamped with the device's time in ToLocalRow.
    QDateTime SavedAt;
    qint32 CountKind1 = 0; // filled by the groupings
    // Not part of the server record; like CountKind1, it starts at 0 and is a stored column of the
    // row.
    qint32 CountKind2 = 0;

    // Each text is Formats::FormatNumber applied to the matching count.
    QString CountText() const;
    QString CountKind1Text() const;
    QString CountKind2Text() const;

    static constexpr const char* TableName = "CountSummaryRow";
    // The server columns come first, then SavedAt, CountKind1 and CountKind2, so the grouped
    // counts are stored with the row.
    static constexpr auto Columns()
    {
        return std::tuple_cat(CountSummary::Columns(),
                              std::tuple{ORM_COLUMN(CountSummaryRow, SavedAt), ORM_COLUMN(CountSummaryRow, CountKind1),
                                         ORM_COLUMN(CountSummaryRow, CountKind2)});
    }
    // One account's or one level-2 unit's rows, as the sectioned list reads them.
    static constexpr auto Indexes() { return std::tuple{&CountSummary::Level3Id, &CountSummary::Level2Code}; }
    static constexpr auto Computed()
    {
        // Each text is derived from its count when called, so it reflects CountKind1 and
        // CountKind2 once the groupings have set them.
        return std::tuple{ORM_COMPUTED(CountSummaryRow, CountText), ORM_COMPUTED(CountSummaryRow, CountKind1Text),
                          ORM_COMPUTED(CountSummaryRow, CountKind2Text)};
    }
};
inline CountSummaryRow CountSummary::ToLocalRow() const { return MakeLocalRow<CountSummaryRow>(*this); }

struct AmountPairRow;
// Level-4 amounts: Text1 holds the account (level-3) code, Text3 the item's name.
struct AmountPair
{
    QString Text1, Text2, Text3;
    qint32 Year = 0;
    qint32 Month = 0;
    Decimal Amount1, Amount2;
    AmountPairRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(AmountPair, Text1), ORM_COLUMN(AmountPair, Text2), ORM_COLUMN(AmountPair, Text3),
                          ORM_COLUMN(AmountPair, Year), ORM_COLUMN(AmountPair, Month), ORM_COLUMN(AmountPair, Amount1),
                          ORM_COLUMN(AmountPair, Amount2)};
    }
};
// The row's LocalId key and SavedAt follow the seven server columns in the table.
struct AmountPairRow : AmountPair
{
    // ORM_KEY makes it the row's key. CountSummaryRow and MonthTotalsRow have no such key.
    qint32 LocalId = 0;
    QDateTime SavedAt;
    QString Amount1Text() const;
    static constexpr const char* TableName = "AmountPairRow";
    static constexpr auto Columns()
    {
        return std::tuple_cat(AmountPair::Columns(),
                              std::tuple{ORM_KEY(AmountPairRow, LocalId), ORM_COLUMN(AmountPairRow, SavedAt)});
    }
    static constexpr auto Computed() { return std::tuple{ORM_COMPUTED(AmountPairRow, Amount1Text)}; }
};
inline AmountPairRow AmountPair::ToLocalRow() const { return MakeLocalRow<AmountPairRow>(*this); }

// The local row of a three-amount kind: its own key, the saved-at time and two amount texts.
#define FC_AMOUNT_TRIPLE_ROW(Kind)                                                                         \
    struct Kind##Row : Kind                                                                                \
    {                                                                                                      \
        qint32 LocalId = 0;                                                                                \
        QDateTime SavedAt;                                                                                 \
        QString Amount1Text() const;                                                                       \
        QString Amount2Text() const;                                                                       \
        static constexpr const char* TableName = #Kind "Row";                                             \
        static constexpr auto Columns()                                                                    \
        {                                                                                                  \
            return std::tuple_cat(Kind::Columns(),                                                         \
                                  std::tuple{ORM_KEY(Kind##Row, LocalId), ORM_COLUMN(Kind##Row, SavedAt)}); \
        }                                                                                                  \
        static constexpr auto Computed()                                                                   \
        {                                                                                                  \
            return std::tuple{ORM_COMPUTED(Kind##Row, Amount1Text), ORM_COMPUTED(Kind##Row, Amount2Text)}; \
        }                                                                                                  \
    };                                                                                                     \
    inline Kind##Row Kind::ToLocalRow() const { return MakeLocalRow<Kind##Row>(*this); }

// The three-amount kinds. A: level-1 amounts (Text1 the level-1 code, Text2 its name).
struct AmountTripleARow;
// Written out by hand instead of with the kind macro below, because it has only Text1 and Text2,
// where B and C have three texts.
struct AmountTripleA
{
    QString Text1, Text2;
    qint32 Year = 0;
    qint32 Month = 0;
    Decimal Amount1, Amount2, Amount3;
    AmountTripleARow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(AmountTripleA, Text1),   ORM_COLUMN(AmountTripleA, Text2),
                          ORM_COLUMN(AmountTripleA, Year),    ORM_COLUMN(AmountTripleA, Month),
                          ORM_COLUMN(AmountTripleA, Amount1), ORM_COLUMN(AmountTripleA, Amount2),
                          ORM_COLUMN(AmountTripleA, Amount3)};
    }
};
// Must come after the complete AmountTripleA, because the generated row derives from it and
// defines AmountTripleA::ToLocalRow inline.
FC_AMOUNT_TRIPLE_ROW(AmountTripleA)

// B: level-2 amounts (Text1 the level-1 code, Text2 the level-2 code, Text3 its name).
// C: level-3 amounts (Text1 the level-2 code, Text2 the account code, Text3 its name).
#define FC_AMOUNT_TRIPLE_KIND(Kind)                                                                        \
    struct Kind##Row;                                                                                      \
    struct Kind                                                                                            \
    {                                                                                                      \
        QString Text1, Text2, Text3;                                                                       \
        qint32 Year = 0;                                                                                   \
        qint32 Month = 0;                                                                                  \
        Decimal Amount1, Amount2, Amount3;                                                                 \
        Kind##Row ToLocalRow() const;                                                                      \
        static constexpr auto Columns()                                                                    \
        {                                                                                                  \
            return std::tuple{ORM_COLUMN(Kind, Text1),   ORM_COLUMN(Kind, Text2),   ORM_COLUMN(Kind, Text3), \
                              ORM_COLUMN(Kind, Year),    ORM_COLUMN(Kind, Month),   ORM_COLUMN(Kind, Amount1), \
                              ORM_COLUMN(Kind, Amount2), ORM_COLUMN(Kind, Amount3)};                       \
        }                                                                                                  \
    };                                                                                                     \
    FC_AMOUNT_TRIPLE_ROW(Kind)

FC_AMOUNT_TRIPLE_KIND(AmountTripleB)
FC_AMOUNT_TRIPLE_KIND(AmountTripleC)
#undef FC_AMOUNT_TRIPLE_KIND
#undef FC_AMOUNT_TRIPLE_ROW

struct MonthTotalsRow;
// Its row adds only SavedAt: unlike the amount kinds, it has no LocalId key, and it declares no
// indexes or computed texts.
struct MonthTotals
{
    QString Text1;
    qint32 Year = 0;
    qint32 Month = 0;
    QString Text2;
    // Three Decimal amounts, as in the three-amount kinds, but here Text2 comes after the period
    // fields rather than before them.
    Decimal Amount1, Amount2, Amount3;
    MonthTotalsRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(MonthTotals, Text1), ORM_COLUMN(MonthTotals, Year), ORM_COLUMN(MonthTotals, Month),
                          ORM_COLUMN(MonthTotals, Text2), ORM_COLUMN(MonthTotals, Amount1),
                          ORM_COLUMN(MonthTotals, Amount2), ORM_COLUMN(MonthTotals, Amount3)};
    }
};
struct MonthTotalsRow : MonthTotals
{
    // Set to the device's time by ToLocalRow, not taken from the server.
    QDateTime SavedAt;
    static constexpr const char* TableName = "MonthTotalsRow";
    static constexpr auto Columns() { return std::tuple_cat(MonthTotals::Columns(), std::tuple{ORM_COLUMN(MonthTotalsRow, SavedAt)}); }
};
// Copies the seven server columns and stamps SavedAt through MakeLocalRow.
inline MonthTotalsRow MonthTotals::ToLocalRow() const { return MakeLocalRow<MonthTotalsRow>(*this); }
