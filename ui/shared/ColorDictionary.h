/*
 * Serves a fixed palette to QML as a singleton whose 27 constant colour properties each read a
 * static accessor. Every accessor passes its own index to At, from 0 for Violet to 26 for
 * WhiteTranslucent, so the property order, the accessor indices and Count must stay in step. QML
 * can also look a colour up by key through Value and Contains. C++ code reaches the single object
 * through Instance, and the QML engine obtains it through create.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough because create takes the engines only by pointer.
class QQmlEngine;
class QJSEngine;

// The colour palette: 27 keyed colours, fixed for the whole run. Pages, styles and controls
// read them by key (ColorDictionary.Primary); the theme sets are built from them.
class ColorDictionary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor Violet READ Violet CONSTANT)
    Q_PROPERTY(QColor Green READ Green CONSTANT)
    Q_PROPERTY(QColor Red READ Red CONSTANT)
    Q_PROPERTY(QColor Coral READ Coral CONSTANT)
    Q_PROPERTY(QColor SkyBlue READ SkyBlue CONSTANT)
    Q_PROPERTY(QColor Blue READ Blue CONSTANT)
    Q_PROPERTY(QColor Primary READ Primary CONSTANT)
    Q_PROPERTY(QColor Accent READ Accent CONSTANT)
    Q_PROPERTY(QColor Orange READ Orange CONSTANT)
    Q_PROPERTY(QColor DarkGrey READ DarkGrey CONSTANT)
    Q_PROPERTY(QColor White READ White CONSTANT)
    Q_PROPERTY(QColor Transparent READ Transparent CONSTANT)
    Q_PROPERTY(QColor Grey1 READ Grey1 CONSTANT)
    Q_PROPERTY(QColor Grey2 READ Grey2 CONSTANT)
    Q_PROPERTY(QColor Grey3 READ Grey3 CONSTANT)
    Q_PROPERTY(QColor Grey4 READ Grey4 CONSTANT)
    Q_PROPERTY(QColor Grey5 READ Grey5 CONSTANT)
    Q_PROPERTY(QColor Grey6 READ Grey6 CONSTANT)
    Q_PROPERTY(QColor Grey7 READ Grey7 CONSTANT)
    Q_PROPERTY(QColor Grey8 READ Grey8 CONSTANT)
    Q_PROPERTY(QColor Grey9 READ Grey9 CONSTANT)
    Q_PROPERTY(QColor Black READ Black CONSTANT)
    Q_PROPERTY(QColor White2 READ White2 CONSTANT)
    Q_PROPERTY(QColor White3 READ White3 CONSTANT)
    Q_PROPERTY(QColor White4 READ White4 CONSTANT)
    Q_PROPERTY(QColor Grey1Alt READ Grey1Alt CONSTANT)
    Q_PROPERTY(QColor WhiteTranslucent READ WhiteTranslucent CONSTANT)

public:
    // Number of palette entries; the accessors use indices 0 to Count - 1, so a new colour needs
    // this raised, a new property and an accessor with the next index.
    static constexpr int Count = 27;

    // The one palette; start-up hands it to ThemeTable (FieldClient.Core) to write the theme.
    static ColorDictionary* Instance();
    // Factory that the QML engine calls for the QML_SINGLETON registration; with the constructor
    // private, objects come only from here or Instance.
    static ColorDictionary* create(QQmlEngine*, QJSEngine*);

    // The keys in dictionary order, and the colour under a key (invalid for an unknown key).
    Q_INVOKABLE static QStringList Keys();
    Q_INVOKABLE static QColor Value(const QString& key);
    // A key counts as present exactly when Value returns a valid colour, so any key Value does not
    // recognise gives false.
    Q_INVOKABLE static bool Contains(const QString& key) { return Value(key).isValid(); }

    static QColor At(int index);
    // The indices follow the Q_PROPERTY order above; reordering one list without the other makes a
    // name return another key's colour.
    static QColor Violet() { return At(0); }
    static QColor Green() { return At(1); }
    static QColor Red() { return At(2); }
    static QColor Coral() { return At(3); }
    static QColor SkyBlue() { return At(4); }
    static QColor Blue() { return At(5); }
    static QColor Primary() { return At(6); }
    static QColor Accent() { return At(7); }
    static QColor Orange() { return At(8); }
    static QColor DarkGrey() { return At(9); }
    static QColor White() { return At(10); }
    static QColor Transparent() { return At(11); }
    static QColor Grey1() { return At(12); }
    static QColor Grey2() { return At(13); }
    static QColor Grey3() { return At(14); }
    static QColor Grey4() { return At(15); }
    static QColor Grey5() { return At(16); }
    static QColor Grey6() { return At(17); }
    static QColor Grey7() { return At(18); }
    static QColor Grey8() { return At(19); }
    static QColor Grey9() { return At(20); }
    static QColor Black() { return At(21); }
    static QColor White2() { return At(22); }
    static QColor White3() { return At(23); }
    static QColor White4() { return At(24); }
    static QColor Grey1Alt() { return At(25); }
    static QColor WhiteTranslucent() { return At(26); }

private:
    // Private, so no code outside the class can build another palette object directly.
    explicit ColorDictionary(QObject* parent = nullptr);
};
