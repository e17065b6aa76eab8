// Report figures: month totals, the amount levels, count-summary groupings and breakdowns.
#include "LocalDatabase.h"

#include "Formats.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

using orm::SqlValue;
using orm::Where;

namespace {

// Numeric order of an amount stored as exact decimal text; the values read stay exact.
std::string ByAmountDescending(const char* column)
{
    // The CAST affects only the sort. For example, "9.5" sorts below "10", where text order would
    // put it above.
    return std::string("ORDER BY CAST(\"") + column + "\" AS REAL) DESC";
}

// Kind is the struct whose Year and Month members Row maps; both must match.
template <class Row, class Kind>
Where<Row> Period(qint32 year, qint32 month)
{
    return Where<Row>::Eq(&Kind::Year, year) && Where<Row>::Eq(&Kind::Month, month);
}

} // namespace

std::optional<MonthTotalsRow> LocalDatabase::GetMonthTotals(qint32 year, qint32 month)
{
    return orm::SelectFirst(*m_connection, Period<MonthTotalsRow, MonthTotals>(year, month));
}

QList<CountSummaryRow> LocalDatabase::GetCountSummaries(qint32 year, qint32 month)
{
    return orm::Select(*m_connection, Period<CountSummaryRow, CountSummary>(year, month));
}

// Level 3 matches the account id with =. Levels 2 and 1 match the code with IS, so a NULL code
// binding finds rows without one. Any level other than 2 or 3 acts as level 1. Rows come back in
// table order.
QList<CountSummaryRow> LocalDatabase::GetUnitCountSummaries(qint32 year, qint32 month, int level, qint32 accountId,
                                                            const QString& code)
{
    const char* unit = level == 3 ? "\"Level3Id\" = ?" : level == 2 ? "\"Level2Code\" IS ?" : "\"Level1Code\" IS ?";
    const SqlValue key = level == 3 ? SqlValue(qint64(accountId)) : orm::Value<QString>::ToSql(code);
    return orm::Query<CountSummaryRow>(*m_connection,
                                       std::string("WHERE \"Year\" = ? AND \"Month\" = ? AND ") + unit + " ORDER BY rowid",
                                       {qint64(year), qint64(month), key});
}

// Looks across all periods, not one year and month.
QList<CountSummaryRow> LocalDatabase::GetSharedReportRows(qint32 level3Id)
{
    return orm::Query<CountSummaryRow>(*m_connection, "WHERE \"Level3Id\" = ?", {qint64(level3Id)});
}

QList<AmountTripleARow> LocalDatabase::GetLevel1Amounts(qint32 year, qint32 month)
{
    return orm::Select(*m_connection, Period<AmountTripleARow, AmountTripleA>(year, month), ByAmountDescending("Amount1"));
}

QList<AmountTripleBRow> LocalDatabase::GetLevel2Amounts(qint32 year, qint32 month, const QString& level1Code)
{
    auto where = Period<AmountTripleBRow, AmountTripleB>(year, month);
    // AllCodesText turns off the Text1 filter and lists every level-2 row of the period.
    if (level1Code != Formats::AllCodesText)
        where = where && Where<AmountTripleBRow>::Eq(&AmountTripleB::Text1, level1Code);
    return orm::Select(*m_connection, where, ByAmountDescending("Amount1"));
}

// Ordered by Text3 as text, ascending, rather than by amount.
QList<AmountTripleCRow> LocalDatabase::GetLevel3Amounts(qint32 year, qint32 month, const QString& level2Code)
{
    return orm::Select(*m_connection,
                       Period<AmountTripleCRow, AmountTripleC>(year, month)
                           && Where<AmountTripleCRow>::Eq(&AmountTripleC::Text1, level2Code),
                       orm::OrderBy<AmountTripleCRow>(&AmountTripleC::Text3));
}

std::optional<AmountTripleCRow> LocalDatabase::GetLevel3AmountRow(qint32 year, qint32 month, const QString& level3Code)
{
    return orm::SelectFirst(*m_connection, Period<AmountTripleCRow, AmountTripleC>(year, month)
                                               && Where<AmountTripleCRow>::Eq(&AmountTripleC::Text2, level3Code));
}

QList<AmountPairRow> LocalDatabase::GetLevel4Amounts(qint32 year, qint32 month, const QString& level3Code)
{
    return orm::Select(*m_connection,
                       Period<AmountPairRow, AmountPair>(year, month) && Where<AmountPairRow>::Eq(&AmountPair::Text1, level3Code),
                       ByAmountDescending("Amount1"));
}

