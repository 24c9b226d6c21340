// Which path steps the fields: the renderer decides (the processor on a software one), or a
// forced path; the shader files' bytes only decide whether the processor path says that they
// are not the ones it was built from.
#include "fields/field_path.h"
#include "fields/field_shader_files.h"
#include "ofDataPath.h"
#include "show_assets.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr RendererKind software = RendererKind::Software;
constexpr RendererKind card = RendererKind::GraphicsCard;

TEST(FieldPath, AutoTakesTheProcessorOnASoftwareRenderer) {
    const struct {
        FieldPathRequest request;
        RendererKind renderer;
        FieldPath path;
    } cases[] = {
        {FieldPathRequest::Auto, software, FieldPath::Cpu},
        {FieldPathRequest::Auto, card, FieldPath::Gpu},
        {FieldPathRequest::Gpu, software, FieldPath::Gpu},
        {FieldPathRequest::Gpu, card, FieldPath::Gpu},
        {FieldPathRequest::Cpu, card, FieldPath::Cpu},
        {FieldPathRequest::Cpu, software, FieldPath::Cpu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseFieldPath(c.request, c.renderer), c.path)
            << static_cast<int>(c.request) << " on " << static_cast<int>(c.renderer);
}

// The data folder's shaders against the bytes built in: the show's own, stand-ins, none.
TEST(FieldPath, ShaderFilesNotAsBuiltAreTheOnesThatDifferOrAreMissing) {
    const std::vector<std::string> both = {reactionDiffusionShaderPath, smoothLifeShaderPath};
    const struct {
        std::string dataRoot;
        std::vector<std::string> notAsBuilt;
    } cases[] = {
        {std::string(SHOW_SOURCE_DIR) + "/", {}},
        {std::string(SHOW_TEST_FIXTURES) + "/fields/counting/", both},
        {std::string(SHOW_TEST_FIXTURES) + "/fields/broken/", both},
        {std::string(SHOW_TEST_FIXTURES) + "/no-such-folder/", both},
    };
    for (const auto& c : cases) {
        ofSetDataPathRoot(c.dataRoot);
        EXPECT_EQ(fieldShadersNotAsBuilt(), c.notAsBuilt) << c.dataRoot;
    }

    // The show's reaction-diffusion shader beside a smooth-life shader with one byte added.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "field-path-test";
    fs::create_directories(root / "data");
    fs::copy_file(fs::path(SHOW_SOURCE_DIR) / reactionDiffusionShaderPath, root / reactionDiffusionShaderPath,
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SHOW_SOURCE_DIR) / smoothLifeShaderPath, root / smoothLifeShaderPath,
                  fs::copy_options::overwrite_existing);
    ofSetDataPathRoot(root.string() + "/");
    EXPECT_TRUE(fieldShadersNotAsBuilt().empty());
    std::ofstream(root / smoothLifeShaderPath, std::ios::app) << "\n";
    EXPECT_EQ(fieldShadersNotAsBuilt(), std::vector<std::string>{smoothLifeShaderPath});
    ofSetDataPathRoot("");
    fs::remove_all(root);
}
}  // namespace
