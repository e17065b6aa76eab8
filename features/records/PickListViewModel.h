#pragma once

#include "PickListBase.h"
#include "data/records/Reference.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

// Chooses the info record for the record form below: every stored info record, searched by
// its code when the text is a number and by its name otherwise; a tap hands the record's id
// back. A failed hand-back is told in an alert.
class PickListViewModel : public PickListBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString AnswerFailedTitle = QStringLiteral("Selection failed");
    static inline const QString AnswerFailedMessage = QStringLiteral("The record could not be handed to the form.");
    static inline const QString AnswerFailedButtonText = QStringLiteral("OK");

    explicit PickListViewModel(QObject* parent = nullptr);

    // A whole 32-bit decimal number: white space around it and one leading sign allowed,
    // nothing else (no group separators, no decimal point); none when the text is not one.
    static std::optional<qint32> ParseNumber(const QString& text);

protected:
    QCoro::Task<bool> ReadItems(StoreLoad& load) override;
    QCoro::Task<int> DownloadItems() override;
    void ShowItems(const QString& trimmedSearch) override;
    std::optional<QString> AnswerAt(int index) const override;
    void OnAnswerFailed(std::exception_ptr error) override;

private:
    QList<InfoRecordRow> m_allItems;
};
