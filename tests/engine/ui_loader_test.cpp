/*
 * Checks how a loader requests, shows and frees its content, and how fill and alignment place that
 * content. DeferredLoader stands in for a game's own loading: SetUrl leads to LoadExternal, which
 * only notes the request, and the test supplies the texture later through Finish. When the content
 * is dropped, FreeExternal disposes the wrapper, whose destroy method raises the test's counter.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/graph.h"
#include "engine/ui/loader.h"
#include "engine/ui/texture_wrapper.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

/// Left half red, right half blue, w x h.
std::shared_ptr<Texture2D> Halves(int32_t w, int32_t h) {
    auto t = std::make_shared<Texture2D>(w, h);
    // Point filtering keeps the border between red and blue sharp when the texture is stretched,
    // so pixels on either side read as pure colours.
    t->SetFilterMode(FilterMode::Point);
    std::vector<Color32> pixels(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = x < w / 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
    t->SetPixels32(pixels);
    return t;
}

/// A loader whose external loads finish when the test says so, as an asynchronous cache would.
class DeferredLoader : public UI::Loader {
public:
    std::vector<std::string> asked;
    std::vector<std::string> freed;
    // The wrapper keeps the raw counter pointer, so the counter must live until the wrapper is
    // disposed.
    void Finish(const std::shared_ptr<Texture>& texture, int* destroyed) {
        auto wrapper = std::make_shared<UI::TextureWrapper>(texture);
        wrapper->destroyMethod = Delegate<void(std::shared_ptr<UI::TextureWrapper>)>::From(
            [destroyed](std::shared_ptr<UI::TextureWrapper>) { ++*destroyed; });
        onExternalLoadSuccess(wrapper);
    }

protected:
    void LoadExternal() override { asked.push_back(url()); }
    void FreeExternal(const std::shared_ptr<UI::TextureWrapper>& texture) override {
        // On a url change this runs while url() still gives the old address, so the entry names
        // the content being freed.
        freed.push_back(url());
        texture->Dispose();
    }
};

class UILoaders : public UITest {
protected:
    // Clearing to opaque black makes a loader that shows nothing read as (0, 0, 0).
    UILoaders() { MakeCamera(Color(0, 0, 0, 1)); }
};

TEST_F(UILoaders, AUrlChangeLoadsThroughTheOverriddenLoadsAndFreesTheOld) {
    auto loader = std::make_shared<DeferredLoader>();
    loader->SetSize(20, 20);
    loader->SetFill(UI::LoaderFillType::ScaleFree);
    root()->AddChild(loader);
    loader->SetUrl("icons/sword");
    loader->SetUrl("icons/sword");  // the same url asks nothing more
    EXPECT_EQ(loader->asked, std::vector<std::string>{"icons/sword"});
    int destroyed = 0;
    loader->Finish(Halves(4, 4), &destroyed);
    player.Frame();
    EXPECT_TRUE(Near(At(2, 10), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(17, 10), Color32(0, 0, 255, 255)));

    loader->SetUrl("icons/shield");
    // The old content goes as soon as the url changes, without waiting for the new load to finish.
    EXPECT_EQ(loader->freed, std::vector<std::string>{"icons/sword"});
    EXPECT_EQ(destroyed, 1);  // the wrapper's own destroy method ran
    EXPECT_EQ(loader->texture(), nullptr);
    player.Frame();
    EXPECT_TRUE(Near(At(2, 10), Color32(0, 0, 0, 255)));

    // Disposing frees what it shows.
    loader->Finish(Halves(4, 4), &destroyed);
    // Disposing here, while the counter is still in scope, keeps the fixture's later teardown from
    // being what frees the wrapper.
    loader->Dispose();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(UILoaders, FillModesFitTheContentAndAlignPlacesIt) {
    auto loader = std::make_shared<UI::Loader>();
    loader->SetSize(40, 20);
    root()->AddChild(loader);
    loader->SetTexture(std::make_shared<UI::TextureWrapper>(Halves(10, 10)));
    struct Case {
        UI::LoaderFillType fill;
        UI::AlignType align;
        Rect content;
    };
    // The content is 10 x 10 in a 40 x 20 loader. Scale takes the smaller ratio, 20 / 10 = 2,
    // giving 20 x 20 centred at x = (40 - 20) / 2 = 10. ScaleNoBorder takes the larger, 40 / 10 =
    // 4, giving 40 x 40, which leaves Right nothing to shift.
    const Case cases[] = {
        {UI::LoaderFillType::None, UI::AlignType::Left, Rect(0, 0, 10, 10)},
        {UI::LoaderFillType::Scale, UI::AlignType::Center, Rect(10, 0, 20, 20)},
        {UI::LoaderFillType::ScaleMatchWidth, UI::AlignType::Left, Rect(0, 0, 40, 40)},
        {UI::LoaderFillType::ScaleFree, UI::AlignType::Left, Rect(0, 0, 40, 20)},
        {UI::LoaderFillType::ScaleNoBorder, UI::AlignType::Right, Rect(0, 0, 40, 40)},
    };
    // The last case must stay ScaleNoBorder, since the drawing checks after the loop use the fill
    // it leaves set.
    for (const Case& c : cases) {
        loader->SetFill(c.fill);
        loader->SetAlign(c.align);
        EXPECT_EQ(loader->contentRect(), c.content) << EnumName(c.fill);
    }
    // Scale-without-border covers the loader and is cut at its edges.
    root()->AddChild([] {
        auto below = std::make_shared<UI::Graph>();
        below->SetXY(0, 20);
        below->SetSize(64, 28);
        below->DrawRect(0, Color(), Color(0, 1, 0, 1));
        return below;
    }());
    player.Frame();
    EXPECT_TRUE(Near(At(5, 10), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(35, 10), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(At(5, 25), Color32(0, 255, 0, 255)));  // not drawn over by the cut-off part

    loader->SetAutoSize(true);
    // Auto size takes the texture's own 10 x 10, not the 40 x 40 it was scaled to.
    EXPECT_FLOAT_EQ(loader->width(), 10);
    EXPECT_FLOAT_EQ(loader->height(), 10);
}

}  // namespace
}  // namespace Engine::Testing
