/*
 * Declares the reference records downloaded from the server, along with their device rows. Each
 * server type lists its columns in Columns(). Its Row subclass derives from it and uses tuple_cat
 * to append SavedAt after the server columns; some rows also declare indexes or computed display
 * values. ToLocalRow turns a server record into its row, mostly through MakeLocalRow, which copies
 * the inherited part and sets SavedAt to now. The seven lookup kinds come from one macro that is
 * undefined right after use.
 */
#pragma once

#include "LocalRow.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Reference data the client downloads and only reads: lookup lists, units of levels 1
// and 2, parent records, period records and the pool of reserved numbers.

// Lookup lists. Five kinds carry a number, two do not; all share Id, Text and Flag.
#define FC_LOOKUP_NUMBER qint16 Number = 0;
// Carries its own trailing comma, so the column tuple stays well-formed when the no-number variant
// expands to nothing.
#define FC_LOOKUP_NUMBER_COLUMN(Kind) ORM_COLUMN(Kind, Number),
#define FC_LOOKUP_NOTHING
// Expands to nothing, so a kind built with it has neither a Number member nor a Number column.
#define FC_LOOKUP_NO_COLUMN(Kind)
// Declares Kind and Kind##Row together, with the row deriving from the kind. ToLocalRow is defined
// inline after both structs, so the row type is complete when MakeLocalRow builds it by value.
#define FC_LOOKUP_KIND(Kind, NumberMember, NumberColumn)                                            \
    struct Kind##Row;                                                                               \
    struct Kind                                                                                     \
    {                                                                                               \
        qint32 Id = 0;                                                                              \
        QString Text;                                                                               \
        NumberMember                                                                                \
        bool Flag = false;                                                                          \
        Kind##Row ToLocalRow() const;                                                               \
        static constexpr auto Columns()                                                             \
        {                                                                                           \
            return std::tuple{ORM_COLUMN(Kind, Id), ORM_COLUMN(Kind, Text), NumberColumn(Kind)      \
                                  ORM_COLUMN(Kind, Flag)};                                          \
        }                                                                                           \
    };                                                                                              \
    struct Kind##Row : Kind                                                                         \
    {                                                                                               \
        QDateTime SavedAt;                                                                          \
        static constexpr const char* TableName = #Kind "Row";                                      \
        static constexpr auto Columns()                                                             \
        {                                                                                           \
            return std::tuple_cat(Kind::Columns(), std::tuple{ORM_COLUMN(Kind##Row, SavedAt)});     \
        }                                                                                           \
    };                                                                                              \
    inline Kind##Row Kind::ToLocalRow() const { return MakeLocalRow<Kind##Row>(*this); }

// In the numbered kinds, Number is a qint16 that sits between Text and Flag in both the members
// and the columns. Each table is named after its kind plus Row; LookupF, for example, gives
// "LookupFRow".
FC_LOOKUP_KIND(LookupA, FC_LOOKUP_NUMBER, FC_LOOKUP_NUMBER_COLUMN)
FC_LOOKUP_KIND(LookupB, FC_LOOKUP_NUMBER, FC_LOOKUP_NUMBER_COLUMN)
FC_LOOKUP_KIND(LookupC, FC_LOOKUP_NUMBER, FC_LOOKUP_NUMBER_COLUMN)
FC_LOOKUP_KIND(LookupD, FC_LOOKUP_NUMBER, FC_LOOKUP_NUMBER_COLUMN)
FC_LOOKUP_KIND(LookupE, FC_LOOKUP_NUMBER, FC_LOOKUP_NUMBER_COLUMN)
FC_LOOKUP_KIND(LookupF, FC_LOOKUP_NOTHING, FC_LOOKUP_NO_COLUMN)
FC_LOOKUP_KIND(LookupG, FC_LOOKUP_NOTHING, FC_LOOKUP_NO_COLUMN)
#undef FC_LOOKUP_KIND
#undef FC_LOOKUP_NUMBER
#undef FC_LOOKUP_NUMBER_COLUMN
#undef FC_LOOKUP_NOTHING
#undef FC_LOOKUP_NO_COLUMN

struct LinkTripleRow;
// A child item of lookup list 2: Id1 is its own id, Id2 the id of its lookup-2 parent.
struct LinkTriple
{
    qint32 Id1 = 0;
    qint32 Id2 = 0;
    qint32 Id3 = 0;
    bool Flag = false;
    // Defined after LinkTripleRow, because building and returning the row by value needs its
    // complete type.
    LinkTripleRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(LinkTriple, Id1), ORM_COLUMN(LinkTriple, Id2), ORM_COLUMN(LinkTriple, Id3),
                          ORM_COLUMN(LinkTriple, Flag)};
    }
};
struct LinkTripleRow : LinkTriple
{
    // Set to the device's time by ToLocalRow, not taken from the server.
    QDateTime SavedAt;
    QString Label() const; // how pickers show the item: its id in decimal
    static constexpr const char* TableName = "LinkTripleRow";
    // The column order is Id1, Id2, Id3, Flag, then SavedAt; the row adds no key column.
    static constexpr auto Columns() { return std::tuple_cat(LinkTriple::Columns(), std::tuple{ORM_COLUMN(LinkTripleRow, SavedAt)}); }
    // Exposes Label to the mapping as a computed value alongside the stored columns.
    static constexpr auto Computed() { return std::tuple{ORM_COMPUTED(LinkTripleRow, Label)}; }
};
inline LinkTripleRow LinkTriple::ToLocalRow() const { return MakeLocalRow<LinkTripleRow>(*this); }

struct DualTextItemRow;
// A level-1 unit.
struct DualTextItem
{
    qint32 Id = 0;
    QString Code;
    QString Name;
    qint32 Number = 0;
    DualTextItemRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(DualTextItem, Id), ORM_COLUMN(DualTextItem, Code), ORM_COLUMN(DualTextItem, Name),
                          ORM_COLUMN(DualTextItem, Number)};
    }
};
// Adds only SavedAt to the level-1 unit; it declares no indexes or computed values.
struct DualTextItemRow : DualTextItem
{
    QDateTime SavedAt;
    static constexpr const char* TableName = "DualTextItemRow";
    static constexpr auto Columns() { return std::tuple_cat(DualTextItem::Columns(), std::tuple{ORM_COLUMN(DualTextItemRow, SavedAt)}); }
};
inline DualTextItemRow DualTextItem::ToLocalRow() const { return MakeLocalRow<DualTextItemRow>(*this); }

