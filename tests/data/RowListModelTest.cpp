/*
 * Checks RowListModel, a list model that holds rows of one record kind at a time and exposes
 * stored fields and computed texts as named roles. SetRows replaces the whole list and sets its
 * kind. Append takes only rows of that kind, and an empty model adopts the kind of its first
 * appended row. RemoveAt and Replace edit single rows. Given a list of picks, SetRows shows those
 * rows in pick order as a view over the list; removal then affects only the view and Append is
 * refused. QAbstractItemModelTester watches each model for broken index and signal contracts.
 */
#include "data/RowListModel.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Looks up the role number the model assigns to a property name, giving -1 when the current kind
// has no such name.
int Role(const RowListModel& model, const char* name)
{
    return model.roleNames().key(QByteArray(name), -1);
}

TEST(RowListModel, ExposesStoredAndComputedPropertiesByName)
{
    RowListModel model;
    // Fatal mode aborts at the first model-contract breach instead of only warning.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy countChanged(&model, &RowListModel::CountChanged);

    RecordRow pending;
    pending.LocalNumber = 3;
    pending.TextA = QStringLiteral("Boiler check");
    RecordRow uploaded;
    uploaded.Number = QStringLiteral("77");
    uploaded.IsUploaded = true;
    uploaded.Lookup5Id = 4;
    model.SetRows(QList<RecordRow>{pending, uploaded});

    EXPECT_EQ(model.Count(), 2);
    // Filling an empty model with two rows announces the count change once, not once per row.
    EXPECT_EQ(countChanged.count(), 1);
    // The expected count is written as 27 + 3 names for the RecordRow kind, which include computed
    // texts such as NumberText and UploadStateText.
    EXPECT_EQ(model.roleNames().size(), 27 + 3);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, Role(model, "TextA")).toString(), "Boiler check");
    // An unnumbered pending row shows its local number 3 zero-padded to nine digits after an L-
    // prefix.
    EXPECT_EQ(model.data(first, Role(model, "NumberText")).toString(), "L-000000003");
    EXPECT_FALSE(model.data(first, Role(model, "Lookup5Id")).isValid()); // absent stays absent
    EXPECT_EQ(model.data(model.index(1), Role(model, "Lookup5Id")).toInt(), 4);
    EXPECT_EQ(model.data(model.index(1), Role(model, "UploadStateText")).toString(), "uploaded.png");
    ASSERT_NE(model.At<RecordRow>(1), nullptr);
    EXPECT_EQ(model.At<RecordRow>(1)->Number, "77");
    EXPECT_EQ(model.At<CountSummaryRow>(0), nullptr); // another kind is not handed out

    AmountPairRow pair;
    pair.Amount1 = Decimal::Parse("1234.5").value();
    model.SetRows(QList<AmountPairRow>{pair});
    // Amount1 reads back as plain decimal text, while Amount1Text groups the thousands with a
    // comma.
    EXPECT_EQ(model.data(model.index(0), Role(model, "Amount1")).toString(), "1234.5");
    EXPECT_EQ(model.data(model.index(0), Role(model, "Amount1Text")).toString(), "1,234.5");
    // An empty list of the new kind leaves the model with no rows.
    model.SetRows(QList<AmountPairRow>{});
    EXPECT_EQ(model.Count(), 0);
}

// The lookup-3 picker shows a child item by its label, the item's own id.
TEST(RowListModel, ChildItemsShowTheirIdAsLabel)
{
    RowListModel model;
    // The label is the row's id as plain text, sign included, so -7 shows as "-7".
    model.SetRows(QList<LinkTripleRow>{LinkTriple{301, 3, 1}.ToLocalRow(), LinkTriple{-7, 3, 2}.ToLocalRow()});
    EXPECT_EQ(model.data(model.index(0), Role(model, "Label")).toString(), "301");
    EXPECT_EQ(model.data(model.index(1), Role(model, "Label")).toString(), "-7");
}

} // namespace

