#pragma once

#include "data/Decimal.h"

#include <QList>
#include <QtGlobal>

// splitmix64: tiny, fast and the same on every platform and standard library, so a seed
// gives the same sample data everywhere (std::uniform_*_distribution does not promise that).
class SampleRandom
{
public:
    // One independent stream per list, so that changing one list's size leaves the others alone.
    SampleRandom(quint64 seed, quint64 stream)
        : m_state(seed * 0x9E3779B97F4A7C15ULL + stream * 0xD1B54A32D192ED03ULL)
    {
    }

    quint64 Next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (the modulo bias is irrelevant for sample data).
    int Below(int n) { return n <= 0 ? 0 : int(Next() % quint64(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T>
    const T& Pick(const QList<T>& items) { return items[Below(int(items.size()))]; }
    // An amount with two places between the two bounds, given in cents.
    Decimal Amount(qint64 minCents, qint64 maxCents)
    {
        const qint64 cents = minCents + qint64(Next() % quint64(maxCents - minCents + 1));
        return Decimal::FromParts(static_cast<unsigned __int128>(cents < 0 ? -cents : cents), cents < 0, 2);
    }
    template <class T>
    void Shuffle(QList<T>& items)
    {
        for (qsizetype i = items.size() - 1; i > 0; --i)
            items.swapItemsAt(i, Below(int(i + 1)));
    }

private:
    quint64 m_state;
};