struct LinkedItemRow;
// A level-2 unit, under one level-1 unit.
struct LinkedItem
{
    qint32 Id = 0;
    qint32 ParentId = 0;
    QString Code;
    QString Name;
    qint32 Number = 0;
    LinkedItemRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(LinkedItem, Id), ORM_COLUMN(LinkedItem, ParentId), ORM_COLUMN(LinkedItem, Code),
                          ORM_COLUMN(LinkedItem, Name), ORM_COLUMN(LinkedItem, Number)};
    }
};
// Like DualTextItemRow, it adds only SavedAt; ParentId is a plain stored column with no index.
struct LinkedItemRow : LinkedItem
{
    QDateTime SavedAt;
    static constexpr const char* TableName = "LinkedItemRow";
    static constexpr auto Columns() { return std::tuple_cat(LinkedItem::Columns(), std::tuple{ORM_COLUMN(LinkedItemRow, SavedAt)}); }
};
inline LinkedItemRow LinkedItem::ToLocalRow() const { return MakeLocalRow<LinkedItemRow>(*this); }

struct InfoRecordRow;
// A parent record that new main records point to.
struct InfoRecord
{
    qint32 Id = 0;
    QString Code;
    QString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11;
    qint32 Number1 = 0;
    qint32 Number2 = 0;
    QString Lookup0Text;
    InfoRecordRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(InfoRecord, Id), ORM_COLUMN(InfoRecord, Code), ORM_COLUMN(InfoRecord, Text1),
                          ORM_COLUMN(InfoRecord, Text2), ORM_COLUMN(InfoRecord, Text3), ORM_COLUMN(InfoRecord, Text4),
                          ORM_COLUMN(InfoRecord, Text5), ORM_COLUMN(InfoRecord, Text6), ORM_COLUMN(InfoRecord, Text7),
                          ORM_COLUMN(InfoRecord, Text8), ORM_COLUMN(InfoRecord, Text9), ORM_COLUMN(InfoRecord, Text10),
                          ORM_COLUMN(InfoRecord, Text11), ORM_COLUMN(InfoRecord, Number1), ORM_COLUMN(InfoRecord, Number2),
                          ORM_COLUMN(InfoRecord, Lookup0Text)};
    }
};
// Besides PeriodRecordRow, this is the only reference row here that declares an index, on the
// inherited Id.
struct InfoRecordRow : InfoRecord
{
    QDateTime SavedAt;
    static constexpr const char* TableName = "InfoRecordRow";
    static constexpr auto Columns() { return std::tuple_cat(InfoRecord::Columns(), std::tuple{ORM_COLUMN(InfoRecordRow, SavedAt)}); }
    // The forms look a record's parent up by its id.
    static constexpr auto Indexes() { return std::tuple{&InfoRecord::Id}; }
};
inline InfoRecordRow InfoRecord::ToLocalRow() const { return MakeLocalRow<InfoRecordRow>(*this); }

