#include "Theme.h"

#include "ThemeTable.h"

#include <QQmlEngine>

Theme::Theme()
{
    for (int key = 0; key < int(Key::Count); ++key)
        m_colors[key] = Placeholder(Key(key));
}

QColor Theme::Placeholder(Key key)
{
    // Until start-up writes the theme: the label colour is named colour B, the rest named colour A.
    return QColor::fromString(ThemeTable::NamedColorName(key == Key::LabelTextColor ? 'B' : 'A'));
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
