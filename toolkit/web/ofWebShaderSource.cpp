// The layer's desktop GLSL in its GLSL ES 3.00 form: the version and precision lines WebGL2
// wants, rectangle samplers as 2D ones read at texel coordinates, and the vertex stage's clip
// distance as WEBGL_clip_cull_distance has it or, without it, handed to the fragment stage.
#include "ofWebShaderSource.h"
#include <regex>

namespace {
const char* const clipDistanceWrite = "gl_ClipDistance[0]";
}  // namespace

std::string ofWebShaderSource(const char* desktopSource, bool clipDistances) {
    static const std::regex versionLine("#version [0-9]+( core)?");
    std::string body = desktopSource;
    if (!std::regex_search(body, versionLine)) return body;
    body = std::regex_replace(body, versionLine, "", std::regex_constants::format_first_only);
    std::string header = "#version 300 es\n";
    // The depth-comparing samplers have no default precision in GLSL ES.
    std::string declarations = "precision highp float;\nprecision highp int;\n"
                               "precision highp sampler2DShadow;\nprecision highp samplerCubeShadow;\n";
    if (body.find(clipDistanceWrite) != std::string::npos) {
        if (clipDistances) {
            header += "#extension GL_ANGLE_clip_cull_distance : require\n";
        } else {
            body = std::regex_replace(body, std::regex("gl_ClipDistance\\[0\\]"), "ofClipDistance");
            declarations += "out float ofClipDistance;\n";
        }
    }
    if (body.find("sampler2DRect") != std::string::npos) {
        // A rectangle texture is read at texel coordinates; a 2D texture at coordinates of 0 to 1.
        body = std::regex_replace(body, std::regex("sampler2DRect"), "sampler2D");
        body = std::regex_replace(body, std::regex("texture\\((\\w+), "), "ofTextureAtTexel($1, ");
        declarations +=
            "vec4 ofTextureAtTexel(sampler2D s, vec2 p) { return texture(s, p / vec2(textureSize(s, 0))); }\n";
    }
    return header + declarations + body;
}

std::string ofWebFragmentStageAfter(const char* vertexSource, const char* fragmentSource, bool clipDistances) {
    std::string source = fragmentSource;
    if (clipDistances || std::string(vertexSource).find(clipDistanceWrite) == std::string::npos) return source;
    const std::size_t version = source.find("#version");
    const std::size_t afterVersion = version == std::string::npos ? 0 : source.find('\n', version) + 1;
    source.insert(afterVersion, "in float ofClipDistance;\n");
    source = std::regex_replace(source, std::regex("void main\\(\\)"), "void ofUnclippedMain()");
    return source + "void main() {\n    if (ofClipDistance < 0.0) discard;\n    ofUnclippedMain();\n}\n";
}