namespace {

// One unit's figures while a grouping runs.
struct UnitTotals
{
    // count totals every kind, while kind1 and kind2 hold the parts with Kind 1 and 2. Any other
    // kind adds to count only.
    CountSummaryRow row;
    qint64 count = 0, kind1 = 0, kind2 = 0;
};

// Throws std::overflow_error instead of truncating the sum to 32 bits.
qint32 Checked(qint64 sum)
{
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        throw std::overflow_error("a count summary exceeds the 32-bit range");
    return qint32(sum);
}

// Appends a text to a group key so that none, empty and different texts never collide.
void AppendKeyText(std::string& key, sqlite3_stmt* stmt, int column)
{
    // NULL adds a lone 0 byte, while text adds a 1 byte, the length's bytes and then the text. So
    // NULL, "" and "x" give distinct keys, and the length prefix keeps adjacent texts from running
    // together.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        key.push_back('\0');
        return;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    key.push_back('\1');
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text ? text : "", size_t(size));
}

void AppendKeyInt(std::string& key, qint64 value)
{
    // Appends the raw bytes of the value. Level 3 keys hold only this id, so no tag byte is
    // needed.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

enum class CountLevel { One, Two, Three };

// Groups the period's count rows by unit and kind in table order, merges the kinds of one
// unit into one row and orders the units by their total count, smallest first. Every row
// carries the saved-at time of the first stored row it was built from, so another period or
// unit stored earlier does not make these rows look older or newer than they are.
QList<CountSummaryRow> BuildCountSummaries(orm::Connection& db, CountLevel level, qint32 year, qint32 month,
                                           const QString& code)
{
    std::lock_guard lock(db.Mutex());
    const QString table = orm::Info<CountSummaryRow>().name;
    std::string sql = "SELECT \"Level1Code\", \"Level2Code\", \"Level2Name\", \"Level3Name\", \"Level3Id\", \"Kind\", \"Count\","
                      " \"SavedAt\" FROM "
                      + orm::QuotedName<CountSummaryRow>() + " WHERE \"Year\" = ? AND \"Month\" = ?";
    std::vector<SqlValue> params{qint64(year), qint64(month)};
    // Level 2 narrows to one level-1 code and level 3 to one level-2 code. IS lets a null code
    // match rows without one.
    if (level != CountLevel::One) {
        sql += level == CountLevel::Two ? " AND \"Level1Code\" IS ?" : " AND \"Level2Code\" IS ?";
        params.push_back(orm::Value<QString>::ToSql(code));
    }
    sql += " ORDER BY rowid";
    auto stmt = db.Prepare(sql, table);
    stmt.Bind(params);
    sqlite3_stmt* s = stmt.Handle();

    // The unit's identity: level 1 by its code, level 2 by its code, level 3 by the account id.
    std::unordered_map<std::string, qsizetype> unitIndex;
    std::vector<UnitTotals> units;
    std::string key;
    std::optional<qint64> firstSavedAt;
    while (stmt.Step()) {
        if (!firstSavedAt)
            firstSavedAt = sqlite3_column_int64(s, 7);
        key.clear();
        if (level == CountLevel::Three)
            AppendKeyInt(key, sqlite3_column_int64(s, 4));
        else
            AppendKeyText(key, s, level == CountLevel::One ? 0 : 1);
        auto it = unitIndex.find(key);
        // A unit's identity fields and Kind come from its first row; later rows only add to its
        // counts.
        if (it == unitIndex.end()) {
            UnitTotals unit;
            CountSummaryRow& row = unit.row;
            row.Year = year;
            row.Month = month;
            row.Kind = sqlite3_column_int(s, 5);
            // Level 1 fills Level1Code. Level 2 fills Level1Code, Level2Code and Level2Name. Level
            // 3 fills Level2Code, Level3Name and ItemId.
            if (level != CountLevel::Three)
                row.Level1Code = orm::ReadText(s, 0);
            if (level != CountLevel::One) {
                row.Level2Code = orm::ReadText(s, 1);
            }
            if (level == CountLevel::Two)
                row.Level2Name = orm::ReadText(s, 2);
            if (level == CountLevel::Three) {
                row.Level3Name = orm::ReadText(s, 3);
                row.ItemId = sqlite3_column_int(s, 4);
            }
            units.push_back(std::move(unit));
            // The map stores an index rather than a pointer because units may reallocate as it
            // grows.
            it = unitIndex.emplace(key, qsizetype(units.size() - 1)).first;
        }
        UnitTotals& unit = units[size_t(it->second)];
        const qint64 count = sqlite3_column_int64(s, 6);
        const int kind = sqlite3_column_int(s, 5);
        unit.count += count;
        if (kind == 1)
            unit.kind1 += count;
        else if (kind == 2)
            unit.kind2 += count;
        // Throws as soon as a running total leaves the 32-bit range. For example, two rows of
        // 1,500,000,000 reach 3,000,000,000 at the second row, which is above 2,147,483,647.
        if (unit.count > std::numeric_limits<qint32>::max() || unit.count < std::numeric_limits<qint32>::min())
            Checked(unit.count);
    }

    QList<CountSummaryRow> result;
    result.reserve(qsizetype(units.size()));
    // With no rows the result is empty, so the fallback time of 0 ticks is never seen.
    const QDateTime savedAt = Ticks::ToDateTime(firstSavedAt.value_or(0));
    for (UnitTotals& unit : units) {
        unit.row.SavedAt = savedAt;
        unit.row.Count = Checked(unit.count);
        unit.row.CountKind1 = Checked(unit.kind1);
        unit.row.CountKind2 = Checked(unit.kind2);
        result.append(std::move(unit.row));
    }
    // stable_sort keeps table order among equal totals. For example, counts 5, 3, 5 come out as 3,
    // 5, 5, with the two fives in first-seen order.
    std::stable_sort(result.begin(), result.end(),
                     [](const CountSummaryRow& a, const CountSummaryRow& b) { return a.Count < b.Count; });
    return result;
}

} // namespace

