/*
 * Implements a decimal held as a magnitude below 2^96, a sign and a scale from 0 to MaxScale, the
 * value being magnitude / 10^scale. Results that can outgrow 96 bits are built in a 256-bit Wide
 * of four limbs and brought back by Reduce, which drops fractional digits, rounding half away from
 * zero, until the magnitude fits. Parse tries the plain stored form first, then the general form
 * with an exponent. FromParts checks every value's parts and never keeps a negative zero, which
 * the comparison relies on.
 */
#include "Decimal.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

using U128 = unsigned __int128;
using U64 = std::uint64_t;

// Every stored magnitude is at most this; FromParts throws above it.
constexpr U128 kMaxMagnitude = (U128(1) << 96) - 1;
constexpr int kMaxDigits = 29; // digits of kMaxMagnitude

// 10^19 is the largest power of ten in 64 bits, so the loops below multiply and divide in steps of
// at most 19 digits.
constexpr U64 kPow10[20] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
    100000000000000000ULL, 1000000000000000000ULL, 10000000000000000000ULL};

// Intermediate results (aligned sums, full products, long texts) need up to ~193 bits.
struct Wide
{
    U64 limb[4] = {0, 0, 0, 0}; // little endian
};

Wide ToWide(U128 v)
{
    return Wide{{U64(v), U64(v >> 64), 0, 0}};
}

bool Fits96(const Wide& a)
{
    return a.limb[3] == 0 && a.limb[2] == 0 && (a.limb[1] >> 32) == 0;
}

U128 Low128(const Wide& a)
{
    return (U128(a.limb[1]) << 64) | a.limb[0];
}

void MulSmall(Wide& a, U64 factor)
{
    U64 carry = 0;
    for (U64& l : a.limb) {
        const U128 t = U128(l) * factor + carry;
        l = U64(t);
        carry = U64(t >> 64);
    }
}

void AddSmall(Wide& a, U64 value)
{
    for (U64& l : a.limb) {
        l += value;
        // The sum wrapped only if it came out below the added value; then a carry of 1 moves on,
        // e.g. a limb of 2^64-1 plus 1 becomes 0 and the next limb grows by one.
        if (l >= value)
            return;
        value = 1;
    }
}

// Divides in place, returns the remainder.
U64 DivSmall(Wide& a, U64 divisor)
{
    U128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        const U128 cur = (rem << 64) | a.limb[i];
        a.limb[i] = U64(cur / divisor);
        rem = cur % divisor;
    }
    return U64(rem);
}

void Add(Wide& a, const Wide& b)
{
    U64 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const U128 t = U128(a.limb[i]) + b.limb[i] + carry;
        a.limb[i] = U64(t);
        carry = U64(t >> 64);
    }
}

// Requires a >= b.
void Sub(Wide& a, const Wide& b)
{
    U64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const U64 sub = b.limb[i] + borrow;
        // The borrow also stays 1 when b's limb is at its maximum and adding the borrow wrapped
        // sub to 0.
        borrow = (sub < borrow) || (a.limb[i] < sub) ? 1 : 0;
        a.limb[i] -= sub;
    }
}

