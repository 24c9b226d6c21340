#include "audio/spectrum_envelope.h"
#include "ofApp.h"

void ofApp::updateSpectrum() {
    ofSoundUpdate();
    rawSpectrum = ofSoundGetSpectrum(bandCount);
    followSpectrumPeaks(smoothedSpectrum.get(), rawSpectrum, bandCount);
}
