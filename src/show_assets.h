// The show's asset paths that more than one place reads, relative to the data root: the show
// plays the track and the capture muxes the same file into its videos; the field shaders run on
// the graphics card, and the build embeds their bytes for the processor twins made from them.
// The build reads these lines too (show_asset_file in CMakeLists.txt): keep each on one line.
#pragma once

constexpr const char* showTrackPath = "data/Belkorin-Techno-1k-tempo-116-minus 6.mp3";
constexpr const char* reactionDiffusionShaderPath = "data/GS.cs";
constexpr const char* smoothLifeShaderPath = "data/smooth3gol2.cs";
