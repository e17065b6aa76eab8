/*
 * Converts main records and their text entries into device rows, and builds the texts the record
 * lists show: prefixed and padded numbers, saved and created times, and the upload state.
 */
#include "Record.h"

#include "../Formats.h"

namespace {

// Left-pads with '0' up to the width; never shortens.
QString PadNumber(const QString& number, int width)
{
    // With width 5, "42" becomes "00042", and "123456" stays as it is.
    return number.size() >= width ? number : QString(width - number.size(), QLatin1Char('0')) + number;
}

} // namespace

RecordRow Record::ToLocalRow() const
{
    return MakeLocalRow<RecordRow>(*this);
}

bool Record::IsServerNumber(const QString& number)
{
    return !number.isEmpty() && number != Formats::NoNumberMarker;
}

bool RecordRow::HasServerNumber() const
{
    return IsServerNumber(Number);
}

QString RecordRow::SavedAtText() const
{
    return Formats::FormatDateTime(SavedAt);
}

QString RecordRow::NumberText() const
{
    // A record without a server number shows its LocalNumber instead; 7, for example, is
    // zero-padded to the local width.
    if (!HasServerNumber())
        return Formats::LocalNumberPrefix + PadNumber(QString::number(LocalNumber), Formats::LocalNumberWidth);
    return Formats::ServerNumberPrefix + PadNumber(Number, Formats::ServerNumberWidth);
}

QString RecordRow::UploadStateText() const
{
    return IsUploaded ? Formats::UploadedStateText : Formats::PendingStateText;
}

QString RecordEntry::CreatedAtText() const
{
    return Formats::FormatDateTime(CreatedAt);
}

RecordEntryRow RecordEntry::ToLocalRow() const
{
    // Copied field by field rather than through MakeLocalRow. The constructor's now-stamp on
    // CreatedAt is replaced by the server's time. LocalId, RecordLocalNumber and IsUploaded keep
    // their defaults.
    RecordEntryRow row;
    row.RecordNumber = RecordNumber;
    row.Text = Text;
    row.UserId = UserId;
    row.CreatedAt = CreatedAt;
    row.Flag = true; // whatever the server sent
    row.SavedAt = Clock::Now();
    return row;
}

RecordEntryRow::RecordEntryRow()
{
    CreatedAt = Clock::Now();
}
