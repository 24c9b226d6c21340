// The two programs behind show_sound_test.sh.
//
// `sound_check record RAW RECEIPTS` copies 16-bit stereo frames from standard input (parec
// recording the sink's monitor) to RAW and, after every read, appends "MONO FRAMES" to
// RECEIPTS: the steady clock in seconds (the clock of the show's trace) and the frames
// received so far. The sink plays at 44100 frames a second of that clock, so the earliest
// receipts place every recorded frame on it. `sound_check now` prints the steady clock.
//
// `sound_check verify ...` checks a run of the show against its recording (options below):
//   1. until the show is stopped, the recording is the decoded track sample for sample
//      (within 16-bit rounding) from the track's first frame, with no gap or repeat, over at
//      least 20 s;
//   2. at each key press before that, the music heard is within 15 ms of the show time of the
//      key log, give or take the measurement's error;
//   3. in the smooth-life part, after the stop has put the music behind the show clock, the
//      spectrum the show computed is the spectrum of the music heard at that moment, and its
//      play position is where the music is heard;
//   4. once the sink is gone, the play position and the spectrum follow the show clock.
// With `--checks speed-free` (a sanitizer build, too slow to keep pace with its sound) only 4.
// Each measurement states its own error (docs/audio.md).
#include "decoded_track.h"
#include "internal/ofSpectrum.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int rate = 44100;
constexpr int channels = 2;
constexpr int bands = 64;
constexpr double smoothLifeFrom = 110.0, smoothLifeTo = 131.5;
// SDL notices a sink unloaded under it within about 0.9 s (its output thread's next write).
constexpr double lossNoticed = 1.5;

double monoNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int record(const char* rawPath, const char* receiptsPath) {
    FILE* raw = std::fopen(rawPath, "wb");
    FILE* receipts = std::fopen(receiptsPath, "w");
    if (!raw || !receipts) return 2;
    std::vector<char> buffer(1 << 16);
    std::vector<char> partial;  // a frame split across reads waits for its end
    long long frames = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got <= 0) break;
        const double mono = monoNow();
        partial.insert(partial.end(), buffer.data(), buffer.data() + got);
        const size_t whole = partial.size() / (channels * 2);
        std::fwrite(partial.data(), channels * 2, whole, raw);
        partial.erase(partial.begin(), partial.begin() + static_cast<long>(whole * channels * 2));
        frames += static_cast<long long>(whole);
        std::fprintf(receipts, "%.6f %lld\n", mono, frames);
    }
    std::fclose(raw);
    std::fclose(receipts);
    return 0;
}

struct Key {
    double mono = 0, clock = 0;  // from the trace
    int code = 0;
    char logged = 0;  // from the key log
    double showTime = 0;
};

struct Spectrum {
    double mono = 0, clock = 0;
    long long frame = 0;
    std::vector<float> levels;
};

struct Receipt {
    double mono;
    long long frames;
};

struct Run {
    DecodedTrack track;
    std::vector<int16_t> recording;  // interleaved
    std::vector<Receipt> receipts;
    std::vector<Key> keys;
    std::vector<Spectrum> spectra;
    double stoppedAt = 0, resumedAt = 0;  // steady clock when the show was stopped, let go on
    double lostAt = 0;                    // steady clock when the sink was unloaded
    double fragment = 0.010;              // the monitor's fragment, as asked of parec
    double sinkLatency = 0.0;             // the null sink's configured latency, from pactl
};

int failures = 0;
void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok) ++failures;
}

std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::vector<int16_t> readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

void readTrace(const std::string& path, Run& run) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "key") {
            Key k;
            words >> k.mono >> k.clock >> k.code;
            run.keys.push_back(k);
        } else if (kind == "spectrum") {
            Spectrum s;
            words >> s.mono >> s.clock >> s.frame;
            float level;
            while (words >> level) s.levels.push_back(level);
            run.spectra.push_back(std::move(s));
        }
    }
}

// The key log in order of the trace's key lines (the space bar, which it skips, is never
// pressed by the test).
bool readKeyLog(const std::string& path, Run& run) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t i = 0;
    while (std::getline(in, line)) {
        if (i >= run.keys.size() || line.size() < 3) return false;
        run.keys[i].logged = line[0];
        run.keys[i].showTime = std::atof(line.c_str() + 2);
        ++i;
    }
    return i == run.keys.size();
}

