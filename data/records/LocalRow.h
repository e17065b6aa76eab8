#pragma once

#include "../Ticks.h"
#include "../orm/Schema.h"

// The usual conversion of a server record into its local row: every property copied and
// the saved-at time set to now.
template <class Row, class Kind>
Row MakeLocalRow(const Kind& record)
{
    Row row;
    static_cast<Kind&>(row) = record;
    row.SavedAt = Clock::Now();
    return row;
}
