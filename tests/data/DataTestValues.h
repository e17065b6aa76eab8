#pragma once

#include "data/Decimal.h"

#include <QString>

#include <ostream>
#include <stdexcept>
#include <string_view>

// Shows a none text apart from the empty one in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << (text.isNull() ? std::string("<none>") : '"' + text.toStdString() + '"');
}

// A decimal written as the tests read it; a text that is no decimal fails the test.
inline Decimal D(const char* text)
{
    const auto d = Decimal::Parse(std::string_view(text));
    if (!d)
        throw std::invalid_argument(text);
    return *d;
}
