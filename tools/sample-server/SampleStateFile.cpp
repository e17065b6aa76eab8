// What a sample server keeps across runs: the uploads it applied and the next reserved number.
//
// The file is one JSON object: {"NextNumber": n, "Records": [...], "Entries": [...]}, the lists
// in the contract's own JSON, so amounts stay exact.

#include "SampleServerState.h"

#include "server/Json.h"

#include <QFile>
#include <QSaveFile>

#include <simdjson.h>

#include <stdexcept>

namespace {

// A known number replaces the record of that number; a new one is added.
void ReplaceOrAdd(QList<Record>& into, const QList<Record>& records)
{
    // With duplicate numbers, the later record takes the index.
    QHash<QString, qsizetype> pending; // number -> index in records
    for (qsizetype i = 0; i < records.size(); ++i)
        pending.insert(records[i].Number, i);
    for (Record& kept : into) {
        // A number found here is replaced in place and leaves pending, so it is not appended too.
        // E.g. into [A1, B1] with records [B2, C1] gives [A1, B2, C1].
        if (const auto it = pending.constFind(kept.Number); it != pending.constEnd()) {
            kept = records[*it];
            pending.erase(it);
        }
    }
    // Leftovers are appended in incoming order; a duplicated new number is appended once per copy.
    for (const Record& record : records) {
        if (pending.contains(record.Number))
            into.append(record);
    }
}

QByteArray Raw(simdjson::simdjson_result<std::string_view> json)
{
    // value() throws simdjson_error on failure, which LoadStateFile turns into its own error.
    const std::string_view text = json.value();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

void SampleServer::State::ApplyRecords(const QList<Record>& records)
{
    // Updates both the served list and the list saved to the state file, then bumps the version so
    // cached answers are rebuilt.
    ReplaceOrAdd(data.Records, records);
    ReplaceOrAdd(uploadedRecords, records);
    ChangedData();
}

void SampleServer::State::LoadStateFile()
{
    QFile file(options.stateFile);
    // A missing file is a fresh start, not an error.
    if (!file.exists())
        return;
    const auto fail = [&](const QString& detail) {
        return std::runtime_error(
            QStringLiteral("sample server: cannot read the state file %1: %2").arg(options.stateFile, detail).toStdString());
    };
    if (!file.open(QIODevice::ReadOnly))
        throw fail(file.errorString());
    const QByteArray text = file.readAll();
    quint64 savedNext = 0;
    QList<Record> records;
    QList<RecordEntry> entries;
    try {
        simdjson::ondemand::parser parser;
        const simdjson::padded_string json(text.constData(), size_t(text.size()));
        simdjson::ondemand::document state = parser.iterate(json);
        // A missing or mistyped member throws simdjson_error, reported as an unreadable file.
        savedNext = state["NextNumber"].get_uint64();
        simdjson::ondemand::array recordList = state["Records"].get_array();
        records = Json::ReadList<Record>(Raw(recordList.raw_json()), QStringLiteral("Records")).value_or(QList<Record>());
        simdjson::ondemand::array entryList = state["Entries"].get_array();
        entries = Json::ReadList<RecordEntry>(Raw(entryList.raw_json()), QStringLiteral("Entries"))
                      .value_or(QList<RecordEntry>());
    } catch (const simdjson::simdjson_error& error) {
        throw fail(QString::fromLatin1(error.what()));
    } catch (const Json::JsonError& error) {
        throw fail(QString::fromUtf8(error.what()));
    }
    // Applied only once the whole file has parsed, so a bad file changes nothing.
    ApplyRecords(records);
    data.Entries.append(entries);
    uploadedEntries = entries;
    // A generated next number that is already higher than the saved one is kept.
    nextNumber = std::max(nextNumber, savedNext);
}

bool SampleServer::State::SaveStateFile() const
{
    // With no file configured, saving counts as done.
    if (options.stateFile.isEmpty())
        return true;
    // QSaveFile writes to a temporary and replaces the file only on commit, so a failed write
    // leaves the previous state intact.
    QSaveFile file(options.stateFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("{\"NextNumber\": " + QByteArray::number(nextNumber) + ",\n\"Records\": " + Json::WriteList(uploadedRecords)
               + ",\n\"Entries\": " + Json::WriteList(uploadedEntries) + "}\n");
    return file.commit();
}
