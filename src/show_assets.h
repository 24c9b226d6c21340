// Asset paths that more than one program reads, relative to the data root: the show plays
// the track, and the capture muxes the same file into its videos.
#pragma once

constexpr const char* showTrackPath = "data/Belkorin-Techno-1k-tempo-116-minus 6.mp3";
