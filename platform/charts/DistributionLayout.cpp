/*
 * Computes the distribution chart's geometry without drawing: Slices shares one circle among the
 * entry values, and StackCaptions spreads caption centres along a vertical span so they do not
 * overlap.
 */
#include "DistributionLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace DistributionLayout {

QList<Slice> Slices(const QList<float>& values)
{
    double total = 0;
    for (float v : values)
        if (std::isfinite(v) && v > 0)
            total += v;
    QList<Slice> slices;
    if (!(total > 0))
        return slices;
    // Only finite positive values share the circle, starting at twelve o'clock: {1, 0, 3} has
    // total 4, so index 0 gets start -90 and sweep 90, and index 2 gets start 0 and sweep 270.
    double start = -90;
    for (int i = 0; i < values.size(); ++i) {
        const float v = values[i];
        if (!std::isfinite(v) || v <= 0)
            continue;
        const double sweep = 360.0 * v / total;
        slices.append({i, float(start), float(sweep)});
        start += sweep;
    }
    return slices;
}

QList<float> StackCaptions(const QList<float>& wishes, float captionHeight, float top, float bottom)
{
    QList<int> order(wishes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return wishes[a] < wishes[b]; });
    QList<float> placed(wishes.size());
    const float half = captionHeight / 2;
    float lowest = top + half; // the highest centre the next caption may take
    for (int i : order) {
        placed[i] = std::max(wishes[i], lowest);
        lowest = placed[i] + captionHeight;
    }
    // Pushed past the bottom: move the tail up again, as far as the top allows.
    float highest = bottom - half;
    // Example: wishes {90, 95}, height 10, span 0 to 100 go down to 90 and 100, then up to 85 and
    // 95.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        placed[*it] = std::max(std::min(placed[*it], highest), top + half);
        highest = placed[*it] - captionHeight;
    }
    return placed;
}

} // namespace DistributionLayout
