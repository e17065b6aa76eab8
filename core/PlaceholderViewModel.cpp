/*
 * Shows the route as the page title, and keeps each query value both by key and as a line in
 * arrival order.
 */
#include "PlaceholderViewModel.h"

void PlaceholderViewModel::SetRoute(const QString& value)
{
    SetProperty(m_route, value, "Route", [this] { SetTitle(m_route); });
}

void PlaceholderViewModel::Receive(const char* name, const QString& value)
{
    const QString key = QString::fromLatin1(name);
    m_values.insert(key, value);
    m_received << key + QStringLiteral(" = ") + value;
    emit ReceivedChanged();
}
