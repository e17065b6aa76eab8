#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include "DashboardsTour.h"
#include "AmountTour.h"
#include "RecordsTour.h"
#include "SectionsTour.h"

// One run of the app from a fresh start: it signs in as a demo user of the sample server and
// saves its screens and app data in OUTDIR/<folder>/.
struct TourPass
{
    QString folder;
    QString user; // a demo user's name; the password comes from the sample server's demo data
    QList<QPair<QByteArray, QByteArray>> environment; // set for this pass's app only
    RecordsTourScope records = RecordsTourScope::Essentials;
    DashboardsTourScope dashboards = DashboardsTourScope::None;
    SectionsTourScope sections = SectionsTourScope::None;
    AmountTourScope amount = AmountTourScope::Opening;
    QSize window{390, 844}; // the window's size, in item units
};

// A small phone: its window, and the display it imitates (overriding the tour's own).
inline constexpr QSize SmallPhoneWindow{375, 667};
inline const QList<QPair<QByteArray, QByteArray>> SmallPhoneDisplay{
    {"FC_DISPLAY_WIDTH", "750"}, {"FC_DISPLAY_HEIGHT", "1334"}, {"FC_DISPLAY_DENSITY", "2"}};

// Every pass the tour runs, in order.
inline const QList<TourPass>& TourPasses()
{
    static const QList<TourPass> passes = {
        {QStringLiteral("alex"), QStringLiteral("alex"), {}, RecordsTourScope::Full, DashboardsTourScope::Full, SectionsTourScope::Full,
         AmountTourScope::Full},
        {QStringLiteral("zoë"), QStringLiteral("zoë"), {}, RecordsTourScope::Essentials, DashboardsTourScope::None, SectionsTourScope::Basic},
        {QStringLiteral("dark-de"), QStringLiteral("alex"), {{"FC_APPEARANCE", "2"}, {"FC_LANGUAGE", "de"}},
         RecordsTourScope::Essentials, DashboardsTourScope::Essentials, SectionsTourScope::Full, AmountTourScope::Essentials},
        // The dashboards' other scopes: level 1, level 2, own rows and a role of no scope.
        {QStringLiteral("blair"), QStringLiteral("blair"), {}, RecordsTourScope::None, DashboardsTourScope::Level1,
         SectionsTourScope::None, AmountTourScope::Opening},
        {QStringLiteral("casey"), QStringLiteral("casey"), {}, RecordsTourScope::None, DashboardsTourScope::Level2,
         SectionsTourScope::None, AmountTourScope::Opening},
        {QStringLiteral("drew"), QStringLiteral("drew"), {}, RecordsTourScope::None, DashboardsTourScope::Own,
         SectionsTourScope::None, AmountTourScope::Opening},
        {QStringLiteral("finley"), QStringLiteral("finley"), {}, RecordsTourScope::None, DashboardsTourScope::None,
         SectionsTourScope::None, AmountTourScope::Opening},
        // The chart pages on a small phone, once in each appearance and language.
        {QStringLiteral("small"), QStringLiteral("alex"), SmallPhoneDisplay, RecordsTourScope::None, DashboardsTourScope::Full,
         SectionsTourScope::Full, AmountTourScope::Full, SmallPhoneWindow},
        {QStringLiteral("small-dark-de"), QStringLiteral("alex"),
         SmallPhoneDisplay + QList<QPair<QByteArray, QByteArray>>{{"FC_APPEARANCE", "2"}, {"FC_LANGUAGE", "de"}},
         RecordsTourScope::None, DashboardsTourScope::Full, SectionsTourScope::Full, AmountTourScope::Full, SmallPhoneWindow},
    };
    return passes;
}