// The sample the sink's 16-bit format holds for a float sample.
int toSink(float x) { return static_cast<int>(std::clamp(std::lrint(x * 32768.0f), -32768L, 32767L)); }

// The first frame with a sample of at least `level`; -1 when none.
int firstAbove(const std::vector<int16_t>& s, int level) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) >= level) return static_cast<int>(i / channels);
    return -1;
}

std::vector<float> levelsOf(const std::vector<float>& frames) {
    static ofSpectrumAnalyzer analyzer;
    std::vector<float> levels(bands);
    analyzer.analyse(frames.data(), channels, bands, levels.data());
    return levels;
}

// The spectrum of the ofSpectrumFftSize frames of the recording up to frame `end`.
std::vector<float> recordedLevels(const Run& run, long long end) {
    std::vector<float> frames(ofSpectrumFftSize * channels, 0.0f);
    for (long long f = 0; f < ofSpectrumFftSize; ++f) {
        const long long r = end - ofSpectrumFftSize + f;
        if (r < 0 || (r + 1) * channels > static_cast<long long>(run.recording.size())) continue;
        for (int c = 0; c < channels; ++c) frames[f * channels + c] = run.recording[r * channels + c] / 32768.0f;
    }
    return levelsOf(frames);
}

std::vector<float> trackLevels(const Run& run, long long end) {
    std::vector<float> frames(ofSpectrumFftSize * channels, 0.0f);
    const long long total = static_cast<long long>(run.track.samples.size()) / channels;
    for (long long f = 0; f < ofSpectrumFftSize; ++f) {
        const long long t = end - ofSpectrumFftSize + f;
        if (t < 0 || t >= total) continue;
        for (int c = 0; c < channels; ++c) frames[f * channels + c] = run.track.samples[t * channels + c];
    }
    return levelsOf(frames);
}

// Mean absolute difference of two spectra over the mean level of the first.
double spectrumDistance(const std::vector<float>& a, const std::vector<float>& b) {
    double diff = 0, level = 0;
    for (int i = 0; i < bands; ++i) {
        diff += std::fabs(a[i] - b[i]);
        level += a[i];
    }
    return diff / std::max(level, 1e-9);
}

// A stretch of the recording that is the track: recorded frame r, from <= r < to, is the
// track's frame r - shift.
struct Stretch {
    long long from, to, shift;
};

bool framesMatch(const Run& run, long long recorded, long long track) {
    for (int c = 0; c < channels; ++c)
        if (std::abs(run.recording[recorded * channels + c] - toSink(run.track.samples[track * channels + c])) > 1)
            return false;
    return true;
}

// Where a window of the recording that holds sound is the track, within `maxShift` frames
// either way of `shift`; -1 when nowhere.
long long findShift(const Run& run, long long recorded, long long shift, long long maxShift) {
    constexpr int window = 256;
    const long long recordedFrames = static_cast<long long>(run.recording.size()) / channels;
    const long long trackFrames = static_cast<long long>(run.track.samples.size()) / channels;
    if (recorded + window > recordedFrames) return -1;
    int loud = 0;
    for (long long r = recorded; r < recorded + window; ++r) loud = std::max(loud, std::abs(int(run.recording[r * channels])));
    if (loud < 64) return -1;
    for (long long d = 0; d <= 2 * maxShift; ++d) {
        const long long s = shift + (d % 2 ? (d + 1) / 2 : -d / 2);
        const long long t = recorded - s;
        if (t < 0 || t + window > trackFrames) continue;
        long long f = 0;
        while (f < window && framesMatch(run, recorded + f, t + f)) ++f;
        if (f == window) return s;
    }
    return -1;
}

