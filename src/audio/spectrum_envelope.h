// The decayed-peak envelope of the music's band levels: a rise shows at once, a fall releases
// by 5 percent per processed frame (half a level in about 13.5 frames). It counts frames, not
// seconds, so frames it is not called for leave it exactly as it was.
#pragma once

constexpr float spectrumRelease = 0.95f;

// For each band: decay the held level, then keep the raw level if it is higher.
void followSpectrumPeaks(float* smoothed, const float* raw, int bandCount);
