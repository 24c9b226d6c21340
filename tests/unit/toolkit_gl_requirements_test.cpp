// The start-up check of the driver: what the layer calls (4.5's direct state access throughout,
// 4.3's compute shaders and storage buffers, 4.2's image units, GLSL 4.10), offered as a version
// or as extensions of an older one, and the line that names what a driver lacks.
#include "internal/ofGLRequirements.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
const std::string needed =
    "OpenGL 4.5 is needed, or 4.1 with GL_ARB_shader_image_load_store, GL_ARB_compute_shader, "
    "GL_ARB_shader_storage_buffer_object, GL_ARB_direct_state_access; the driver offers ";
const std::vector<std::string> allFour = {"GL_ARB_shader_image_load_store", "GL_ARB_compute_shader",
                                          "GL_ARB_shader_storage_buffer_object", "GL_ARB_direct_state_access"};

TEST(GLRequirements, NamesWhatTheDriverLacks) {
    const struct {
        std::string version;
        std::vector<std::string> extensions;
        std::string missing;
    } cases[] = {
        {"4.5 (Core Profile) Mesa 23.2.1", {}, ""},
        {"4.6.0 NVIDIA 535.54.03", {}, ""},
        {"4.4 (Core Profile) Mesa 23.2.1", {"GL_ARB_clip_control", "GL_ARB_direct_state_access"}, ""},
        {"4.1 Metal - 76.3", allFour, ""},
        {"4.4 (Core Profile) Mesa 23.2.1", {"GL_ARB_clip_control"},
         needed + "\"4.4 (Core Profile) Mesa 23.2.1\", without GL_ARB_direct_state_access"},
        {"4.3.0 Build 27.20", {}, needed + "\"4.3.0 Build 27.20\", without GL_ARB_direct_state_access"},
        {"4.1 INTEL-18.5", {"GL_ARB_direct_state_access"},
         needed + "\"4.1 INTEL-18.5\", without GL_ARB_shader_image_load_store, GL_ARB_compute_shader, "
                  "GL_ARB_shader_storage_buffer_object"},
        {"3.3 (Core Profile) Mesa 23.2.1", allFour, needed + "\"3.3 (Core Profile) Mesa 23.2.1\", below 4.1"},
        {"OpenGL ES 3.2 Mesa 23.2.1", allFour, needed + "\"OpenGL ES 3.2 Mesa 23.2.1\", below 4.1"},
        {"", {}, needed + "\"\", below 4.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(ofMissingGLFeatures(c.version, c.extensions), c.missing) << c.version;
}
}  // namespace
