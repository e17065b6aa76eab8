#pragma once

#include "LocalRow.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct RecordRow;
struct RecordEntryRow;

// The organisation's main record as the server sends and receives it.
struct Record
{
    QString Number; // the server's number; none, empty or the no-number marker for a record without one
    qint32 ParentId = 0;
    QString TextA;
    QString TextB;
    qint32 Lookup0Id = 0;
    QString TextC;
    QString TextD;
    qint32 ChoiceA = 0; // 1 or 2: the record tabs' kind
    qint32 Lookup1Id = 0;
    qint32 NumberA = 0;
    qint32 ChoiceB = 0; // 1, 2 or 3
    qint32 Lookup2Id = 0;
    qint32 Lookup3Id = 0;
    qint32 Lookup4Id = 0;
    QString NoteText;
    std::optional<qint32> Lookup5Id;
    std::optional<qint32> Lookup6Id;
    std::optional<qint32> NumberB;
    qint32 UserId = 0;
    QDateTime RecordDate;
    std::optional<QDateTime> RecordDate2; // when the lookup-5 item was chosen

    RecordRow ToLocalRow() const;
    // A number the server gave: neither none, empty nor the no-number marker.
    static bool IsServerNumber(const QString& number);

    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(Record, Number), ORM_COLUMN(Record, ParentId), ORM_COLUMN(Record, TextA),
                          ORM_COLUMN(Record, TextB), ORM_COLUMN(Record, Lookup0Id), ORM_COLUMN(Record, TextC),
                          ORM_COLUMN(Record, TextD), ORM_COLUMN(Record, ChoiceA), ORM_COLUMN(Record, Lookup1Id),
                          ORM_COLUMN(Record, NumberA), ORM_COLUMN(Record, ChoiceB), ORM_COLUMN(Record, Lookup2Id),
                          ORM_COLUMN(Record, Lookup3Id), ORM_COLUMN(Record, Lookup4Id), ORM_COLUMN(Record, NoteText),
                          ORM_COLUMN(Record, Lookup5Id), ORM_COLUMN(Record, Lookup6Id), ORM_COLUMN(Record, NumberB),
                          ORM_COLUMN(Record, UserId), ORM_COLUMN(Record, RecordDate), ORM_COLUMN(Record, RecordDate2)};
    }
};

// A main record on the device.
struct RecordRow : Record
{
    qint32 LocalNumber = 0;       // numbers records made on the device; 0 for downloaded ones
    QDateTime SavedAt;
    bool IsUploaded = false;      // the server has the row's current state
    std::optional<QDateTime> UploadedAt; // last download or upload
    bool Flag = false;
    qint32 RowId = 0;             // the row's own key in its table

    QString SavedAtText() const;
    QString NumberText() const;
    QString UploadStateText() const;
    bool HasServerNumber() const;

    static constexpr const char* TableName = "RecordRow";
    static constexpr auto Columns()
    {
        return std::tuple_cat(Record::Columns(),
                              std::tuple{ORM_COLUMN(RecordRow, LocalNumber), ORM_COLUMN(RecordRow, SavedAt),
                                         ORM_COLUMN(RecordRow, IsUploaded), ORM_COLUMN(RecordRow, UploadedAt),
                                         ORM_COLUMN(RecordRow, Flag), ORM_KEY(RecordRow, RowId)});
    }
    static constexpr auto Computed()
    {
        return std::tuple{ORM_COMPUTED(RecordRow, SavedAtText), ORM_COMPUTED(RecordRow, NumberText),
                          ORM_COMPUTED(RecordRow, UploadStateText)};
    }
    // The forms open a record by either number; the new form asks for the largest local one;
    // sign-out counts the pending rows and the record tabs' caption finds the latest upload
    // (one index for both); the record tabs list the user's own.
    static constexpr auto Indexes()
    {
        return std::tuple{&Record::Number, &RecordRow::LocalNumber, std::tuple{&RecordRow::IsUploaded, &RecordRow::UploadedAt},
                          &Record::UserId};
    }
};

// Its members are all relocatable (texts, dates, numbers): lists of many rows grow by
// reallocation instead of moving each row.
Q_DECLARE_TYPEINFO(RecordRow, Q_RELOCATABLE_TYPE);

// The largest local number ever handed out, kept apart from the records: downloads and
// uploads delete rows, and a number must not come back with them. One row at most.
struct LocalNumberMarkRow
{
    qint32 Value = 0;

    static constexpr const char* TableName = "LocalNumberMarkRow";
    static constexpr auto Columns() { return std::tuple{ORM_COLUMN(LocalNumberMarkRow, Value)}; }
};

// A text entry attached to a main record.
struct RecordEntry
{
    QString RecordNumber;
    QString Text;
    QDateTime CreatedAt;
    qint32 UserId = 0;
    bool Flag = false;

    QString CreatedAtText() const;
    RecordEntryRow ToLocalRow() const;

    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(RecordEntry, RecordNumber), ORM_COLUMN(RecordEntry, Text),
                          ORM_COLUMN(RecordEntry, CreatedAt), ORM_COLUMN(RecordEntry, UserId),
                          ORM_COLUMN(RecordEntry, Flag)};
    }
};

struct RecordEntryRow : RecordEntry
{
    qint32 LocalId = 0;           // the row's key, assigned on insert
    qint32 RecordLocalNumber = 0; // finds the entries of a record without a server number
    QDateTime SavedAt;
    bool IsUploaded = false;

    RecordEntryRow(); // stamps CreatedAt with now

    static constexpr const char* TableName = "RecordEntryRow";
    static constexpr auto Columns()
    {
        return std::tuple_cat(RecordEntry::Columns(),
                              std::tuple{ORM_KEY(RecordEntryRow, LocalId), ORM_COLUMN(RecordEntryRow, RecordLocalNumber),
                                         ORM_COLUMN(RecordEntryRow, SavedAt), ORM_COLUMN(RecordEntryRow, IsUploaded)});
    }
    static constexpr auto Computed() { return std::tuple{ORM_COMPUTED(RecordEntryRow, CreatedAtText)}; }
    // Sign-out counts the pending entries; a record's page lists its entries by its number.
    static constexpr auto Indexes() { return std::tuple{&RecordEntryRow::IsUploaded, &RecordEntry::RecordNumber}; }
};
