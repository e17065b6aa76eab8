#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The shell's route table: each route name and the page it opens.
class AppShellRoutes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The route names of the shell's three sections.
    Q_PROPERTY(QString MonthSummarySectionRoute READ MonthSummarySectionRoute CONSTANT)
    Q_PROPERTY(QString RecordTabsSectionRoute READ RecordTabsSectionRoute CONSTANT)
    Q_PROPERTY(QString MenuSectionRoute READ MenuSectionRoute CONSTANT)

public:
    using QObject::QObject;

    // Registers the sixteen routes in table order; registering them again changes nothing.
    Q_INVOKABLE static void RegisterRoutes();
    // The page of a route or of a section route.
    Q_INVOKABLE static QUrl PageFor(const QString& route);

    static QString MonthSummarySectionRoute();
    static QString RecordTabsSectionRoute();
    static QString MenuSectionRoute();
};
