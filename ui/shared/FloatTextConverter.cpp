/*
 * Turns a QML value that holds a number into amount text. The value is first written in the
 * current locale and parsed back as a 32-bit float, then re-emitted from the float's shortest
 * scientific digits. Digits that Decimal::Parse accepts go through Formats::FormatAmount; the rest
 * go through FormatHuge, which expands them by hand with comma grouping and a zero fraction. A
 * value that gives no finite float passes through untouched, and none maps to null.
 */
#include "FloatTextConverter.h"
#include "QmlValue.h"

#include "data/Decimal.h"
#include "data/Formats.h"

#include <QLocale>
#include <QQmlEngine>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {


// The value's text form as the current locale writes it, then read back as a float.
std::optional<float> ParseAsFloat(const QVariant& value)
{
    const QLocale locale;
    QString text;
    // Decimal, double and float are written with shortest round-trip digits; other
    // integer-convertible types except QString and bool go through qlonglong; strings, bool and
    // anything else use toString, so typed text is parsed as it stands.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        text = locale.toString(value.value<Decimal>().ToDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.metaType() == QMetaType::fromType<double>() || value.metaType() == QMetaType::fromType<float>())
        text = locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.canConvert<qlonglong>() && value.metaType() != QMetaType::fromType<QString>()
             && value.metaType() != QMetaType::fromType<bool>())
        text = locale.toString(value.toLongLong());
    else
        text = value.toString();
    bool ok = false;
    // toFloat narrows to float precision, and trimming lets surrounding spaces pass; non-finite
    // results are rejected so the caller gets the original value back.
    const float number = locale.toFloat(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Beyond the decimal type's range a float has no fraction left: group its shortest digits.
QString FormatHuge(std::string_view scientific)
{
    const bool negative = scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    const size_t e = scientific.find_first_of("eE");
    std::string digits;
    for (char ch : scientific.substr(0, e))
        if (ch != '.')
            digits += ch;
    const size_t point = scientific.substr(0, e).find('.');
    const int integerDigits = int(point == std::string_view::npos ? e : point);
    const int exponent = e == std::string_view::npos ? 0 : std::stoi(std::string(scientific.substr(e + 1)));
    // Example: "1.2345e+40" gives digits "12345", integerDigits 1, exponent 40 and length 41, so
    // the digits are padded with 36 zeros to 41 characters.
    const int length = integerDigits + exponent;
    digits.resize(size_t(std::max(length, int(digits.size()))), '0');
    QString text = QString::fromLatin1(digits.data(), length);
    // Commas go in from the right every three characters and stop before position 0, so no leading
    // comma appears; 41 digits get 13 commas.
    for (int i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + text + QLatin1Char('.')
           + QString(Formats::AmountDecimals, QLatin1Char('0'));
}

QString FormatFloat(float number)
{
    // The float's shortest exact text keeps what a float holds and nothing more.
    char buffer[64];
    // chars_format::scientific without a precision gives the shortest text that reads back as the
    // same float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr);
    // Parse failing is what routes values beyond the decimal type's range to FormatHuge.
    if (const auto amount = Decimal::Parse(text))
        return Formats::FormatAmount(*amount);
    return FormatHuge(text);
}

} // namespace

FloatTextConverter::FloatTextConverter(QObject* parent)
    : QObject(parent)
{
}

FloatTextConverter* FloatTextConverter::create(QQmlEngine* engine, QJSEngine*)
{
    // Parented to the engine, so the engine's destruction also deletes this object.
    return new FloatTextConverter(engine);
}

QVariant FloatTextConverter::Convert(const QVariant& value)
{
    // Undefined and null both become a null variant before any parsing is tried.
    if (IsQmlNone(value))
        return QVariant::fromValue(nullptr);
    if (const auto number = ParseAsFloat(value))
        return FormatFloat(*number);
    return value;
}

QVariant FloatTextConverter::ConvertBack(const QVariant&)
{
    return QVariant::fromValue(nullptr);
}
