/*
 * Evaluates envelopes by linear interpolation, remembering the last segment so that rising queries
 * avoid a search from the start.
 */
#include "dsp.h"

namespace music {

double Envelope::at(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    // Time has gone backwards, so the walk restarts from the first segment.
    if (t < points[segment].first) segment = 0;
    while (segment + 1 < points.size() && points[segment + 1].first <= t) ++segment;
    const auto& [t0, v0] = points[segment];
    const auto& [t1, v1] = points[segment + 1];
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

}  // namespace music
