/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print into plain values, and has
 * ffmpeg make small sound files. Facts about streams and the container go through probe, whose
 * empty string stands for failure or no match, so callers map emptiness to their own answer.
 * Loudness and pixel colours are read from ffmpeg's own output instead, and x264 settings from the
 * raw bytes of the file.
 */
#include "media_probe.h"
#include "child_process.h"
#include "run_program.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
ProgramResult tool(const char* name, std::vector<std::string> args) {
    args.insert(args.begin(), findProgram(name));
    return runProgram({args, ".", {}});
}

// The two -of options drop section wrappers and key names, leaving bare values one to a line.
// Standard error is mixed into the output, so "-v error" keeps the banner out of the answer.
std::string probe(const std::string& path, const std::vector<std::string>& what) {
    std::vector<std::string> args = {"-v", "error"};
    args.insert(args.end(), what.begin(), what.end());
    args.insert(args.end(), {"-of", "default=noprint_wrappers=1:nokey=1", path});
    const ProgramResult r = tool("ffprobe", args);
    return r.exitCode == 0 ? r.output : std::string();
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}
}  // namespace

bool haveFfmpeg() { return !findProgram("ffmpeg").empty() && !findProgram("ffprobe").empty(); }

int decodedVideoFrames(const std::string& path) {
    // -count_frames makes ffprobe decode the stream and count, not quote a header. For "7\n" atoi
    // stops at the newline and gives 7.
    const std::string text =
        probe(path, {"-count_frames", "-select_streams", "v:0", "-show_entries", "stream=nb_read_frames"});
    return text.empty() ? -1 : std::atoi(text.c_str());
}

double mediaDuration(const std::string& path) {
    const std::string text = probe(path, {"-show_entries", "format=duration"});
    return text.empty() ? -1 : std::atof(text.c_str());
}

bool hasAudio(const std::string& path) {
    return !probe(path, {"-select_streams", "a", "-show_entries", "stream=codec_type"}).empty();
}

double meanVolume(const std::string& path, double from, double length) {
    // No "-v error" here: volumedetect logs its report at info level. -ss and -t stand before -i,
    // so they limit what is read from the input.
    const ProgramResult r = tool("ffmpeg", {"-hide_banner", "-nostdin", "-ss", seconds(from), "-t", seconds(length), "-i",
                                            path, "-map", "0:a:0", "-af", "volumedetect", "-f", "null", "-"});
    const size_t at = r.output.find("mean_volume:");
    // 12 is the length of "mean_volume:"; atof skips the blank after it. Without a report, -999
    // lies below any real loudness.
    return at == std::string::npos ? -999 : std::atof(r.output.c_str() + at + 12);
}

bool makeMusic(const std::string& path, double silence, double tone) {
    // concat needs both parts in the same format, so the mono sine is made stereo at the silence's
    // 44100 Hz.
    const std::string graph = "anullsrc=r=44100:cl=stereo:d=" + seconds(silence) + "[a];sine=f=440:r=44100:d=" +
                              seconds(tone) + ",volume=0.8,aformat=channel_layouts=stereo[b];[a][b]concat=n=2:v=0:a=1";
    return tool("ffmpeg", {"-hide_banner", "-nostdin", "-v", "error", "-y", "-filter_complex", graph, "-c:a",
                           "libmp3lame", "-b:a", "128k", path})
               .exitCode == 0;
}

std::string videoSize(const std::string& path) {
    std::string text = probe(path, {"-select_streams", "v:0", "-show_entries", "stream=width,height"});
    // Width and height arrive on two lines: "64\n48\n" becomes "64x48\n", then loses its last
    // newline.
    const size_t newline = text.find('\n');
    if (newline == std::string::npos) return {};
    text[newline] = 'x';
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::array<double, 3>> frameColours(const std::string& path, int width, int height) {
    const ProgramResult r = tool("ffmpeg", {"-hide_banner", "-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-f",
                                            "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
    // Three bytes a pixel, so 64x48 gives 9216. Neither side may be zero, as this is a divisor
    // below.
    const size_t frameBytes = static_cast<size_t>(width) * height * 3;
    std::vector<std::array<double, 3>> means;
    // A remainder means that the output is not whole frames of this size.
    if (r.exitCode != 0 || r.output.size() % frameBytes) return means;
    for (size_t at = 0; at < r.output.size(); at += frameBytes) {
        std::array<double, 3> sum = {};
        // Without the cast, a byte of 200 would count as -56 where char is signed.
        for (size_t i = 0; i < frameBytes; ++i) sum[i % 3] += static_cast<unsigned char>(r.output[at + i]);
        for (double& channel : sum) channel /= static_cast<double>(width) * height;
        means.push_back(sum);
    }
    return means;
}

std::string x264Setting(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t options = bytes.find("x264 - core");
    if (options == std::string::npos) return {};
    // The leading blank and the "=" make the name match whole: "ref" does not stop at
    // "mixed_ref=".
    const size_t at = bytes.find(" " + name + "=", options);
    if (at == std::string::npos) return {};
    const size_t begin = at + name.size() + 2;
    return bytes.substr(begin, bytes.find(' ', begin) - begin);
}

bool makeMusicWithPicture(const std::string& path, int coverWidth, int coverHeight, bool asCover) {
    const std::string cover = "color=c=red:s=" + std::to_string(coverWidth) + "x" + std::to_string(coverHeight) + ":d=1";
    return tool("ffmpeg", {"-hide_banner", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:d=2", "-f",
                           "lavfi", "-i", cover, "-frames:v", "1", "-map", "0:a", "-map", "1:v", "-c:a", "libmp3lame",
                           "-c:v", "mjpeg", "-disposition:v", asCover ? "attached_pic" : "default", path})
               .exitCode == 0;
}