QList<CountSummaryRow> LocalDatabase::BuildLevel1CountSummaries(qint32 year, qint32 month)
{
    return BuildCountSummaries(*m_connection, CountLevel::One, year, month, {});
}

QList<CountSummaryRow> LocalDatabase::BuildLevel2CountSummaries(qint32 year, qint32 month, const QString& level1Code)
{
    return BuildCountSummaries(*m_connection, CountLevel::Two, year, month, level1Code);
}

QList<CountSummaryRow> LocalDatabase::BuildLevel3CountSummaries(qint32 year, qint32 month, const QString& level2Code)
{
    return BuildCountSummaries(*m_connection, CountLevel::Three, year, month, level2Code);
}

namespace {

// Largest Amount7 first; rows with equal totals keep their incoming order.
void OrderByTotalDescending(QList<AmountBreakdownRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AmountBreakdownRow& a, const AmountBreakdownRow& b) { return a.Amount7 > b.Amount7; });
}

// Sums the stored rows whose `unitColumn` equals unitId into one row per sub-unit (level-2
// unit, or user with perUser; only `subUnit`'s when given), in table order: a sub-unit's row takes the ids and names of its
// first row, the sums of the nine amounts and the saved-at time of its last row. Only the
// columns the summary keeps are read, and each group's time is converted once.
QList<AmountBreakdownRow> SumBreakdowns(orm::Connection& db, const char* unitColumn, qint32 unitId, bool perUser,
                                        std::optional<qint32> subUnit = std::nullopt)
{
    std::lock_guard lock(db.Mutex());
    std::string sql = "SELECT \"Id2\", \"Text2\", \"Id3\", \"Text3\", \"Id4\", \"Text4\", \"Text1\", \"Amount1\","
                      " \"Amount2\", \"Amount3\", \"Amount4\", \"Amount5\", \"Amount6\", \"Amount7\", \"Amount8\","
                      " \"Amount9\", \"SavedAt\" FROM "
                      + orm::QuotedName<AmountBreakdownRow>() + " WHERE \"" + unitColumn + "\" = ?";
    std::vector<SqlValue> params{qint64(unitId)};
    if (subUnit) {
        sql += perUser ? " AND \"Id4\" = ?" : " AND \"Id3\" = ?";
        params.push_back(qint64(*subUnit));
    }
    sql += " ORDER BY rowid";
    auto stmt = db.Prepare(sql, orm::Info<AmountBreakdownRow>().name);
    stmt.Bind(params);
    sqlite3_stmt* s = stmt.Handle();
    // index maps a group key to its position, which merged and lastSaved share because they grow
    // together.
    std::unordered_map<qint32, qsizetype> index;
    QList<AmountBreakdownRow> merged;
    std::vector<qint64> lastSaved;
    while (stmt.Step()) {
        // The group key is Id4 with perUser, otherwise Id3.
        const qint32 key = sqlite3_column_int(s, perUser ? 4 : 2);
        auto it = index.find(key);
        if (it == index.end()) {
            AmountBreakdownRow unit;
            unit.Id2 = sqlite3_column_int(s, 0);
            unit.Text2 = orm::ReadText(s, 1);
            unit.Id3 = sqlite3_column_int(s, 2);
            unit.Text3 = orm::ReadText(s, 3);
            // Only per-user groups carry the user's id and name and the Text1 value.
            if (perUser) {
                unit.Id4 = key;
                unit.Text4 = orm::ReadText(s, 5);
                unit.Text1 = orm::ReadText(s, 6);
            }
            it = index.emplace(key, merged.size()).first;
            merged.append(std::move(unit));
            lastSaved.push_back(0);
        }
        AmountBreakdownRow& unit = merged[it->second];
        // Amount n is read from column 6 + n, so Amount1 is column 7 and Amount9 is column 15.
        // Each is added as a Decimal, so the sums stay exact.
        for (int n = 1; n <= 9; ++n)
            unit.AmountRef(n) += orm::Value<Decimal>::Read(s, 6 + n);
        lastSaved[size_t(it->second)] = sqlite3_column_int64(s, 16);
    }
    for (qsizetype i = 0; i < merged.size(); ++i)
        merged[i].SavedAt = Ticks::ToDateTime(lastSaved[size_t(i)]);
    OrderByTotalDescending(merged);
    return merged;
}

} // namespace

