/*
 * Formats the report rows' counts and amounts for display. It also implements the breakdown row's
 * indexed access to its nine amounts, each part's ratio to the total, and the combined
 * amount-and-ratio texts.
 */
#include "AmountBreakdown.h"
#include "Reports.h"

#include "../Formats.h"

#include <array>

QString CountSummaryRow::CountText() const { return Formats::FormatNumber(Count); }
QString CountSummaryRow::CountKind1Text() const { return Formats::FormatNumber(CountKind1); }
QString CountSummaryRow::CountKind2Text() const { return Formats::FormatNumber(CountKind2); }

QString AmountPairRow::Amount1Text() const { return Formats::FormatNumber(Amount1); }
QString AmountTripleARow::Amount1Text() const { return Formats::FormatNumber(Amount1); }
QString AmountTripleARow::Amount2Text() const { return Formats::FormatNumber(Amount2); }
QString AmountTripleBRow::Amount1Text() const { return Formats::FormatNumber(Amount1); }
QString AmountTripleBRow::Amount2Text() const { return Formats::FormatNumber(Amount2); }
QString AmountTripleCRow::Amount1Text() const { return Formats::FormatNumber(Amount1); }
QString AmountTripleCRow::Amount2Text() const { return Formats::FormatNumber(Amount2); }

AmountBreakdownRow AmountBreakdown::ToLocalRow() const
{
    return MakeLocalRow<AmountBreakdownRow>(*this);
}

// Maps 1..9 to Amount1..Amount9 through a pointer array built on each call. std::array::at throws
// std::out_of_range for any other n, including 0, whose n - 1 wraps to a huge size_t.
Decimal& AmountBreakdownRow::AmountRef(int n)
{
    const std::array<Decimal*, 9> amounts{&Amount1, &Amount2, &Amount3, &Amount4, &Amount5,
                                          &Amount6, &Amount7, &Amount8, &Amount9};
    return *amounts.at(size_t(n - 1));
}

const Decimal& AmountBreakdownRow::AmountRef(int n) const
{
    // Reuses the non-const overload only to look up the reference; nothing is written.
    return const_cast<AmountBreakdownRow*>(this)->AmountRef(n);
}

Decimal AmountBreakdownRow::Ratio(int n) const
{
    // A zero total yields a default Decimal instead of a division by zero.
    if (Amount7.IsZero())
        return Decimal();
    // For example, Amount3 = 25 and Amount7 = 200 give 0.125.
    return Decimal::Parse("1.0").value() * AmountRef(n) / Amount7;
}

QString AmountBreakdownRow::AmountText(int n) const
{
    // With Amount2 = 25 and Amount7 = 100, this is the formatted 25, the separator, then the
    // formatted ratio 0.25.
    return Formats::FormatAmount(AmountRef(n)) + Formats::Separator + Formats::FormatRatio(Ratio(n));
}

QString AmountBreakdownRow::TotalText() const
{
    return Formats::FormatAmount(Amount7);
}