// The stretches of the recording that are the track, in order. The first is found from the
// first loud stretch of each (the track opens quietly, where a wrong alignment could match)
// and extended back as far as it matches, to the track's first frame if all is well.
std::vector<Stretch> alignRecording(const Run& run) {
    constexpr int loud = 64;
    std::vector<int16_t> trackStart(std::min<size_t>(run.track.samples.size(), 10 * rate * channels));
    for (size_t i = 0; i < trackStart.size(); ++i) trackStart[i] = static_cast<int16_t>(toSink(run.track.samples[i]));
    const long long recordedFrames = static_cast<long long>(run.recording.size()) / channels;
    const long long trackFrames = static_cast<long long>(run.track.samples.size()) / channels;
    const int trackLoud = firstAbove(trackStart, loud), recordingLoud = firstAbove(run.recording, loud);
    std::vector<Stretch> stretches;
    if (trackLoud < 0 || recordingLoud < trackLoud) return stretches;
    const long long firstShift = findShift(run, recordingLoud, recordingLoud - trackLoud, rate);
    if (firstShift < 0) return stretches;
    Stretch current{recordingLoud, recordingLoud, firstShift};
    while (current.from > firstShift && framesMatch(run, current.from - 1, current.from - 1 - firstShift)) --current.from;
    for (long long r = current.from; r < recordedFrames;) {
        if (r - current.shift < trackFrames && framesMatch(run, r, r - current.shift)) {
            current.to = ++r;
            continue;
        }
        stretches.push_back(current);
        // The sound broke off: find where the track goes on, up to 3 s later or earlier.
        long long shift = -1;
        for (; r < recordedFrames && shift < 0; r += 64) shift = findShift(run, r, current.shift, 3 * rate);
        if (shift < 0) return stretches;
        r -= 64;
        while (r > current.to && r - 1 - shift >= 0 && framesMatch(run, r - 1, r - 1 - shift)) --r;
        current = Stretch{r, r, shift};
    }
    stretches.push_back(current);
    return stretches;
}

// Before the first stretch both the recording and the track are silence within 16-bit
// rounding (the track opens with frames of -84 dB that a recording cannot tell from silence).
// The track's opening before the first matched stretch is near silence (within 16 steps, about
// -66 dB: the first milliseconds of its fade-in), and the recording before the stretch is no
// louder than that opening, within 2. A sound server starting a stream on a busy machine has
// been seen to change such an opening by a few steps (the first 10 ms, nothing a listener hears).
bool quietBefore(const Run& run, const Stretch& first) {
    int opening = 0;
    for (long long i = 0; i < (first.from - first.shift) * channels; ++i)
        opening = std::max(opening, std::abs(toSink(run.track.samples[i])));
    if (opening > 16) return false;
    for (long long i = 0; i < first.from * channels; ++i)
        if (std::abs(run.recording[i]) > opening + 2) return false;
    return true;
}

// The recording on the steady clock. The sink plays 44100 frames a second of it, so recorded
// frame n sounded at start + n / rate, `start` given by the earliest, least delayed receipt.
double recordingStart(const std::vector<Receipt>& receipts) {
    double start = 1e300;
    for (const Receipt& r : receipts) start = std::min(start, r.mono - r.frames / double(rate));
    return start;
}

// The track frame heard at recorded frame `recorded`: where the sound broke off, the last
// frame played before the break.
double trackAt(const std::vector<Stretch>& stretches, double recorded) {
    const Stretch* at = &stretches[0];
    for (const Stretch& st : stretches)
        if (st.from <= recorded) at = &st;
    return std::min(recorded, double(at->to)) - at->shift;
}

// The '/' presses: each moved the show clock a second ahead of the music.
int jumpsIn(const Run& run) {
    return static_cast<int>(std::count_if(run.keys.begin(), run.keys.end(), [](const Key& k) { return k.logged == '/'; }));
}

// The show time of a spectrum line: its layer clock against the latest key press before it
// (a '/' logs the time before its jump).
double showTimeOf(const Run& run, const Spectrum& s) {
    const Key* last = nullptr;
    for (const Key& k : run.keys)
        if (k.mono <= s.mono) last = &k;
    if (!last) return -1.0;
    return s.clock - last->clock + last->showTime + (last->logged == '/' ? 1.0 : 0.0);
}

