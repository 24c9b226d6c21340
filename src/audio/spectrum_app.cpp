// The application's music spectrum, once a frame: the sound system's update, then the
// spectrum of the moment followed by the decayed peaks the smooth-life field reads.
#include "audio/spectrum_envelope.h"
#include "ofApp.h"

void ofApp::updateSpectrum() {
    ofSoundUpdate();
    rawSpectrum = ofSoundGetSpectrum(bandCount);
    followSpectrumPeaks(smoothedSpectrum.get(), rawSpectrum, bandCount);
}
