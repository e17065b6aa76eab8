#pragma once

#include <QList>

// Arithmetic of the distribution chart, kept apart from drawing so it can be checked by tables.
namespace DistributionLayout {

struct Slice
{
    int Index = 0;      // the entry's position
    float Start = 0;    // degrees, 0 at three o'clock, clockwise
    float Sweep = 0;    // degrees
    float Middle() const { return Start + Sweep / 2; }
};

// One slice per positive value, in order, starting at twelve o'clock and sharing the full
// circle in proportion. A total that is not positive has no share to draw: no slices.
QList<Slice> Slices(const QList<float>& values);

// Moves caption centres (sorted by their wish) apart so that captions of the given height do not
// overlap, keeping them within [top, bottom] as far as they fit. Answers in the input's order.
QList<float> StackCaptions(const QList<float>& wishes, float captionHeight, float top, float bottom);

} // namespace DistributionLayout
