/*
 * Decays levels in place: held 1.0 drops to 0.95, so raw 0.97 replaces it and 0.9 does not.
 */
#include "spectrum_envelope.h"

void followSpectrumPeaks(float* smoothed, const float* raw, int bandCount) {
    for (int i = 0; i < bandCount; ++i) {
        smoothed[i] *= spectrumRelease;
        if (raw[i] > smoothed[i]) smoothed[i] = raw[i];
    }
}
