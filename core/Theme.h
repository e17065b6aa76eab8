#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The eight theme colour keys of the application resources. Start-up writes them once from
// the dark or the light set; pages bind to them (Theme.SurfaceColor).
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Text colour of many labels and of entry placeholders.
    Q_PROPERTY(QColor LabelTextColor READ LabelTextColor NOTIFY Changed)
    // Background of surfaces.
    Q_PROPERTY(QColor SurfaceColor READ SurfaceColor NOTIFY Changed)
    // Background of secondary surfaces.
    Q_PROPERTY(QColor SecondarySurfaceColor READ SecondarySurfaceColor NOTIFY Changed)
    // Background of cards and tiles.
    Q_PROPERTY(QColor CardSurfaceColor READ CardSurfaceColor NOTIFY Changed)
    // Secondary texts and pickers.
    Q_PROPERTY(QColor SecondaryTextColor READ SecondaryTextColor NOTIFY Changed)
    // Primary texts.
    Q_PROPERTY(QColor PrimaryTextColor READ PrimaryTextColor NOTIFY Changed)
    // Tertiary texts.
    Q_PROPERTY(QColor TertiaryTextColor READ TertiaryTextColor NOTIFY Changed)
    // Background of the main content of the menu, account and record-form pages.
    Q_PROPERTY(QColor PageBackgroundColor READ PageBackgroundColor NOTIFY Changed)

public:
    enum class Key { LabelTextColor, SurfaceColor, SecondarySurfaceColor, CardSurfaceColor, SecondaryTextColor,
                     PrimaryTextColor, TertiaryTextColor, PageBackgroundColor, Count };

    static Theme* Instance();
    static Theme* create(QQmlEngine*, QJSEngine*); // QML shares the one instance

    QColor Color(Key key) const { return m_colors[int(key)]; }
    void SetColor(Key key, const QColor& color); // replaces the key's value
    static QString KeyName(Key key);
    static QColor Placeholder(Key key); // a key's value before start-up writes the theme

    QColor LabelTextColor() const { return Color(Key::LabelTextColor); }
    QColor SurfaceColor() const { return Color(Key::SurfaceColor); }
    QColor SecondarySurfaceColor() const { return Color(Key::SecondarySurfaceColor); }
    QColor CardSurfaceColor() const { return Color(Key::CardSurfaceColor); }
    QColor SecondaryTextColor() const { return Color(Key::SecondaryTextColor); }
    QColor PrimaryTextColor() const { return Color(Key::PrimaryTextColor); }
    QColor TertiaryTextColor() const { return Color(Key::TertiaryTextColor); }
    QColor PageBackgroundColor() const { return Color(Key::PageBackgroundColor); }

signals:
    void Changed();

private:
    Theme();
    QColor m_colors[int(Key::Count)];
};
