/*
 * Declares a QML singleton that serves 59 constant one-character glyph strings by name. Every
 * Q_PROPERTY reads a static accessor, and each accessor calls At with a fixed index into the table
 * in StringDictionary.cpp. The property list, the accessor indices and that table's entry order
 * must all agree, and the table keys must match the property names, so that Value and Keys line up
 * with the properties. QML reads glyphs either as properties or by key through Value and Contains.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough because create takes the engines only by pointer.
class QQmlEngine;
class QJSEngine;

// Keyed glyph texts: each value is one pictogram of the glyph font (Typography.IconFontFamily).
// Labels that show one use DetailLabelStyle or IconButtonStyle, which select that font.
class StringDictionary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString IconGlyph01 READ IconGlyph01 CONSTANT)
    Q_PROPERTY(QString IconGlyph02 READ IconGlyph02 CONSTANT)
    Q_PROPERTY(QString IconGlyph03 READ IconGlyph03 CONSTANT)
    Q_PROPERTY(QString IconGlyph04 READ IconGlyph04 CONSTANT)
    Q_PROPERTY(QString IconGlyph05 READ IconGlyph05 CONSTANT)
    Q_PROPERTY(QString IconGlyph06 READ IconGlyph06 CONSTANT)
    Q_PROPERTY(QString IconGlyph07 READ IconGlyph07 CONSTANT)
    Q_PROPERTY(QString IconGlyph08 READ IconGlyph08 CONSTANT)
    Q_PROPERTY(QString IconGlyph09 READ IconGlyph09 CONSTANT)
    Q_PROPERTY(QString IconGlyph10 READ IconGlyph10 CONSTANT)
    Q_PROPERTY(QString IconGlyph11 READ IconGlyph11 CONSTANT)
    Q_PROPERTY(QString IconGlyph12 READ IconGlyph12 CONSTANT)
    Q_PROPERTY(QString IconGlyph13 READ IconGlyph13 CONSTANT)
    Q_PROPERTY(QString IconGlyph14 READ IconGlyph14 CONSTANT)
    Q_PROPERTY(QString IconGlyph15 READ IconGlyph15 CONSTANT)
    Q_PROPERTY(QString IconGlyph16 READ IconGlyph16 CONSTANT)
    Q_PROPERTY(QString TileIconGlyphA READ TileIconGlyphA CONSTANT)
    Q_PROPERTY(QString IconGlyph18 READ IconGlyph18 CONSTANT)
    Q_PROPERTY(QString IconGlyph19 READ IconGlyph19 CONSTANT)
    Q_PROPERTY(QString IconGlyph20 READ IconGlyph20 CONSTANT)
    Q_PROPERTY(QString IconGlyph21 READ IconGlyph21 CONSTANT)
    Q_PROPERTY(QString TileArrowGlyph READ TileArrowGlyph CONSTANT)
    Q_PROPERTY(QString RowIconGlyphB READ RowIconGlyphB CONSTANT)
    Q_PROPERTY(QString IconGlyph24 READ IconGlyph24 CONSTANT)
    Q_PROPERTY(QString IconGlyph25 READ IconGlyph25 CONSTANT)
    Q_PROPERTY(QString IconGlyph26 READ IconGlyph26 CONSTANT)
    Q_PROPERTY(QString IconGlyph27 READ IconGlyph27 CONSTANT)
    Q_PROPERTY(QString IconGlyph28 READ IconGlyph28 CONSTANT)
    Q_PROPERTY(QString MonthSummaryGlyph READ MonthSummaryGlyph CONSTANT)
    Q_PROPERTY(QString IconGlyph30 READ IconGlyph30 CONSTANT)
    Q_PROPERTY(QString RowIconGlyphA READ RowIconGlyphA CONSTANT)
    Q_PROPERTY(QString IconGlyph32 READ IconGlyph32 CONSTANT)
    Q_PROPERTY(QString IconGlyph33 READ IconGlyph33 CONSTANT)
    Q_PROPERTY(QString IconGlyph34 READ IconGlyph34 CONSTANT)
    Q_PROPERTY(QString IconGlyph35 READ IconGlyph35 CONSTANT)
    Q_PROPERTY(QString IconGlyph36 READ IconGlyph36 CONSTANT)
    Q_PROPERTY(QString IconGlyph37 READ IconGlyph37 CONSTANT)
    Q_PROPERTY(QString IconGlyph38 READ IconGlyph38 CONSTANT)
    Q_PROPERTY(QString IconGlyph39 READ IconGlyph39 CONSTANT)
    Q_PROPERTY(QString IconGlyph40 READ IconGlyph40 CONSTANT)
    Q_PROPERTY(QString TileIconGlyphB READ TileIconGlyphB CONSTANT)
    Q_PROPERTY(QString IconGlyph42 READ IconGlyph42 CONSTANT)
    Q_PROPERTY(QString IconGlyph43 READ IconGlyph43 CONSTANT)
    Q_PROPERTY(QString IconGlyph44 READ IconGlyph44 CONSTANT)
    Q_PROPERTY(QString IconGlyph45 READ IconGlyph45 CONSTANT)
    Q_PROPERTY(QString IconGlyph46 READ IconGlyph46 CONSTANT)
    Q_PROPERTY(QString IconGlyph47 READ IconGlyph47 CONSTANT)
    Q_PROPERTY(QString AddEntryGlyph READ AddEntryGlyph CONSTANT)
    Q_PROPERTY(QString IconGlyph49 READ IconGlyph49 CONSTANT)
    Q_PROPERTY(QString IconGlyph50 READ IconGlyph50 CONSTANT)
    Q_PROPERTY(QString IconGlyph51 READ IconGlyph51 CONSTANT)
    Q_PROPERTY(QString IconGlyph52 READ IconGlyph52 CONSTANT)
    Q_PROPERTY(QString IconGlyph53 READ IconGlyph53 CONSTANT)
    Q_PROPERTY(QString RowIconGlyphC READ RowIconGlyphC CONSTANT)
    Q_PROPERTY(QString IconGlyph55 READ IconGlyph55 CONSTANT)
    Q_PROPERTY(QString MenuGlyph READ MenuGlyph CONSTANT)
    Q_PROPERTY(QString IconGlyph57 READ IconGlyph57 CONSTANT)
    Q_PROPERTY(QString LookupButtonGlyph READ LookupButtonGlyph CONSTANT)
    Q_PROPERTY(QString RecordTabsGlyph READ RecordTabsGlyph CONSTANT)

public:
    // Entry count of the glyph table and the size of its array; the accessor indices run from 0 to
    // 58, so a new glyph needs this raised alongside a new table entry, property and accessor.
    static constexpr int Count = 59;

    // Factory the QML engine uses for the singleton; it returns an object parented to the engine,
    // while every value comes from static members.
    static StringDictionary* create(QQmlEngine*, QJSEngine*);

    // The keys in dictionary order, and the text under a key (null for an unknown key).
    Q_INVOKABLE static QStringList Keys();
    // Matches the key exactly against the table, so a key QML passes must be spelled like the
    // property name.
    Q_INVOKABLE static QString Value(const QString& key);
    // Presence is tested with isNull, not isEmpty: At and Value return a null QString on a miss,
    // while a table hit yields a one-character string.
    Q_INVOKABLE static bool Contains(const QString& key) { return !Value(key).isNull(); }

    // Returns the glyph at a table position, or a null string outside 0 to Count - 1; C++ can read
    // by index without going through a name.
    static QString At(int index);
    // Each accessor's index is its table position, one less than the number in an IconGlyphNN
    // name; the named accessors below take the slot of the number they replace.
    static QString IconGlyph01() { return At(0); }
    static QString IconGlyph02() { return At(1); }
    static QString IconGlyph03() { return At(2); }
    static QString IconGlyph04() { return At(3); }
    static QString IconGlyph05() { return At(4); }
    static QString IconGlyph06() { return At(5); }
    static QString IconGlyph07() { return At(6); }
    static QString IconGlyph08() { return At(7); }
    static QString IconGlyph09() { return At(8); }
    static QString IconGlyph10() { return At(9); }
    static QString IconGlyph11() { return At(10); }
    static QString IconGlyph12() { return At(11); }
    static QString IconGlyph13() { return At(12); }
    static QString IconGlyph14() { return At(13); }
    static QString IconGlyph15() { return At(14); }
    static QString IconGlyph16() { return At(15); }
    // Index 16 fills the slot that IconGlyph17 would take, which is why the numbered names jump
    // from 16 to 18.
    static QString TileIconGlyphA() { return At(16); }
    static QString IconGlyph18() { return At(17); }
    static QString IconGlyph19() { return At(18); }
    static QString IconGlyph20() { return At(19); }
    static QString IconGlyph21() { return At(20); }
    // TileArrowGlyph and RowIconGlyphB take slots 21 and 22, the places of numbers 22 and 23.
    static QString TileArrowGlyph() { return At(21); }
    static QString RowIconGlyphB() { return At(22); }
    static QString IconGlyph24() { return At(23); }
    static QString IconGlyph25() { return At(24); }
    static QString IconGlyph26() { return At(25); }
    static QString IconGlyph27() { return At(26); }
    static QString IconGlyph28() { return At(27); }
    // Slot 28; renaming this property means renaming the table key too, or Value stops finding it
    // by the new name.
    static QString MonthSummaryGlyph() { return At(28); }
    static QString IconGlyph30() { return At(29); }
    // Slot 30, in the place of number 31.
    static QString RowIconGlyphA() { return At(30); }
    static QString IconGlyph32() { return At(31); }
    static QString IconGlyph33() { return At(32); }
    static QString IconGlyph34() { return At(33); }
    static QString IconGlyph35() { return At(34); }
    static QString IconGlyph36() { return At(35); }
    static QString IconGlyph37() { return At(36); }
    static QString IconGlyph38() { return At(37); }
    static QString IconGlyph39() { return At(38); }
    static QString IconGlyph40() { return At(39); }
    // Slot 40, in the place of number 41.
    static QString TileIconGlyphB() { return At(40); }
    static QString IconGlyph42() { return At(41); }
    static QString IconGlyph43() { return At(42); }
    static QString IconGlyph44() { return At(43); }
    static QString IconGlyph45() { return At(44); }
    static QString IconGlyph46() { return At(45); }
    static QString IconGlyph47() { return At(46); }
    // Slot 47, in the place of number 48.
    static QString AddEntryGlyph() { return At(47); }
    static QString IconGlyph49() { return At(48); }
    static QString IconGlyph50() { return At(49); }
    static QString IconGlyph51() { return At(50); }
    static QString IconGlyph52() { return At(51); }
    static QString IconGlyph53() { return At(52); }
    // Slot 53, in the place of number 54.
    static QString RowIconGlyphC() { return At(53); }
    static QString IconGlyph55() { return At(54); }
    // Slots 55, 57 and 58 are named entries as well; the numbered names end with IconGlyph57 in
    // slot 56.
    static QString MenuGlyph() { return At(55); }
    static QString IconGlyph57() { return At(56); }
    static QString LookupButtonGlyph() { return At(57); }
    // The last slot, Count - 1; an entry appended to the table comes after it with index 59 and
    // needs Count raised.
    static QString RecordTabsGlyph() { return At(58); }

private:
    // Private, so objects come only from create; the class holds no state of its own.
    explicit StringDictionary(QObject* parent = nullptr);
};