// Checks 1 to 3, which hold the music heard against the show as it plays: they need the show
// to keep pace with its sound.
void checkAgainstRecording(Run& run) {
    if (run.receipts.empty()) {
        check(false, "something was recorded");
        return;
    }
    const double start = recordingStart(run.receipts);
    auto recordedAt = [&](double mono) { return (mono - start) * rate; };
    const double framesBeforeStop = recordedAt(run.stoppedAt);

    // 1. Until the show is stopped, the recording is the track: one stretch from the track's
    // first frame.
    const std::vector<Stretch> stretches = alignRecording(run);
    if (stretches.empty()) {
        check(false, "the track starts in the recording");
        return;
    }
    const long long offset = stretches[0].shift;  // recording frame of the track's first frame
    const Stretch& first = stretches[0];
    std::string breaks;
    for (size_t i = 1; i < stretches.size() && i <= 5 && stretches[i].from < framesBeforeStop; ++i)
        breaks += fmt("; at %.3f s of the track %s %.1f ms", (stretches[i].from - stretches[i - 1].shift) / double(rate),
                      stretches[i].shift > stretches[i - 1].shift ? "a gap of" : "a repeat of",
                      std::fabs(double(stretches[i].shift - stretches[i - 1].shift)) * 1000 / rate);
    const bool quiet = quietBefore(run, first);
    check(quiet && first.to >= framesBeforeStop && first.to - first.from >= 20 * rate,
          fmt("the recording is the track from its first frame, each sample within 1 of 16-bit rounding, with "
              "no gap or repeat: %.3f s match of %.3f s recorded from the track's start until the show was stopped "
              "(from its frame %lld, the frames before near silence and no louder than the track's%s)%s",
              (first.to - first.from) / double(rate), (framesBeforeStop - offset) / double(rate), first.from - offset,
              quiet ? "" : ": no, sound precedes it", breaks.c_str()));

    std::vector<double> lateness;
    for (const Receipt& r : run.receipts) lateness.push_back(r.mono - r.frames / double(rate) - start);
    std::sort(lateness.begin(), lateness.end());
    const double medianLate = lateness[lateness.size() / 2];
    check(medianLate < 0.05, fmt("the recording kept pace with the clock (%zu receipts, median %.1f ms after the "
                                 "earliest)", run.receipts.size(), medianLate * 1000));
    // The line places a frame when the sink renders it, up to its configured latency before
    // the frame's time, and when the monitor delivers it, up to a fragment after: the music
    // truly heard at a moment lies within [measured - fragment, measured + sinkLatency].
    std::printf("measurement: the music heard is read from the recording's clock, at most %.1f ms ahead of and "
                "%.1f ms behind the truth (the sink's configured latency, the monitor's fragment)\n",
                run.sinkLatency * 1000, run.fragment * 1000);
    auto heardFrame = [&](double mono) { return trackAt(stretches, recordedAt(mono)); };

    // 2. The music against the show clock at the key presses before the pause.
    int jumps = 0, positionChecks = 0;
    for (const Key& k : run.keys) {
        if (k.logged != '/' && k.mono < run.stoppedAt) {
            const double heard = heardFrame(k.mono) / rate;
            const double behind = (k.showTime - jumps) - heard;
            // The music starts with the show clock: within 15 ms of it, give or take the
            // measurement's own error (measured: 11.5 to 11.6 ms ahead; a buffer of silence taken
            // before the music put it 82 to 87 ms behind).
            const bool ok = behind + run.fragment >= -0.015 && behind - run.sinkLatency <= 0.015;
            check(ok, fmt("key '%c' at show time %.3f s (%d s jumped): music heard at %.3f s, %.1f ms %s the show "
                          "(allowed: 15 ms either way and the measurement's error)", k.logged, k.showTime, jumps, heard,
                          std::fabs(behind) * 1000, behind >= 0 ? "behind" : "ahead of"));
            ++positionChecks;
        }
        if (k.logged == '/') ++jumps;
    }
    check(positionChecks >= 3, fmt("%d key presses measured before the show was stopped", positionChecks));

    // 3. The spectrum in the smooth-life part, after the stop has set the music behind the
    // show clock: the show's spectrum is the recorded music's where it is heard.
    std::vector<double> distances, shifted, offsets;
    for (const Spectrum& s : run.spectra) {
        const double t = showTimeOf(run, s);
        if (t < smoothLifeFrom || t >= smoothLifeTo || s.mono < run.resumedAt + 0.5 || s.mono >= run.lostAt) continue;
        const double recorded = recordedAt(s.mono);
        if (recorded < ofSpectrumFftSize) continue;
        const std::vector<float> atHeard = recordedLevels(run, std::llround(recorded));
        distances.push_back(spectrumDistance(atHeard, s.levels));
        // What a position 50 ms off would give, for scale.
        shifted.push_back(spectrumDistance(atHeard, recordedLevels(run, std::llround(recorded + 0.05 * rate))));
        offsets.push_back((s.frame - trackAt(stretches, recorded)) / rate);
    }
    const int lifeLines = static_cast<int>(distances.size());
    check(lifeLines >= 3, fmt("%d frames of the smooth-life part after the stop, before the sink was lost", lifeLines));
    if (lifeLines > 0) {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        check(median(distances) <= 0.2,
              fmt("the show's spectrum is the recording's where the music is heard: median difference %.3f of the "
                  "mean level over %d frames (allowed 0.2; the recording 50 ms later differs by %.3f)",
                  median(distances), lifeLines, median(shifted)));
        const double off = median(offsets);
        check(off >= -0.015 - run.fragment && off <= 0.030 + run.sinkLatency,
              fmt("the show's play position is %.1f ms %s the music heard (median; allowed 15 ms behind, 30 ms "
                  "ahead, widened by the measurement)", std::fabs(off) * 1000, off >= 0 ? "ahead of" : "behind"));
    }

}

