#pragma once

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"

// Every kind that crosses the wire; the JSON templates are instantiated for exactly these.
#define FC_JSON_KINDS(X)                                                                           \
    X(Record) X(RecordEntry) X(UserAccount) X(InfoRecord) X(LookupA) X(LookupB) X(LookupC)         \
    X(LookupD) X(LookupE) X(LookupF) X(LookupG) X(LinkTriple) X(DualTextItem) X(LinkedItem)         \
    X(PeriodRecord) X(AmountBreakdown) X(MonthTotals) X(CountSummary) X(AmountPair)                \
    X(AmountTripleA) X(AmountTripleB) X(AmountTripleC) X(TextItem)
