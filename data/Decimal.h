#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

// Exact decimal number: ±magnitude / 10^scale, magnitude below 2^96, scale 0..28.
// Results are exact when they fit; otherwise the scale is reduced, rounding half away from
// zero. Zero is never negative. Amounts never pass through binary floating point.
class Decimal
{
public:
    static constexpr int MaxScale = 28;

    // Zero with scale 0.
    constexpr Decimal() noexcept = default;
    // Implicit so that integer literals read naturally (Decimal(0), amount * 2).
    constexpr Decimal(int value) noexcept
        : m_magnitude(value < 0 ? static_cast<unsigned __int128>(-static_cast<long long>(value))
                                : static_cast<unsigned __int128>(value))
        , m_negative(value < 0)
    {
    }
    // No silent truncation of fractions or wide integers: use Parse or FromInt.
    template <class T>
        requires std::floating_point<T> || (std::integral<T> && sizeof(T) > sizeof(int))
                 || std::same_as<T, __int128> || std::same_as<T, unsigned __int128>
    Decimal(T) = delete;

    // Parses a JSON number token (-12.50, 1e-3, 1.5E+2); the scale follows the text.
    // More than 28 places are rounded away; nullopt when malformed or the integer part is too large.
    static std::optional<Decimal> Parse(std::string_view text);
    // Same as above for Qt text; non-ASCII text is rejected.
    static std::optional<Decimal> Parse(QStringView text);
    // The exact integer.
    static Decimal FromInt(qint64 value);
    // Builds from raw parts; throws std::out_of_range unless magnitude < 2^96 and scale is 0..28.
    static Decimal FromParts(unsigned __int128 magnitude, bool negative, int scale);

    // Canonical text keeping the scale's digits ("1.50", "-0.001", "0"); Parse reads it back.
    QString ToString() const;
    // ToString as UTF-8/ASCII bytes, e.g. for storage.
    std::string ToStdString() const;
    // Display text rounded to exactly `decimals` places (negative counts as 0), ',' thousands groups.
    QString Format(int decimals, bool groupSeparators = true) const;
    // Nearest double; for charts only, never for amounts.
    double ToDouble() const;
    // Rounds half away from zero to at most `decimals` places (negative counts as 0).
    Decimal Round(int decimals) const;
    // The whole part, toward zero (-1.5 gives -1), exact at any size; scale 0.
    Decimal WholePart() const;

    // True for zero of any scale.
    constexpr bool IsZero() const noexcept { return m_magnitude == 0; }
    // True below zero.
    constexpr bool IsNegative() const noexcept { return m_negative; }
    // Digits after the point, 0..28.
    constexpr int Scale() const noexcept { return m_scale; }
    // The unsigned 96-bit digits of the value.
    constexpr unsigned __int128 Magnitude() const noexcept { return m_magnitude; }

    // Negation; zero stays non-negative.
    Decimal operator-() const noexcept;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // Scale is the larger of both; throws std::overflow_error when the result is too large.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    // As +.
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Scale is the sum of both, rounded down to fit; throws std::overflow_error when too large.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Exact when the quotient ends within 28 places, else rounded to as many places as fit.
    // Throws std::domain_error for a zero divisor, std::overflow_error when too large.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    // By value, across scales.
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

private:
    unsigned __int128 m_magnitude = 0;
    bool m_negative = false;
    quint8 m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
