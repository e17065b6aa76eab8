#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The named values that styles, layouts and controls share: font families, font sizes, layout
// words, line heights and named colours. Each name stands for one fixed value everywhere.
class Typography : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Family of captions and buttons.
    Q_PROPERTY(QString FontFamilyA READ FontFamilyA CONSTANT)
    // Family of entries, headings and item texts.
    Q_PROPERTY(QString FontFamilyB READ FontFamilyB CONSTANT)
    // Family of pickers, dashboard texts and item titles (the caption font family).
    Q_PROPERTY(QString FontFamilyC READ FontFamilyC CONSTANT)
    // The glyph font; equal to IconFontFamily.
    Q_PROPERTY(QString FontFamilyD READ FontFamilyD CONSTANT)
    // Family of the application name on the log-in page.
    Q_PROPERTY(QString FontFamilyE READ FontFamilyE CONSTANT)
    // Family name of the bundled glyph font, registered on first use.
    Q_PROPERTY(QString IconFontFamily READ IconFontFamily CONSTANT)
    // Font sizes in logical pixels; A to G differ from each other and from 12.
    Q_PROPERTY(qreal FontSizeA MEMBER m_sizeA CONSTANT)
    Q_PROPERTY(qreal FontSizeB MEMBER m_sizeB CONSTANT)
    Q_PROPERTY(qreal FontSizeC MEMBER m_sizeC CONSTANT)
    Q_PROPERTY(qreal FontSizeD MEMBER m_sizeD CONSTANT)
    Q_PROPERTY(qreal FontSizeE MEMBER m_sizeE CONSTANT)
    Q_PROPERTY(qreal FontSizeF MEMBER m_sizeF CONSTANT)
    Q_PROPERTY(qreal FontSizeG MEMBER m_sizeG CONSTANT)
    Q_PROPERTY(qreal FontSizeH MEMBER m_sizeH CONSTANT)
    Q_PROPERTY(qreal FontSizeI MEMBER m_sizeI CONSTANT)
    // The section headings' size (also the height of the vertical separator).
    Q_PROPERTY(qreal HeadingFontSize MEMBER m_headingSize CONSTANT)
    // Columns of a caption row whose first column may stay empty: widths in logical pixels,
    // -1 for the column that takes the rest.
    Q_PROPERTY(QVariantList RowColumnsC READ RowColumnsC CONSTANT)
    // Layout words (a Word each): A centre, B start, C end, D end, E fill, F centre.
    Q_PROPERTY(int AlignmentA MEMBER m_alignA CONSTANT)
    Q_PROPERTY(int AlignmentB MEMBER m_alignB CONSTANT)
    Q_PROPERTY(int AlignmentC MEMBER m_alignC CONSTANT)
    Q_PROPERTY(int AlignmentD MEMBER m_alignD CONSTANT)
    Q_PROPERTY(int AlignmentE MEMBER m_alignE CONSTANT)
    Q_PROPERTY(int AlignmentF MEMBER m_alignF CONSTANT)
    // Line-height multipliers; LineHeight is the one in force on this platform.
    Q_PROPERTY(qreal DefaultLineHeight READ DefaultLineHeight CONSTANT)
    Q_PROPERTY(qreal AndroidLineHeight READ AndroidLineHeight CONSTANT)
    Q_PROPERTY(qreal LineHeight READ LineHeight CONSTANT)
    // Colours known by name: White, DarkGray, WhiteSmoke, Transparent, LightGray, Gray.
    Q_PROPERTY(QColor NamedColorA READ NamedColorA CONSTANT)
    Q_PROPERTY(QColor NamedColorB READ NamedColorB CONSTANT)
    Q_PROPERTY(QColor NamedColorC READ NamedColorC CONSTANT)
    Q_PROPERTY(QColor NamedColorD READ NamedColorD CONSTANT)
    Q_PROPERTY(QColor NamedColorE READ NamedColorE CONSTANT)
    Q_PROPERTY(QColor NamedColorF READ NamedColorF CONSTANT)

public:
    enum Word { Start, Center, End, Fill };
    Q_ENUM(Word)

    static Typography* create(QQmlEngine*, QJSEngine*);

    static QString FontFamilyA();
    static QString FontFamilyB();
    static QString FontFamilyC();
    static QString FontFamilyD() { return IconFontFamily(); }
    static QString FontFamilyE();
    static QString IconFontFamily(); // registers the bundled font the first time
    static qreal DefaultLineHeight() { return 1.2; }
    static qreal AndroidLineHeight() { return 1.1; }
    static qreal LineHeight();
    static QColor NamedColorA();
    static QColor NamedColorB();
    static QColor NamedColorC();
    static QColor NamedColorD();
    static QColor NamedColorE();
    static QColor NamedColorF();
    static QString NamedColorName(QChar letter);
    static QVariantList RowColumnsC() { return {0, 130, -1}; } // 'A'..'F' -> the colour's name

    // A word as a horizontal or vertical Qt alignment (Fill counts as its start).
    Q_INVOKABLE static int Horizontal(int word);
    Q_INVOKABLE static int Vertical(int word);
    // True when the word makes an element take the whole width or height of its cell.
    Q_INVOKABLE static bool Fills(int word) { return word == Fill; }

private:
    explicit Typography(QObject* parent = nullptr);

    qreal m_sizeA = 14, m_sizeB = 18, m_sizeC = 16, m_sizeD = 13, m_sizeE = 11, m_sizeF = 17, m_sizeG = 15,
          m_sizeH = 13, m_sizeI = 28, m_headingSize = 12;
    int m_alignA = Center, m_alignB = Start, m_alignC = End, m_alignD = End, m_alignE = Fill, m_alignF = Center;
};
