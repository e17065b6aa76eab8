/*
 * Describes a user account as received and as stored locally: UserAccount holds the received
 * fields, and UserAccountRow adds a SavedAt time and a table name. The row's Columns() appends
 * SavedAt after the account's columns through tuple_cat, so the row maps the same columns in the
 * same order plus one. ToLocalRow turns an account into its stored row through MakeLocalRow.
 */
#pragma once

#include "LocalRow.h"

#include <QDateTime>
#include <QString>

// Declared ahead because ToLocalRow returns the row type, which derives from UserAccount and so
// can only be defined after it.
struct UserAccountRow;

// A user account: the sign-in answer, and a level-3 unit of the hierarchy.
struct UserAccount
{
    qint32 Id = 0;
    QString Code;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Text4;
    QString Text5;
    qint32 Level2Id = 0;
    QString Text6;
    qint32 Level1Id = 0;
    QString Text7;
    bool Flag = false; // only flagged accounts are offered as level-3 units

    UserAccountRow ToLocalRow() const;

    static constexpr auto Columns()
    {
        return std::tuple{ORM_COLUMN(UserAccount, Id), ORM_COLUMN(UserAccount, Code), ORM_COLUMN(UserAccount, Text1),
                          ORM_COLUMN(UserAccount, Text2), ORM_COLUMN(UserAccount, Text3), ORM_COLUMN(UserAccount, Text4),
                          ORM_COLUMN(UserAccount, Text5), ORM_COLUMN(UserAccount, Level2Id), ORM_COLUMN(UserAccount, Text6),
                          ORM_COLUMN(UserAccount, Level1Id), ORM_COLUMN(UserAccount, Text7), ORM_COLUMN(UserAccount, Flag)};
    }
};

struct UserAccountRow : UserAccount
{
    QDateTime SavedAt;

    static constexpr const char* TableName = "UserAccountRow";
    static constexpr auto Columns()
    {
        return std::tuple_cat(UserAccount::Columns(), std::tuple{ORM_COLUMN(UserAccountRow, SavedAt)});
    }
};

// Defined after UserAccountRow, once the type it returns is complete.
inline UserAccountRow UserAccount::ToLocalRow() const
{
    return MakeLocalRow<UserAccountRow>(*this);
}