// Check 4: after the loss the position and the spectrum follow the show clock, however fast
// the show runs.
void checkFallbackAfterLoss(const Run& run) {
    const int jumps = jumpsIn(run);
    int afterLoss = 0, moving = 0, onClock = 0, ofTrack = 0;
    const Spectrum* previous = nullptr;
    for (const Spectrum& s : run.spectra) {
        if (s.mono < run.lostAt + lossNoticed) continue;
        ++afterLoss;
        const double expected = showTimeOf(run, s) - jumps;
        if (std::fabs(s.frame / double(rate) - expected) <= 0.05) ++onClock;
        if (spectrumDistance(trackLevels(run, s.frame), s.levels) <= 1e-3) ++ofTrack;
        if (previous && s.frame > previous->frame && s.levels != previous->levels) ++moving;
        previous = &s;
    }
    check(afterLoss >= 3, fmt("%d frames after the sink was lost", afterLoss));
    check(onClock == afterLoss,
          fmt("%d of %d play positions after the loss within 50 ms of the show clock", onClock, afterLoss));
    check(ofTrack == afterLoss && moving == afterLoss - 1,
          fmt("%d of %d spectra after the loss are the track's at the play position; %d of %d moved on", ofTrack,
              afterLoss, moving, std::max(0, afterLoss - 1)));
}

int verify(Run& run, bool speedFree) {
    if (!speedFree) checkAgainstRecording(run);
    checkFallbackAfterLoss(run);
    return failures ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "record") return record(argv[2], argv[3]);
    if (argc == 2 && std::string(argv[1]) == "now") return std::printf("%.6f\n", monoNow()) < 0;
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    const std::string checks = options["--checks"];
    if (argc < 2 || std::string(argv[1]) != "verify" || options.size() != 11 ||
        (checks != "all" && checks != "speed-free")) {
        std::fprintf(stderr,
                     "usage: sound_check record RAW RECEIPTS < frames\n"
                     "       sound_check now   (the steady clock in seconds)\n"
                     "       sound_check verify --checks all|speed-free --track MP3 --recording RAW --receipts FILE --trace FILE "
                     "--keys FILE --stopped-at MONO --resumed-at MONO --lost-at MONO --fragment-ms MS --sink-latency-us US\n");
        return 2;
    }
    Run run;
    run.track = DecodedTrack::decode(options["--track"]);
    if (run.track.rate != rate || run.track.channels != channels) {
        std::printf("FAIL: the track is not 44.1 kHz stereo\n");
        return 1;
    }
    run.recording = readRaw(options["--recording"]);
    {
        std::ifstream in(options["--receipts"]);
        Receipt r;
        while (in >> r.mono >> r.frames) run.receipts.push_back(r);
    }
    readTrace(options["--trace"], run);
    run.stoppedAt = std::atof(options["--stopped-at"].c_str());
    run.resumedAt = std::atof(options["--resumed-at"].c_str());
    run.lostAt = std::atof(options["--lost-at"].c_str());
    run.fragment = std::atof(options["--fragment-ms"].c_str()) / 1000;
    run.sinkLatency = std::atof(options["--sink-latency-us"].c_str()) / 1e6;
    if (!readKeyLog(options["--keys"], run)) {
        std::printf("FAIL: the key log does not list the keys the show was given\n");
        return 1;
    }
    return verify(run, checks == "speed-free");
}
