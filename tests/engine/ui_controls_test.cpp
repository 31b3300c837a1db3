/*
 * Tests the engine's own controls from end to end: objects are placed on a canvas, touches and
 * keys are fed in, and the outcome is read from the rendered pixels, the controls' state and their
 * callbacks. Positions are canvas pixels from the top left, and each fed event runs one player
 * frame, so state can be checked right after it. Some tests also put toolkit graphics on the same
 * stage to check drawing order and who gets a touch. Others watch the stage's rebuild and upload
 * counters, which must stand still while nothing changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/ui/controls/immediate_gui.h"
#include "engine/ui/controls/rect_mask.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graph.h"
#include "ui_controls_fixture.h"

namespace Engine::Testing {
namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kGrey(0.5f, 0.5f, 0.5f, 1), kWhite(1, 1, 1, 1);

/// A panel of every control, each at a place of its own:
///   button (10,10 40x20)   toggle (60,10 20x20)   slider (90,14 60x12)
///   Latin text (10,40 70x20)   Chinese text (90,40 60x20)
///   drop-down (10,66 60x12), its rows 12 high below it   input (90,70 60x20)
struct Panel {
    // These point to components on children of the canvas, so they are good only while those
    // objects live.
    C::Button* button;
    C::Toggle* toggle;
    C::Slider* slider;
    C::Dropdown* dropdown;
    C::InputField* input;
};

Panel Build(SceneObject* canvas) {
    Panel p{};
    SceneObject* button = ControlsTest::Place(canvas, "button", 10, 10, 40, 20);
    ControlsTest::Paint(button, kRed);
    p.button = button->AddComponent<C::Button>();

    SceneObject* toggle = ControlsTest::Place(canvas, "toggle", 60, 10, 20, 20);
    ControlsTest::Paint(toggle, kGrey);
    // The mark covers 65 to 75 across and 15 to 25 down, which leaves a grey rim: (62, 12) shows
    // the toggle itself and (70, 20) the mark.
    SceneObject* mark = ControlsTest::Place(toggle, "mark", 5, 5, 10, 10);
    p.toggle = toggle->AddComponent<C::Toggle>();
    p.toggle->graphic = ControlsTest::Paint(mark, kGreen);
    // Set after the graphic is assigned, so that the mark starts hidden.
    p.toggle->SetIsOn(false);

    SceneObject* slider = ControlsTest::Place(canvas, "slider", 90, 14, 60, 12);
    ControlsTest::Paint(slider, kBlue);
    SceneObject* area = ControlsTest::Place(slider, "fill area", 0, 0, 60, 12);
    ControlsTest::Fill(area);
    // The fill has no size of its own; the slider stretches it over the fill area according to its
    // value.
    SceneObject* fill = ControlsTest::Place(area, "fill", 0, 0, 0, 0);
    ControlsTest::Paint(fill, kWhite);
    p.slider = slider->AddComponent<C::Slider>();
    p.slider->fillRect = C::RectTransform::Of(fill);
    // The maximum comes before the value, so that 5 is taken in a range up to 10 and fills half
    // the bar.
    p.slider->SetMaxValue(10);
    p.slider->SetValue(5);

    ControlsTest::Label(ControlsTest::Place(canvas, "latin", 10, 40, 70, 20), "Hello", 16)->SetColor(kWhite);
    ControlsTest::Label(ControlsTest::Place(canvas, "chinese", 90, 40, 60, 20), "中文字", 16)->SetColor(kWhite);

    SceneObject* dropdown = ControlsTest::Place(canvas, "dropdown", 10, 66, 60, 12);
    ControlsTest::Paint(dropdown, kGrey);
    p.dropdown = dropdown->AddComponent<C::Dropdown>();
    p.dropdown->captionText = ControlsTest::Label(dropdown, "");
    // Placed 12 below the drop-down's top at 66, so the list begins at 78 and its three rows cover
    // 78 to 90, 90 to 102 and 102 to 114.
    SceneObject* list = ControlsTest::Place(dropdown, "template", 0, 12, 60, 12);
    SceneObject* row = ControlsTest::Place(list, "row", 0, 0, 60, 12);
    C::RectTransform::Of(row)->SetAnchorMax(Vector2(1, 1));
    // With the anchors now spread over the parent's width, the size delta is added to that width.
    // Keeping the 60 from Place would make the row 120 wide.
    C::RectTransform::Of(row)->SetSizeDelta(Vector2(0, 12));
    ControlsTest::Paint(row, kBlue);
    ControlsTest::Label(row, "");
    p.dropdown->listTemplate = C::RectTransform::Of(list);
    // Added once the caption text is assigned; the caption then shows the first option, "one".
    p.dropdown->AddOptions({"one", "two", "three"});

    SceneObject* input = ControlsTest::Place(canvas, "input", 90, 70, 60, 20);
    ControlsTest::Paint(input, kGrey);
    p.input = input->AddComponent<C::InputField>();
    p.input->textComponent = ControlsTest::Label(input, "");
    // The template is only a pattern for the opened list, so it is hidden once it has been filled
    // in; left active, its blue row would be drawn below the drop-down.
    list->SetActive(false);
    return p;
}

TEST_F(ControlsTest, ACanvasDrawsItsControlsAndFedTouchesWorkThem) {
    const Panel p = Build(canvasObject);
    int clicks = 0;
    std::vector<bool> toggled;
    std::vector<float> slid;
    std::vector<int32_t> picked;
    std::vector<std::string> edits, ends;
    p.button->onClick.Add(Delegate<void()>::From([&] { ++clicks; }));
    p.toggle->onValueChanged.Add(Delegate<void(bool)>::From([&](bool on) { toggled.push_back(on); }));
    p.slider->onValueChanged.Add(Delegate<void(float)>::From([&](float v) { slid.push_back(v); }));
    p.dropdown->onValueChanged.Add(Delegate<void(int32_t)>::From([&](int32_t v) { picked.push_back(v); }));
    p.input->onValueChanged.Add(Delegate<void(std::string)>::From([&](const std::string& t) { edits.push_back(t); }));
    p.input->onEndEdit.Add(Delegate<void(std::string)>::From([&](const std::string& t) { ends.push_back(t); }));
    // Nothing is drawn until a frame runs, and At and Bright read the last frame.
    player.Frame();

    EXPECT_TRUE(Near(At(30, 20), Color32(255, 0, 0, 255)));      // the button
    EXPECT_TRUE(Near(At(62, 12), Color32(128, 128, 128, 255)));  // the toggle, off: no mark
    EXPECT_TRUE(Near(At(70, 20), Color32(128, 128, 128, 255)));
    EXPECT_TRUE(Near(At(110, 20), Color32(255, 255, 255, 255)));  // the slider filled to the half
    EXPECT_TRUE(Near(At(130, 20), Color32(0, 0, 255, 255)));
    EXPECT_GT(Bright(10, 40, 70, 20), 20);  // glyphs of both scripts
    EXPECT_GT(Bright(90, 40, 60, 20), 40);
    // An empty strip, to show that the counts above come from glyphs and not from the background.
    EXPECT_EQ(Bright(10, 100, 140, 20), 0);
    EXPECT_EQ(p.dropdown->captionText->text(), "one");

    // The button shows its press and clicks on release; a release elsewhere does not click.
    Press(30, 20);
    EXPECT_TRUE(Near(At(30, 20), Color32(199, 0, 0, 255)));
    Release(30, 20);
    EXPECT_EQ(clicks, 1);
    Press(30, 20);
    // The button ends at y = 30, so this release falls well outside it.
    Release(30, 60);
    EXPECT_EQ(clicks, 1);

    Tap(70, 20);
    EXPECT_TRUE(Near(At(70, 20), Color32(0, 255, 0, 255)));
    EXPECT_EQ(toggled, std::vector<bool>{true});

    // Pressing at three quarters and dragging to a quarter of the bar.
    Press(135, 20);
    Move(105, 20);
    Release(105, 20);
    // The bar runs from x = 90 to 150: 135 gives 45 / 60 * 10 = 7.5 and 105 gives 15 / 60 * 10 =
    // 2.5. The release at the same place must not report a third value.
    EXPECT_EQ(slid, (std::vector<float>{7.5f, 2.5f}));
    // The fill now ends at x = 105, between these two pixels.
    EXPECT_TRUE(Near(At(100, 20), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(At(110, 20), Color32(0, 0, 255, 255)));

    // The list opens under the drop-down with a row per option; the second row picks "two".
    Tap(40, 72);
    ASSERT_TRUE(p.dropdown->IsExpanded());
    // Another frame, so that the rows of the opened list are drawn before they are checked.
    player.Frame();
    EXPECT_TRUE(Near(At(40, 108), Color32(0, 0, 255, 255)));  // the third row
    // Falls in the second row, 90 to 102, which is option 1 counting from 0.
    Tap(40, 96);
    player.Frame();
    EXPECT_FALSE(p.dropdown->IsExpanded());
    EXPECT_EQ(picked, std::vector<int32_t>{1});
    EXPECT_EQ(p.dropdown->captionText->text(), "two");
    // Where the third row was, the black camera background shows again.
    EXPECT_TRUE(Near(At(40, 108), Color32(0, 0, 0, 255)));
    // A press beside an open list closes it and picks nothing.
    Tap(40, 72);
    ASSERT_TRUE(p.dropdown->IsExpanded());
    Tap(150, 110);
    EXPECT_FALSE(p.dropdown->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);

    // Typing edits the focused field only; return ends the edit.
    Type("lost");
    Tap(120, 80);
    EXPECT_TRUE(p.input->isFocused());
    Type("ab中");
    // Backspace has to remove the whole Chinese character, which is three bytes in UTF-8, and not
    // just its last byte.
    Key(KeyCode::Backspace);
    Key(KeyCode::Return);
    EXPECT_FALSE(p.input->isFocused());
    EXPECT_EQ(p.input->text(), "ab");
    // Text fed as one event is reported once, not once per character. The backspace is the second
    // change, and return changes nothing but ends the edit.
    EXPECT_EQ(edits, (std::vector<std::string>{"ab中", "ab"}));
    EXPECT_EQ(ends, std::vector<std::string>{"ab"});
    player.Frame();
    // The level of 200 leaves out the grey box at about 128, so only glyph pixels count.
    EXPECT_GT(Bright(90, 70, 60, 20, 200), 0);
}

TEST_F(ControlsTest, ContentTypesKeepOutWhatDoesNotBelong) {
    SceneObject* o = Place(canvasObject, "input", 0, 0, 60, 20);
    auto* input = o->AddComponent<C::InputField>();
    struct Case {
        C::ContentType type;
        const char* typed;
        const char* kept;
    };
    // The integer type keeps a minus only at the front and drops the dot, so "-12a-3.4" becomes
    // "-1234". The decimal type keeps the first dot only: "1.2.3-" becomes "1.23". The last case
    // drops the space, the underscore and the Chinese character.
    for (const Case& c :
         {Case{C::ContentType::Standard, "a b-1", "a b-1"}, Case{C::ContentType::IntegerNumber, "-12a-3.4", "-1234"},
          Case{C::ContentType::DecimalNumber, "1.2.3-", "1.23"},
          Case{C::ContentType::Alphanumeric, "a b_9中", "ab9"}}) {
        // Cleared while the previous type still applies, so that each case starts from an empty
        // field.
        input->SetText("");
        input->SetContentType(c.type);
        // Calls the control directly, so neither focus nor a frame is needed.
        input->Type(c.typed);
        EXPECT_EQ(input->text(), c.kept) << c.typed;
    }
    input->SetText("");
    input->SetCharacterLimit(3);
    input->Type("12345");
    EXPECT_EQ(input->text(), "123");
}

/// An image that lets a ray through where the toolkit's UI already holds the touch.
class UnderToolkitImage : public C::Image {
public:
    // The ray brings a screen point but no finger, so the touch is found by position, within 1e-5
    // of a pixel. If the toolkit's UI holds that touch, the image refuses the ray; a point that
    // matches no touch is accepted.
    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera*) const override {
        for (int32_t i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            if ((t.position - screenPoint).sqrMagnitude() < 1e-10f)
                return !UI::Stage::Instance().IsTouchOnUI(t.fingerId);
        }
        return true;
    }
};

TEST_F(ControlsTest, AnImageVetoesRaysAndThePointerIsOverOnlyWhatItHits) {
    SceneObject* button = Place(canvasObject, "button", 0, 0, 80, 40);
    button->AddComponent<UnderToolkitImage>()->SetColor(kRed);
    int clicks = 0;
    button->AddComponent<C::Button>()->onClick.Add(Delegate<void()>::From([&] { ++clicks; }));
    // A toolkit box over the button's left half.
    auto box = std::make_shared<UI::Graph>();
    // Covers x from 0 to 40 of the 80-pixel button, leaving the right half open to touches.
    box->SetSize(40, 40);
    box->DrawRect(0, Color(), kBlue);
    UI::Root::Instance()->AddChild(box);
    player.Frame();
    EXPECT_TRUE(Near(At(20, 20), Color32(0, 0, 255, 255)));  // the toolkit draws over the canvas
    EXPECT_TRUE(Near(At(60, 20), Color32(255, 0, 0, 255)));

    C::EventSystem* events = C::EventSystem::current();
    ASSERT_NE(events, nullptr);
    Press(20, 20);
    // The image gave the ray up to the toolkit's box, so the pointer is over no control and the
    // release below does not click.
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    Release(20, 20);
    EXPECT_EQ(clicks, 0);
    Press(60, 20);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(3));  // no such finger
    Release(60, 20);
    EXPECT_EQ(clicks, 1);
    // A press on the empty canvas: a finger that is down is not enough, it has to hit a control.
    Press(120, 100);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    Release(120, 100);
}

TEST_F(ControlsTest, RectanglesFollowTheirAnchorsAndTheCanvasScale) {
    canvas->scaleMode = C::CanvasScaleMode::ScaleWithScreenSize;
    // The frame is 160 x 120, half the reference size both ways, which gives the scale of 0.5
    // expected below.
    canvas->referenceResolution = Vector2(320, 240);
    SceneObject* panel = SceneObject::Create("panel");
    panel->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    Fill(panel);
    C::RectTransform::Of(panel)->SetOffsetMin(Vector2(20, 20));  // a 20-unit margin
    C::RectTransform::Of(panel)->SetOffsetMax(Vector2(-20, -20));
    SceneObject* corner = Place(panel, "corner", 0, 0, 40, 40);
    Paint(corner, kGreen);
    player.Frame();
    EXPECT_FLOAT_EQ(canvas->effectiveScale(), 0.5f);
    // Half scale: the margin is 10 pixels and the corner 20 a side.
    EXPECT_TRUE(Near(At(15, 15), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(At(8, 8), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(At(32, 32), Color32(0, 0, 0, 255)));
    Vector3 corners[4];
    C::RectTransform::Of(corner)->GetWorldCorners(corners);
    // Index 1 is the top left corner. World y counts upwards from the bottom, so a 10-pixel margin
    // at the top is 120 - 10 = 110.
    EXPECT_NEAR(corners[1].x, 10, 1e-4);
    EXPECT_NEAR(corners[1].y, kHeight - 10, 1e-4);

    // Moving the transform moves the rectangle; its anchored position follows.
    C::RectTransform* r = C::RectTransform::Of(corner);
    corner->GetTransform()->SetLocalPosition(corner->GetTransform()->LocalPosition() + Vector3(10, 0, 0));
    // The anchored position is in canvas units, so a local move of 10 reads as 10 whatever the
    // canvas scale.
    EXPECT_NEAR(r->anchoredPosition().x, 10, 1e-4);
    r->SetSizeWithCurrentAnchors(C::RectAxis::Vertical, 10);
    // The vertical anchors meet, so the height goes straight into the size delta, and the width of
    // 40 is left alone.
    EXPECT_EQ(r->sizeDelta(), Vector2(40, 10));
}

TEST_F(ControlsTest, AScrollViewDragsItsContentWithinItsViewportAndCutsIt) {
    SceneObject* view = Place(canvasObject, "view", 0, 0, 40, 40);
    view->AddComponent<C::RectMask2D>();
    // The view itself must catch the ray, since the content between its two painted strips has
    // nothing to hit.
    Paint(view, kGrey)->raycastTarget = true;
    SceneObject* content = Place(view, "content", 0, 0, 40, 120);
    Paint(Place(content, "top", 0, 0, 40, 10), kRed);
    Paint(Place(content, "bottom", 0, 110, 40, 10), kGreen);
    auto* scroll = view->AddComponent<C::ScrollRect>();
    scroll->content = C::RectTransform::Of(content);
    scroll->horizontal = false;
    player.Frame();
    EXPECT_TRUE(Near(At(20, 5), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(20, 45), Color32(0, 0, 0, 255)));  // cut at the viewport
    // A vertical position of 1 is the top of the content and 0 its bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Dragging up by 200 pixels stops with the content's bottom at the viewport's.
    Press(20, 30);
    Move(20, 15);
    // The content is 120 high in a 40-high view, so it can travel only 80 of the 200 pixels
    // dragged. Its green strip then lies at 30 to 40, where the next check looks.
    Move(20, -170);
    Release(20, -170);
    player.Frame();
    EXPECT_TRUE(Near(At(20, 35), Color32(0, 255, 0, 255)));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    player.Frame();
    EXPECT_TRUE(Near(At(20, 5), Color32(255, 0, 0, 255)));
}

TEST_F(ControlsTest, AnUnchangedCanvasIsNotDrawnAgain) {
    Build(canvasObject);
    player.Frame();
    // A second frame lets the new canvas settle before the counters are noted.
    player.Frame();
    const uint64_t rebuilds = UI::Stage::Instance().rebuilds();
    const uint64_t uploads = UI::Stage::Instance().painter().uploads();
    player.Frame();
    player.Frame();
    EXPECT_EQ(UI::Stage::Instance().rebuilds(), rebuilds);
    EXPECT_EQ(UI::Stage::Instance().painter().uploads(), uploads);
    SceneObject::Find("button")->GetComponent<C::Image>()->SetColor(kBlue);
    player.Frame();
    // One changed colour costs exactly one rebuild. An unchanged count would mean the new colour
    // was missed, and a higher one that work was repeated.
    EXPECT_EQ(UI::Stage::Instance().rebuilds(), rebuilds + 1);
    EXPECT_TRUE(Near(At(30, 20), Color32(0, 0, 255, 255)));
}

TEST_F(ControlsTest, AGraphicDrawsWithTheGamesMaterial) {
    // A sweep of the kind a text's colour effect uses: the vertex colour times a property.
    auto shader = Shader::Create("Test/Sweep", R"(
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma cull off
uniform sampler2D _MainTex;
uniform vec4 _Sweep;
#ifdef VERTEX
out vec4 tint;
void main() {
    tint = k_Color;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 tint;
void main() { k_Target = tint * _Sweep; }
#endif
)");
    auto sweep = std::make_shared<Material>(shader);
    sweep->SetColor("_Sweep", Color(0, 1, 1, 1));
    // Has no material of its own, and so shows that the sweep reaches only the image it was set
    // on.
    Paint(Place(canvasObject, "plain", 0, 0, 20, 20), kWhite);
    C::Image* swept = Paint(Place(canvasObject, "swept", 20, 0, 20, 20), kWhite);
    swept->SetMaterial(sweep);
    player.Frame();
    EXPECT_TRUE(Near(At(10, 10), Color32(255, 255, 255, 255)));
    // White times the sweep is the sweep's own colour, here cyan, so the pixel shows the property
    // directly.
    EXPECT_TRUE(Near(At(30, 10), Color32(0, 255, 255, 255)));
    sweep->SetColor("_Sweep", Color(1, 0, 1, 1));  // a property change needs no rebuild
    player.Frame();
    EXPECT_TRUE(Near(At(30, 10), Color32(255, 0, 255, 255)));
}

/// A rate overlay as developer tools draw it: green text inset 10 pixels from the top left.
class RateLabel : public C::GuiBehaviour {
public:
    std::string text = "FPS: 30.0";
    C::GuiStyle style{Color(0, 1, 0, 1), 20, "", C::TextAnchor::UpperLeft, 10, 0, 10, 0};
    // The rectangle the last OnGUI call was given, kept so that the test can look for the text
    // where the layout put it.
    Rect taken;
    void OnGUI() override { taken = C::Gui::LayoutLabel(text, style); }
};

TEST_F(ControlsTest, ImmediateLabelsDrawInTheFrameThatAsksForThemOverTheToolkit) {
    auto box = std::make_shared<UI::Graph>();  // the toolkit's UI under the label
    box->SetSize(kWidth, kHeight);
    box->DrawRect(0, Color(), kBlue);
    UI::Root::Instance()->AddChild(box);
    auto* label = SceneObject::Create("overlay")->AddComponent<RateLabel>();
    player.Frame();
    // Counts pixels that are strongly green with little blue, which tells the label's glyphs from
    // the blue box behind them.
    const auto greenIn = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
        int32_t n = 0;
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i)
                n += At(i, j).g > 160 && At(i, j).b < 100 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(greenIn(0, 0, kWidth, 10), 0);  // the inset
    EXPECT_EQ(greenIn(0, 0, 10, kHeight), 0);
    // Starts inside the inset and ends at the right edge of the rectangle, so the text must be
    // drawn where the layout placed it.
    EXPECT_GT(greenIn(10, 10, static_cast<int32_t>(label->taken.xMax()) - 10, 24), 20);
    EXPECT_EQ(greenIn(0, static_cast<int32_t>(label->taken.yMax()) + 1, kWidth, 20), 0);
    // The inset is part of the rectangle: it starts at the screen's edge and only the text is
    // moved in.
    EXPECT_NEAR(label->taken.x, 0, 1e-4);

    const uint64_t rebuilds = UI::Stage::Instance().rebuilds();
    player.Frame();
    EXPECT_EQ(UI::Stage::Instance().rebuilds(), rebuilds);  // asked for again, unchanged
    label->SetEnabled(false);
    player.Frame();
    // An immediate label lasts only as long as it is asked for. Once the behaviour is disabled,
    // the next frame must show none of it.
    EXPECT_EQ(greenIn(0, 0, kWidth, kHeight), 0);
}

}  // namespace
}  // namespace Engine::Testing
