// Which path steps the fields: the shaders unless the renderer is a software one and the
// shader files are the ones built, or a path is forced.
#include "fields/field_path.h"
#include "fields/field_shader_files.h"
#include "ofDataPath.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
constexpr RendererKind software = RendererKind::Software;
constexpr RendererKind card = RendererKind::GraphicsCard;

TEST(FieldPath, AutoTakesTheProcessorOnlyOnASoftwareRendererWithTheBuiltShaders) {
    const struct {
        FieldPathRequest request;
        RendererKind renderer;
        bool shadersAsBuilt;
        FieldPath path;
    } cases[] = {
        {FieldPathRequest::Auto, software, true, FieldPath::Cpu},
        {FieldPathRequest::Auto, software, false, FieldPath::Gpu},  // a shader edited on the spot
        {FieldPathRequest::Auto, card, true, FieldPath::Gpu},
        {FieldPathRequest::Auto, card, false, FieldPath::Gpu},
        {FieldPathRequest::Gpu, software, true, FieldPath::Gpu},
        {FieldPathRequest::Cpu, card, true, FieldPath::Cpu},
        {FieldPathRequest::Cpu, card, false, FieldPath::Cpu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseFieldPath(c.request, c.renderer, c.shadersAsBuilt), c.path)
            << static_cast<int>(c.request) << " on " << static_cast<int>(c.renderer) << ", as built " << c.shadersAsBuilt;
}

// The data folder's shaders against the bytes built in: the show's own, stand-ins, none.
TEST(FieldPath, ShaderFilesAsBuiltOnlyWhenBothAreTheBuiltBytes) {
    const struct {
        std::string dataRoot;
        bool asBuilt;
    } cases[] = {
        {std::string(SHOW_SOURCE_DIR) + "/", true},
        {std::string(SHOW_TEST_FIXTURES) + "/fields/counting/", false},
        {std::string(SHOW_TEST_FIXTURES) + "/fields/broken/", false},
        {std::string(SHOW_TEST_FIXTURES) + "/no-such-folder/", false},
    };
    for (const auto& c : cases) {
        ofSetDataPathRoot(c.dataRoot);
        EXPECT_EQ(fieldShadersAsBuilt(), c.asBuilt) << c.dataRoot;
    }

    // The show's reaction-diffusion shader beside a smooth-life shader with one byte added.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "field-path-test";
    fs::create_directories(root / "data");
    fs::copy_file(fs::path(SHOW_SOURCE_DIR) / "data/GS.cs", root / "data/GS.cs", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SHOW_SOURCE_DIR) / "data/smooth3gol2.cs", root / "data/smooth3gol2.cs",
                  fs::copy_options::overwrite_existing);
    ofSetDataPathRoot(root.string() + "/");
    EXPECT_TRUE(fieldShadersAsBuilt());
    std::ofstream(root / "data/smooth3gol2.cs", std::ios::app) << "\n";
    EXPECT_FALSE(fieldShadersAsBuilt());
    ofSetDataPathRoot("");
    fs::remove_all(root);
}
}  // namespace