struct PeriodRecordRow;
// An item of the period-record list.
struct PeriodRecord
{
    QString Key;
    QString Text2, Text3, Text4, Text5, Text6, Text7, Text8;
    QString Text9; // the list searches it
    // std::optional keeps an absent flag distinct from false.
    std::optional<bool> Flag1, Flag2, Flag3, Flag4, Flag5, Flag6, Flag7, Flag8;
    // Either end of the period may be absent; PeriodText then shows the missing-date text for it.
    std::optional<QDateTime> Date1;
    std::optional<QDateTime> Date2;
    // Not optional, unlike Date1 and Date2.
    QDateTime Date3;
    PeriodRecordRow ToLocalRow() const;
    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(PeriodRecord, Key), ORM_COLUMN(PeriodRecord, Text2), ORM_COLUMN(PeriodRecord, Text3),
                          ORM_COLUMN(PeriodRecord, Text4), ORM_COLUMN(PeriodRecord, Text5), ORM_COLUMN(PeriodRecord, Text6),
                          ORM_COLUMN(PeriodRecord, Text7), ORM_COLUMN(PeriodRecord, Text8), ORM_COLUMN(PeriodRecord, Text9),
                          ORM_COLUMN(PeriodRecord, Flag1), ORM_COLUMN(PeriodRecord, Flag2), ORM_COLUMN(PeriodRecord, Flag3),
                          ORM_COLUMN(PeriodRecord, Flag4), ORM_COLUMN(PeriodRecord, Flag5), ORM_COLUMN(PeriodRecord, Flag6),
                          ORM_COLUMN(PeriodRecord, Flag7), ORM_COLUMN(PeriodRecord, Flag8), ORM_COLUMN(PeriodRecord, Date1),
                          ORM_COLUMN(PeriodRecord, Date2), ORM_COLUMN(PeriodRecord, Date3)};
    }
};
struct PeriodRecordRow : PeriodRecord
{
    QDateTime SavedAt;
    QString PeriodText() const; // "first date | second date"
    QString JoinedText() const; // the non-empty of Text7, Text8, Text3, Text5, Text6, separated
    static constexpr const char* TableName = "PeriodRecordRow";
    // The server columns come first, then SavedAt. The row has no key column; Key is only indexed.
    static constexpr auto Columns() { return std::tuple_cat(PeriodRecord::Columns(), std::tuple{ORM_COLUMN(PeriodRecordRow, SavedAt)}); }
    // The view page finds its row by the key.
    static constexpr auto Indexes() { return std::tuple{&PeriodRecord::Key}; }
    // Both texts are derived from the stored members when called, so they follow any change to the
    // dates or the five joined texts.
    static constexpr auto Computed()
    {
        return std::tuple{ORM_COMPUTED(PeriodRecordRow, PeriodText), ORM_COMPUTED(PeriodRecordRow, JoinedText)};
    }
};
inline PeriodRecordRow PeriodRecord::ToLocalRow() const { return MakeLocalRow<PeriodRecordRow>(*this); }

struct TextItemRow;
// One reserved record number of the pool.
struct TextItem
{
    QString Text;
    TextItemRow ToLocalRow() const;
    static constexpr auto Columns() { return std::tuple{ORM_COLUMN(TextItem, Text)}; }
};
// Has no SavedAt and no key: its columns are exactly TextItem's.
struct TextItemRow : TextItem
{
    static constexpr const char* TableName = "TextItemRow";
    static constexpr auto Columns() { return TextItem::Columns(); }
};
// Builds the row by hand, because MakeLocalRow sets SavedAt and this row has no such member.
inline TextItemRow TextItem::ToLocalRow() const
{
    TextItemRow row;
    // Only the text is copied; the row has nothing else to fill.
    row.Text = Text;
    return row;
}
