#pragma once

#include "data/TextSearch.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Shows texts in one letter case: the case that every list search folds to before comparing.
// Bindings call it as CaseFoldConverter.Convert(value); there is no way back.
class CaseFoldConverter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CaseFoldConverter* create(QQmlEngine*, QJSEngine*);

    // The folding of the list searches and of this converter (upper case).
    static QString Fold(const QString& text) { return TextSearch::Fold(text); }

    // None gives none (null), a text its folded form, anything else comes back unchanged.
    Q_INVOKABLE static QVariant Convert(const QVariant& value);
    // Always none.
    Q_INVOKABLE static QVariant ConvertBack(const QVariant& value);

private:
    explicit CaseFoldConverter(QObject* parent = nullptr);
};
