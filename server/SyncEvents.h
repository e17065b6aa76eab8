#pragma once

#include <QObject>

// Tells pages on the UI thread that a synchronisation step has stored new rows, so a page
// built before the first synchronisation ends can read them without a pull.
class SyncEvents : public QObject
{
    Q_OBJECT

public:
    static SyncEvents& Instance();

signals:
    // The month step stored this month's totals.
    void MonthStored();

private:
    SyncEvents() = default;
};
