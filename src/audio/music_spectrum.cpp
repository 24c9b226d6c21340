/*
 * Refreshes the sound system, then folds bandCount levels into smoothed, so bandCount must not
 * exceed size.
 */
#include "audio/music_spectrum.h"
#include "audio/spectrum_envelope.h"
#include "ofSoundPlayer.h"

void MusicSpectrum::update() {
    ofSoundUpdate();
    followSpectrumPeaks(smoothed, ofSoundGetSpectrum(bandCount), bandCount);
}