int Compare(const Wide& a, const Wide& b)
{
    for (int i = 3; i >= 0; --i) {
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
}

Wide Multiply(U128 a, U128 b)
{
    const U64 x[2] = {U64(a), U64(a >> 64)};
    const U64 y[2] = {U64(b), U64(b >> 64)};
    // Schoolbook product of two 2-limb numbers; for 96-bit inputs the result is below 2^192.
    Wide r;
    for (int i = 0; i < 2; ++i) {
        U64 carry = 0;
        for (int j = 0; j < 2; ++j) {
            const U128 t = U128(x[i]) * y[j] + r.limb[i + j] + carry;
            r.limb[i + j] = U64(t);
            carry = U64(t >> 64);
        }
        r.limb[i + 2] = carry;
    }
    return r;
}

void MulPow10(Wide& a, int n)
{
    for (; n > 0; n -= 19)
        MulSmall(a, kPow10[std::min(n, 19)]);
}

// Divides by 10^n, rounding half away from zero: only the first dropped digit decides.
void RoundDivPow10(Wide& a, int n)
{
    if (n <= 0)
        return;
    // Example: 12355 with n = 2 is divided by 10 to 1235, then by 10 again to 123 with remainder
    // 5, which rounds up to 124.
    for (int rest = n - 1; rest > 0; rest -= 19)
        DivSmall(a, kPow10[std::min(rest, 19)]);
    if (DivSmall(a, 10) >= 5)
        AddSmall(a, 1);
}

// The value magnitude / 10^scale (scale >= 0) with the largest scale <= 28 that fits 96 bits.
std::optional<Decimal> Reduce(const Wide& magnitude, bool negative, int scale)
{
    // Each try starts again from the unrounded magnitude, so no value is rounded twice; the first
    // drop keeps the scale within MaxScale, e.g. scale 30 starts by dropping 2 digits. None when
    // even scale 0 does not fit.
    for (int drop = std::max(0, scale - Decimal::MaxScale); drop <= scale; ++drop) {
        Wide q = magnitude;
        RoundDivPow10(q, drop);
        if (Fits96(q))
            return Decimal::FromParts(Low128(q), negative, scale - drop);
    }
    return std::nullopt;
}

Decimal ReduceOrThrow(const Wide& magnitude, bool negative, int scale)
{
    if (auto r = Reduce(magnitude, negative, scale))
        return *r;
    // The arithmetic operators throw here, while Parse uses Reduce and reports none.
    throw std::overflow_error("Decimal overflow");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The stored form (an optional minus, digits, an optional point with digits; at most 28
// digits) fits 96 bits as it is: no widening, nothing to round. None for any other text.
std::optional<Decimal> ParsePlain(std::string_view text)
{
    // Example: "-12.50" gives magnitude 1250, scale 2, negative; "1.", ".5", "-" and any text with
    // an exponent return none here.
    const bool negative = !text.empty() && text[0] == '-';
    U128 magnitude = 0;
    int digits = 0;
    int scale = 0;
    bool point = false;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            // Leading zeros count too, so at most MaxScale digits keep the magnitude below 10^28
            // and inside 96 bits.
            if (++digits > Decimal::MaxScale)
                return std::nullopt;
            magnitude = magnitude * 10 + U128(c - '0');
            scale += point ? 1 : 0;
        } else if (c == '.' && !point && digits > 0) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (point && scale == 0))
        return std::nullopt;
    return Decimal::FromParts(magnitude, negative, scale);
}

// Plain digits of a magnitude, at least minDigits long (zero padded on the left).
std::string Digits(U128 v, int minDigits)
{
    char buf[48];
    int n = 0;
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    while (n < minDigits)
        buf[n++] = '0';
    std::string s(buf, size_t(n));
    std::reverse(s.begin(), s.end());
    return s;
}

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    if (const auto plain = ParsePlain(text))
        return plain;
    const size_t n = text.size();
    size_t i = 0;
    // Only '-' is taken as a sign; a leading '+' leaves no integer digits and returns none.
    const bool negative = i < n && text[i] == '-';
    if (negative)
        ++i;
    const size_t intBegin = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    const size_t intEnd = i;
    if (intEnd == intBegin)
        return std::nullopt;
    size_t fracBegin = i;
    size_t fracEnd = i;
    if (i < n && text[i] == '.') {
        fracBegin = ++i;
        while (i < n && IsDigit(text[i]))
            ++i;
        fracEnd = i;
        if (fracEnd == fracBegin)
            return std::nullopt;
    }
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool expNegative = i < n && text[i] == '-';
        if (i < n && (text[i] == '-' || text[i] == '+'))
            ++i;
        const size_t expBegin = i;
        for (; i < n && IsDigit(text[i]); ++i) {
            if (exponent < 1'000'000'000) // saturate: beyond this only "zero" or "too large" remain
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == expBegin)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // The digits without the point, as one sequence.
    const long long intLen = (long long)(intEnd - intBegin);
    const long long total = intLen + (long long)(fracEnd - fracBegin);
    auto digitAt = [&](long long k) {
        return k < intLen ? text[intBegin + size_t(k)] : text[fracBegin + size_t(k - intLen)];
    };
    // Leading zeros of the integer and fraction digits are skipped; only the significant digits
    // count against the limits below.
    long long lead = 0;
    while (lead < total && digitAt(lead) == '0')
        ++lead;
    // Example: "12.5e1" has two integer digits, one fraction digit and exponent 1, so scale = 1 -
    // 1 = 0 and the digits 125 give 125.
    long long scale = (total - intLen) - exponent;
    const long long significant = total - lead;
    // Zero keeps its written scale within 0 to MaxScale: "0.000" gives scale 3, "0e-50" gives
    // MaxScale, "0e5" gives 0.
    if (significant == 0)
        return FromParts(0, false, int(std::clamp(scale, 0LL, (long long)MaxScale)));
    // Example: "1e29" has one significant digit at scale -29, so 30 integer digits and none;
    // 29-digit values above 2^96 - 1 pass here and fail in Reduce.
    const long long intDigits = significant - scale;
    if (intDigits > kMaxDigits)
        return std::nullopt;
    // One digit past the 28th place is enough to round.
    const long long keep = std::min(significant, intDigits + MaxScale + 1);
    // Every significant digit lies beyond the place after MaxScale, e.g. "1e-40", so the value
    // rounds to zero at scale MaxScale and the sign is dropped.
    if (keep <= 0)
        return FromParts(0, false, MaxScale);
    Wide magnitude;
    for (long long k = 0; k < keep; ++k) {
        MulSmall(magnitude, 10);
        AddSmall(magnitude, U64(digitAt(lead + k) - '0'));
    }
    // Dropped digits lower the scale; a negative scale stands for trailing zeros from the
    // exponent, which are multiplied in, e.g. "5e3" becomes 5000 at scale 0.
    scale -= significant - keep;
    if (scale < 0) {
        MulPow10(magnitude, int(-scale));
        scale = 0;
    }
    return Reduce(magnitude, negative, int(scale));
}

std::optional<Decimal> Decimal::Parse(QStringView text)
{
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        ascii.push_back(char(c.unicode()));
    }
    return Parse(std::string_view(ascii));
}

