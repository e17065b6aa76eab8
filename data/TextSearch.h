#pragma once

#include <QString>

// The one letter-case folding of every list search (upper case): both sides of a comparison
// are folded the same way, and the match is an ordinal substring test.
namespace TextSearch {

inline QString Fold(const QString& text)
{
    return text.toUpper();
}

} // namespace TextSearch
