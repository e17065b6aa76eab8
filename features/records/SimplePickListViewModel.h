#pragma once

#include "PickListBase.h"
#include "data/records/Reference.h"

#include <QtQml/qqmlregistration.h>

// Chooses the lookup item for the record form below: every stored item of the form's lookup,
// searched by its text; a tap hands the item's id back under the key-kind key (the id key
// carries 0). A failed hand-back is recorded.
class SimplePickListViewModel : public PickListBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SimplePickListViewModel(QObject* parent = nullptr);

protected:
    QCoro::Task<bool> ReadItems(StoreLoad& load) override;
    QCoro::Task<int> DownloadItems() override;
    void ShowItems(const QString& trimmedSearch) override;
    std::optional<QString> AnswerAt(int index) const override;
    void OnAnswerFailed(std::exception_ptr error) override;

private:
    QList<LookupARow> m_allItems;
};