namespace {

// Only the first Append, into an empty model, resets the model to take the kind. The next two each
// emit one rowsInserted. countChanged fires for the three accepted appends plus the one removal,
// four in all, while refused calls emit nothing.
TEST(RowListModel, AppendAndRemoveEditInPlace)
{
    RowListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy countChanged(&model, &RowListModel::CountChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    auto record = [](const char* text) {
        RecordRow row;
        row.TextA = QString::fromLatin1(text);
        return row;
    };

    EXPECT_TRUE(model.Append(record("a"))); // an empty list takes the kind
    EXPECT_TRUE(model.Append(record("b")));
    EXPECT_TRUE(model.Append(record("c")));
    EXPECT_FALSE(model.Append(LookupARow{})); // another kind
    EXPECT_EQ(model.Count(), 3);
    EXPECT_EQ(inserted.count(), 2);

    EXPECT_TRUE(model.RemoveAt(1));
    // After b is removed only two rows remain, so index 2 is past the end and is refused like -1.
    EXPECT_FALSE(model.RemoveAt(2));
    EXPECT_FALSE(model.RemoveAt(-1));
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.At<RecordRow>(0)->TextA, QStringLiteral("a"));
    EXPECT_EQ(model.At<RecordRow>(1)->TextA, QStringLiteral("c"));
    EXPECT_EQ(model.data(model.index(1), Role(model, "TextA")).toString(), QStringLiteral("c"));
    EXPECT_EQ(reset.count(), 1); // only the first row set the kind
    EXPECT_EQ(countChanged.count(), 4);
}

} // namespace

namespace {

// A search's view shows the picked rows in the picks' order, drops picks outside the list,
// removes a pick without touching the list and refuses appended rows; a plain list appends again.
TEST(RowListModel, PickedRowsShareTheirList)
{
    RowListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<RecordRow> rows(4);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].TextA = QString::number(i);

    // Picks 7 and -1 fall outside the four rows and are dropped, which leaves the view as row 3
    // then row 1.
    model.SetRows(rows, QList<qsizetype>{3, 1, 7, -1});
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.At<RecordRow>(0)->TextA, QStringLiteral("3"));
    EXPECT_EQ(model.data(model.index(1), Role(model, "TextA")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(model.RemoveAt(0));
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.At<RecordRow>(0)->TextA, QStringLiteral("1"));
    EXPECT_EQ(rows.size(), 4);
    EXPECT_FALSE(model.Append(RecordRow{}));

    // SetRows without picks turns the model back into a plain list, so Append works again and the
    // count is the four rows plus one.
    model.SetRows(rows);
    EXPECT_TRUE(model.Append(RecordRow{}));
    EXPECT_EQ(model.Count(), 5);
}

} // namespace

namespace {

// A newer copy of one row: announced as that row's change, in a plain list and in a search's
// view, without touching the list the model was given; other kinds and indexes are refused.
TEST(RowListModel, ReplaceChangesOneRowInPlace)
{
    RowListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QList<RecordRow> rows(3);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].TextA = QString::number(i);
    RecordRow newer;
    newer.TextA = QStringLiteral("newer");

    // Both passes use one model: first a plain list, then a view picking rows 2 and 1. Model row 1
    // is list row 1 in both, while model row 0 is list row 0 or list row 2.
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked);
        picked ? model.SetRows(rows, QList<qsizetype>{2, 1}) : model.SetRows(rows);
        // Clearing the spies after SetRows keeps its own reset out of the counts, so Replace must
        // show exactly one dataChanged for row 1 and no reset.
        changed.clear();
        reset.clear();
        EXPECT_TRUE(model.Replace(1, newer));
        // Count() is one past the last row and is refused.
        EXPECT_FALSE(model.Replace(int(model.Count()), newer));
        EXPECT_FALSE(model.Replace(0, LookupARow{}));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
        EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 1);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(model.data(model.index(1), Role(model, "TextA")).toString(), QStringLiteral("newer"));
        EXPECT_EQ(model.At<RecordRow>(0)->TextA, picked ? QStringLiteral("2") : QStringLiteral("0"));
        EXPECT_EQ(rows[1].TextA, QStringLiteral("1"));
    }
}

} // namespace
