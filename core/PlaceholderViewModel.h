#pragma once

#include "BaseViewModel.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the view model of a page that has not been built yet: it accepts every query
// key the routes use and lists what arrived, in order.
class PlaceholderViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    Q_CLASSINFO("query:kind", "Kind")
    Q_CLASSINFO("query:CanAddEntries", "Editable")
    Q_CLASSINFO("query:local", "Local")
    Q_CLASSINFO("query:key", "Key")
    Q_CLASSINFO("query:section", "Section")
    Q_CLASSINFO("query:n1", "N1")
    Q_CLASSINFO("query:n2", "N2")
    Q_CLASSINFO("query:t1", "T1")
    Q_CLASSINFO("query:t2", "T2")
    // The route the page was opened under.
    Q_PROPERTY(QString Route READ Route WRITE SetRoute NOTIFY RouteChanged)
    // "key = value" for each query value received, in the order received.
    Q_PROPERTY(QStringList Received READ Received NOTIFY ReceivedChanged)
#define FC_QUERY_PROPERTY(Name) \
    Q_PROPERTY(QString Name READ Name WRITE Set##Name NOTIFY ReceivedChanged)
    FC_QUERY_PROPERTY(Id)
    FC_QUERY_PROPERTY(Kind)
    FC_QUERY_PROPERTY(Editable)
    FC_QUERY_PROPERTY(Local)
    FC_QUERY_PROPERTY(Key)
    FC_QUERY_PROPERTY(Section)
    FC_QUERY_PROPERTY(N1)
    FC_QUERY_PROPERTY(N2)
    FC_QUERY_PROPERTY(T1)
    FC_QUERY_PROPERTY(T2)
#undef FC_QUERY_PROPERTY

public:
    using BaseViewModel::BaseViewModel;

    QString Route() const { return m_route; }
    void SetRoute(const QString& value);
    QStringList Received() const { return m_received; }

#define FC_QUERY_ACCESSORS(Name)                                 \
    QString Name() const { return m_values.value(#Name); }      \
    void Set##Name(const QString& value) { Receive(#Name, value); }
    FC_QUERY_ACCESSORS(Id)
    FC_QUERY_ACCESSORS(Kind)
    FC_QUERY_ACCESSORS(Editable)
    FC_QUERY_ACCESSORS(Local)
    FC_QUERY_ACCESSORS(Key)
    FC_QUERY_ACCESSORS(Section)
    FC_QUERY_ACCESSORS(N1)
    FC_QUERY_ACCESSORS(N2)
    FC_QUERY_ACCESSORS(T1)
    FC_QUERY_ACCESSORS(T2)
#undef FC_QUERY_ACCESSORS

signals:
    void RouteChanged();
    void ReceivedChanged();

private:
    void Receive(const char* name, const QString& value);

    QString m_route;
    QStringList m_received;
    QHash<QString, QString> m_values;
};
