#include "Theme.h"

#include <QQmlEngine>

Theme::Theme()
{
    // Placeholders until start-up writes the theme: the label colour one named colour, the rest another.
    for (QColor& color : m_colors)
        color = QColor(Qt::white);
    m_colors[int(Key::LabelTextColor)] = QColor(Qt::darkGray);
}

Theme* Theme::Instance()
{
    static Theme* theme = new Theme; // lives as long as the process; QML never owns it
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = Instance();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

void Theme::SetColor(Key key, const QColor& color)
{
    if (m_colors[int(key)] == color)
        return;
    m_colors[int(key)] = color;
    emit Changed();
}

QString Theme::KeyName(Key key)
{
    static const char* const names[] = {"LabelTextColor",     "SurfaceColor",     "SecondarySurfaceColor",
                                        "CardSurfaceColor",   "SecondaryTextColor", "PrimaryTextColor",
                                        "TertiaryTextColor", "PageBackgroundColor"};
    return QString::fromLatin1(names[int(key)]);
}
