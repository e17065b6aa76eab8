#pragma once

#include "Reference.h"

// Two downloaded kinds arrive with padded texts that the client matches on; the saves
// store them trimmed (and trim the received record too). Other kinds are stored as sent.
template <class Kind>
void TrimOnSave(Kind&)
{
}

// Trims without turning the empty text into none or the reverse.
inline void TrimInPlace(QString& text)
{
    if (!text.isEmpty())
        text = text.trimmed().isEmpty() ? QStringLiteral("") : text.trimmed();
}

inline void TrimOnSave(DualTextItem& item)
{
    TrimInPlace(item.Code);
}

inline void TrimOnSave(LinkedItem& item)
{
    TrimInPlace(item.Name);
}
