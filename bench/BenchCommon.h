#pragma once

#include "data/LocalDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

struct sqlite3_stmt;

// Small timing helpers: every goal is a ratio against a baseline measured in the same run.
namespace bench {

// Reads the bench's own arguments. `--smoke` is the quick mode the tests run: every measure
// once, at its smallest size, only to show that the bench still runs to its ratio lines (its
// ratios mean nothing then).
void Init(int argc, char** argv);
bool Smoke();
// How many timed runs to make: `runs`, or one in the quick mode.
int Runs(int runs);
// How many rows to store: `rows`, or a thousandth of them (at least one) in the quick mode.
int Rows(int rows);

// One wall-clock run, in seconds; setup runs before it, untimed.
double Seconds(const std::function<void()>& setup, const std::function<void()>& work);
// Best of Runs(n) wall-clock runs, in seconds; setup runs before each timed run, untimed.
double BestSeconds(int runs, const std::function<void()>& setup, const std::function<void()>& work);
// Takes one sample of each measure (its seconds) per round, the measures in turns, over
// Runs(rounds) rounds, so that a slower stretch of the machine falls on all of them alike.
// Answers the samples of each measure, in the measures' order.
QList<QList<double>> SamplesInTurns(int rounds, const QList<std::function<double()>>& measures);
double Median(QList<double> samples);
double Best(const QList<double>& samples);

void PrintRatio(const char* name, double ratio, const QString& what);

// Spins the event loop until `done` holds; false when limitMs passed first.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000);

// Keeps the run's settings in an INI file inside `folder`, away from the user's own.
void UseSettingsIn(const QTemporaryDir& folder);

// Deterministic, fully filled main records, as a download would bring them.
QList<Record> MakeRecords(int count);

// The plain limit of saving records: one prepared INSERT of the same columns in one
// transaction, values bound by hand, into an empty table. Rows per second.
double PlainRecordInsertRowsPerSecond(const QList<Record>& records, const QString& folder);
// One timed run of that limit into a fresh file at `path` (the store's file settings and table,
// opened and closed within the run); its seconds.
double PlainRecordInsertSeconds(const QList<Record>& records, const QString& path);

// Steps a prepared statement to its end reading every column in its stored type, then resets
// it; answers a (wrapping) sum of what it read, so the reads cannot be left out.
quint64 ReadAll(sqlite3_stmt* statement);

} // namespace bench
