#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "AmountTour.h"
#include "RecordsTour.h"

// One run of the app from a fresh start: it signs in as a demo user of the sample server and
// saves its screens and app data in OUTDIR/<folder>/.
struct TourPass
{
    QString folder;
    QString user; // a demo user's name; the password comes from the sample server's demo data
    QList<QPair<QByteArray, QByteArray>> environment; // set for this pass's app only
    RecordsTourScope records = RecordsTourScope::Essentials;
    AmountTourScope amount = AmountTourScope::Opening;
};

// Every pass the tour runs, in order.
inline const QList<TourPass>& TourPasses()
{
    static const QList<TourPass> passes = {
        {QStringLiteral("alex"), QStringLiteral("alex"), {}, RecordsTourScope::Full, AmountTourScope::Full},
        {QStringLiteral("zoë"), QStringLiteral("zoë"), {}},
        {QStringLiteral("dark-de"), QStringLiteral("alex"), {{"FC_APPEARANCE", "2"}, {"FC_LANGUAGE", "de"}},
         RecordsTourScope::Essentials, AmountTourScope::Essentials},
        // The dashboards' other scopes: level 1, level 2, own rows and a role of no scope.
        {QStringLiteral("blair"), QStringLiteral("blair"), {}, RecordsTourScope::None},
        {QStringLiteral("casey"), QStringLiteral("casey"), {}, RecordsTourScope::None},
        {QStringLiteral("drew"), QStringLiteral("drew"), {}, RecordsTourScope::None},
        {QStringLiteral("finley"), QStringLiteral("finley"), {}, RecordsTourScope::None},
    };
    return passes;
}