Decimal Decimal::FromInt(qint64 value)
{
    // Negating in unsigned 128 bits also handles the most negative qint64, giving magnitude 2^63.
    const U128 magnitude = value < 0 ? U128(0) - U128(value) : U128(value);
    return FromParts(magnitude, value < 0, 0);
}

Decimal Decimal::FromParts(unsigned __int128 magnitude, bool negative, int scale)
{
    if (magnitude > kMaxMagnitude || scale < 0 || scale > MaxScale)
        throw std::out_of_range("Decimal parts out of range");
    Decimal d;
    d.m_magnitude = magnitude;
    // A zero magnitude is never negative, so -0 cannot arise and equal zeros compare equal.
    d.m_negative = negative && magnitude != 0;
    d.m_scale = quint8(scale);
    return d;
}

std::string Decimal::ToStdString() const
{
    // Padding to scale + 1 digits keeps one digit before the point: magnitude 5 at scale 3 becomes
    // "0005" and then "0.005"; trailing zeros stay, so 1250 at scale 2 prints "12.50".
    std::string digits = Digits(m_magnitude, m_scale + 1);
    if (m_scale > 0)
        digits.insert(digits.size() - m_scale, 1, '.');
    if (m_negative)
        digits.insert(0, 1, '-');
    return digits;
}

QString Decimal::ToString() const
{
    return QString::fromLatin1(ToStdString());
}

QString Decimal::Format(int decimals, bool groupSeparators) const
{
    decimals = std::max(decimals, 0);
    // Round never raises the scale, so r has at most decimals places and the missing ones are
    // padded with zeros; a negative result that rounds to zero loses its sign in FromParts, so
    // "-0.00" is never printed.
    const Decimal r = Round(decimals);
    const std::string digits = Digits(r.m_magnitude, r.m_scale + 1);
    const size_t intLen = digits.size() - r.m_scale;
    std::string out;
    if (r.m_negative)
        out += '-';
    for (size_t k = 0; k < intLen; ++k) {
        // A comma goes before each digit that has a multiple of three digits after it: 7 integer
        // digits get commas before the second and the fifth, as in 1,234,567.
        if (groupSeparators && k > 0 && (intLen - k) % 3 == 0)
            out += ',';
        out += digits[k];
    }
    if (decimals > 0) {
        out += '.';
        out.append(digits, intLen, std::string::npos);
        out.append(size_t(decimals - r.m_scale), '0');
    }
    return QString::fromLatin1(out);
}

double Decimal::ToDouble() const
{
    static constexpr double kScale[MaxScale + 1] = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    const double v = double(m_magnitude) / kScale[m_scale];
    return m_negative ? -v : v;
}

Decimal Decimal::WholePart() const
{
    unsigned __int128 whole = m_magnitude;
    // Dropping the fraction truncates toward zero: -2.7 gives -2, and -0.5 gives a non-negative 0.
    for (int k = 0; k < m_scale; ++k)
        whole /= 10;
    return FromParts(whole, m_negative, 0);
}

Decimal Decimal::Round(int decimals) const
{
    decimals = std::max(decimals, 0);
    // No places are ever added: Round(4) of 1.5 stays 1.5 at scale 1.
    if (decimals >= m_scale)
        return *this;
    Wide m = ToWide(m_magnitude);
    RoundDivPow10(m, m_scale - decimals);
    return FromParts(Low128(m), m_negative, decimals);
}