// A zero id or a NULL text turns that filter off. ?1 binds level2Id against Id3 and ?2 binds
// level1Id against Id2, matching how SumBreakdowns groups level 1 by Id2 and level 2 by Id3.
QList<AmountBreakdownRow> LocalDatabase::GetBreakdownRows(qint32 level1Id, qint32 level2Id, qint32 level3Id,
                                                          const QString& text)
{
    auto rows = orm::Query<AmountBreakdownRow>(
        *m_connection,
        "WHERE (\"Id3\" = ?1 OR ?1 = 0) AND (\"Id2\" = ?2 OR ?2 = 0) AND (\"Id4\" = ?3 OR ?3 = 0)"
        " AND (\"Text5\" = ?4 OR ?4 IS NULL)",
        {qint64(level2Id), qint64(level1Id), qint64(level3Id), orm::Value<QString>::ToSql(text)});
    OrderByTotalDescending(rows);
    return rows;
}

std::optional<AmountBreakdownRow> LocalDatabase::GetBreakdownRowById(qint32 localId)
{
    return orm::SelectFirst(*m_connection, Where<AmountBreakdownRow>::Eq(&AmountBreakdownRow::LocalId, localId));
}

std::optional<QDateTime> LocalDatabase::GetLatestBreakdownSavedAt()
{
    const auto ticks = orm::Scalar<AmountBreakdownRow>(*m_connection, "SELECT MAX(\"SavedAt\") FROM " + orm::QuotedName<AmountBreakdownRow>());
    return ticks ? std::optional(Ticks::ToDateTime(*ticks)) : std::nullopt;
}

// Sums one level-1 unit's rows into one row per Id3.
QList<AmountBreakdownRow> LocalDatabase::BuildLevel2Breakdowns(qint32 level1Id)
{
    return SumBreakdowns(*m_connection, "Id2", level1Id, false);
}

// Sums one level-2 unit's rows into one row per user, keyed by Id4.
QList<AmountBreakdownRow> LocalDatabase::BuildAmountBreakdowns(qint32 level2Id)
{
    return SumBreakdowns(*m_connection, "Id3", level2Id, true);
}

std::optional<AmountBreakdownRow> LocalDatabase::BuildLevel2Breakdown(qint32 level1Id, qint32 level2Id)
{
    // Restricting to one Id3 leaves at most one group; that group is returned, or nothing if there
    // were no rows.
    const QList<AmountBreakdownRow> rows = SumBreakdowns(*m_connection, "Id2", level1Id, false, level2Id);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

std::optional<AmountBreakdownRow> LocalDatabase::BuildAmountBreakdown(qint32 level2Id, qint32 accountId)
{
    // Restricting to one Id4 leaves at most one per-user group.
    const QList<AmountBreakdownRow> rows = SumBreakdowns(*m_connection, "Id3", level2Id, true, accountId);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}
