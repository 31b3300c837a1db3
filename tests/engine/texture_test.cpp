/*
 * Exercises textures from pixel access and PNG encoding through to a drawn frame. Malformed images
 * are logged and refused through the return value, while wrong sizes, wrong data lengths and pixel
 * writes to a half-float texture throw. The last test carries raw half-float data through a
 * material and a quad and reads the colour back from the rendered centre.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

TEST(Texture, PngRoundTripKeepsEveryPixelAndItsRow) {
    // An uneven size with marks in opposite corners makes a flipped row or swapped axis show up.
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    // Starting at 1 by 1 shows that loading takes the size from the image.
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(texture.EncodeToPNG()));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.GetPixels32(), texture.GetPixels32());
    EXPECT_EQ(Color32(loaded.GetPixel(0, 0)), Color32(255, 0, 0, 255));
}

TEST(Texture, ABrokenImageIsLoggedByNameAndChangesNothing) {
    Texture2D original(2, 2);
    original.SetPixel(1, 1, Color(0, 1, 0, 1));
    const std::string png = original.EncodeToPNG();
    Texture2D texture(5, 5);
    texture.SetName("portrait");
    ErrorLog log;
    // The halved file still begins with a valid PNG signature, so checking the signature alone
    // would not reject it.
    for (const std::string& bad : {std::string(), std::string("not a png"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(texture.LoadImage(bad));
        EXPECT_EQ(texture.width(), 5);
    }
    ASSERT_EQ(log.errors.size(), 3u);
    for (const std::string& e : log.errors)
        EXPECT_NE(e.find("\"portrait\""), std::string::npos) << e;
}

TEST(Texture, SizesAndPixelCountsAreChecked) {
    EXPECT_THROW(Texture2D(0, 4), ArgumentError);
    EXPECT_THROW(Texture2D(4, 9000), ArgumentError);
    Texture2D texture(2, 2);
    // The texture has 2 * 2 = 4 pixels, so 3 colours are refused.
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3)), ArgumentError);
}

TEST_F(RenderTest, AHalfFloatTextureTakesItsRawBytesAndDrawsThem) {
    MakeCamera();
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBAHalf);
    EXPECT_THROW(texture->LoadRawTextureData(Bytes(4)), ArgumentError);  // one pixel is 8 bytes
    // 0.5, 1, 0.25, 1 as little-endian halves.
    texture->LoadRawTextureData(Bytes{0x00, 0x38, 0x00, 0x3C, 0x00, 0x34, 0x00, 0x3C});
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0.5f, 1, 0.25f, 1));
    EXPECT_THROW(texture->SetPixel(0, 0, Color(1, 1, 1, 1)), InvalidOperationError);
    texture->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->SetMainTexture(texture);
    MakeQuad(material);
    player.Frame();
    // In 8 bits, 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75 becomes 64.
    EXPECT_TRUE(Near(Centre(), Color32(128, 255, 64, 255)));
}

}  // namespace
}  // namespace Engine::Testing