Decimal Decimal::operator-() const noexcept
{
    Decimal r = *this;
    r.m_negative = !m_negative && m_magnitude != 0;
    return r;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (a.m_scale == b.m_scale) {
        // Amounts of one scale, as sums mostly meet them: exact in 128 bits, nothing to reduce.
        if (a.m_negative != b.m_negative) {
            // The larger magnitude's sign wins; equal magnitudes give zero, whose sign FromParts
            // clears.
            return a.m_magnitude >= b.m_magnitude ? Decimal::FromParts(a.m_magnitude - b.m_magnitude, a.m_negative, a.m_scale)
                                                  : Decimal::FromParts(b.m_magnitude - a.m_magnitude, b.m_negative, a.m_scale);
        }
        // Two 96-bit magnitudes sum within 128 bits; a sum above 2^96 - 1 falls through to the
        // wide path, where Reduce may drop a place, or throw at scale 0.
        if (const U128 sum = a.m_magnitude + b.m_magnitude; sum <= kMaxMagnitude)
            return Decimal::FromParts(sum, a.m_negative, a.m_scale);
    }
    const int scale = std::max(a.m_scale, b.m_scale);
    Wide x = ToWide(a.m_magnitude);
    Wide y = ToWide(b.m_magnitude);
    MulPow10(x, scale - a.m_scale);
    MulPow10(y, scale - b.m_scale);
    if (a.m_negative == b.m_negative) {
        Add(x, y);
        return ReduceOrThrow(x, a.m_negative, scale);
    }
    if (Compare(x, y) >= 0) {
        Sub(x, y);
        return ReduceOrThrow(x, a.m_negative, scale);
    }
    Sub(y, x);
    return ReduceOrThrow(y, b.m_negative, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    // Scales add, up to twice MaxScale, and Reduce rounds back: 0.5 * 0.5 is 25 at scale 2, that
    // is 0.25.
    return ReduceOrThrow(Multiply(a.m_magnitude, b.m_magnitude), a.m_negative != b.m_negative,
                         a.m_scale + b.m_scale);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.m_magnitude == 0)
        throw std::domain_error("Decimal division by zero");
    const bool negative = a.m_negative != b.m_negative;
    const U128 divisor = b.m_magnitude;
    // The quotient never gets fewer places than the dividend has more than the divisor.
    const int minScale = std::max(a.m_scale - b.m_scale, 0);
    int scale = minScale;
    U128 q = a.m_magnitude / divisor;
    U128 r = a.m_magnitude % divisor;
    // Long division, one digit at a time; r < divisor < 2^96 keeps r * 10 in range.
    for (int k = scale - a.m_scale + b.m_scale; k > 0; --k) {
        r *= 10;
        q = q * 10 + r / divisor;
        r %= divisor;
        if (q > kMaxMagnitude)
            throw std::overflow_error("Decimal overflow");
    }
    // Digits are added while a remainder is left, up to MaxScale places or the 96-bit limit: 1 / 3
    // gives 0. followed by 28 threes.
    while (r != 0 && scale < Decimal::MaxScale) {
        const U128 next = q * 10 + r * 10 / divisor;
        if (next > kMaxMagnitude)
            break;
        q = next;
        r = r * 10 % divisor;
        ++scale;
    }
    // The next digit decides the rounding: for 2 / 3 it is 6, so the last 6 becomes 7.
    if (r != 0 && r * 10 / divisor >= 5 && ++q > kMaxMagnitude) {
        // q was 2^96 - 1 (ending in 5): one place fewer, rounded up.
        if (scale == minScale)
            throw std::overflow_error("Decimal overflow");
        q = kMaxMagnitude / 10 + 1;
        --scale;
    }
    return Decimal::FromParts(q, negative, scale);
}

bool operator==(const Decimal& a, const Decimal& b) noexcept
{
    // Equality goes through the ordering, so 1.50 and 1.5 are equal despite their scales; hence a
    // weak ordering.
    return (a <=> b) == 0;
}

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept
{
    // The sign can decide first only because zero is never stored as negative.
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::weak_ordering::less : std::weak_ordering::greater;
    const int scale = std::max(a.m_scale, b.m_scale);
    Wide x = ToWide(a.m_magnitude);
    Wide y = ToWide(b.m_magnitude);
    MulPow10(x, scale - a.m_scale);
    MulPow10(y, scale - b.m_scale);
    int c = Compare(x, y);
    // Among negatives the larger magnitude is the smaller value.
    if (a.m_negative)
        c = -c;
    return c < 0 ? std::weak_ordering::less
                 : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}
