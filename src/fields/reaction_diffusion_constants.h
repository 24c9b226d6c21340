// The reaction-diffusion field's constants: the shader's "DA", "DB", "f" and "k", which its
// processor twin reads the same.
#pragma once

struct ReactionDiffusionConstants {
    float diffusionA = 0.82f;  // "DA"
    float diffusionB = 0.41f;  // "DB"
    float feed = 0.042f;       // "f"
    float kill = 0.0646f;      // "k"
};
