// What the interface looks like over the frame: texts inside their rectangles, fills, the
// canvases' order, anchoring through a resize, the controls' tints and images.
#include <cstdlib>

#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Slider.h"
#include "engine/interface/Text.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/OffscreenSurface.h"
#include "tests/engine/render/gl/RenderFixture.h"

namespace Engine::Testing {
namespace {

// No camera: the frame is black where the interface draws nothing. The canvas's pixels are
// four times the frame's (640x480 on 160x120), as a layout for a large screen shown small.
class InterfaceDrawingTest : public RenderTest {
  protected:
    SceneObject* AddCanvas(int sortOrder = 0) {
        SceneObject* object = runtime.CreateObject("Canvas");
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetReferenceResolution({640, 480});
        canvas->SetSortOrder(sortOrder);
        return object;
    }

    // An object whose rectangle runs from `min` to `max` in canvas pixels.
    SceneObject* Box(SceneObject* parent, Vector2 min, Vector2 max) {
        SceneObject* object = runtime.CreateObject("Box", parent);
        auto* rect = object->AddComponent<InterfaceRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetOffsets(min, max);
        return object;
    }

    Picture* AddPicture(SceneObject* parent, Vector2 min, Vector2 max, Color color) {
        auto* picture = Box(parent, min, max)->AddComponent<Picture>();
        picture->SetColor(color);
        return picture;
    }

    // Frame pixels lit (brighter than `threshold`) inside and outside a canvas rectangle.
    static std::pair<int, int> LitInsideAndOutside(const Image& frame, Vector2 min, Vector2 max,
                                                   int threshold = 60) {
        int inside = 0, outside = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (PixelAt(frame, x, y).Brightness() <= threshold) continue;
                // The centre of frame pixel (x, y) in canvas pixels.
                const float cx = (x + 0.5f) * 4, cy = (y + 0.5f) * 4;
                const bool in = cx >= min.x && cx <= max.x && cy >= min.y && cy <= max.y;
                ++(in ? inside : outside);
            }
        }
        return {inside, outside};
    }
};

TEST_F(InterfaceDrawingTest, ATextCoversPixelsInsideItsRectangleAndNoneOutside) {
    const Vector2 min{200, 180}, max{440, 300};
    auto* text = Box(AddCanvas(), min, max)->AddComponent<Text>();
    text->SetText("00:90");
    text->SetFontSize(80);
    text->SetColor(Color::White());
    const auto [inside, outside] = LitInsideAndOutside(Frame(), min, max);
    // Five glyphs 80 canvas pixels high make a good number of lit frame pixels.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(InterfaceDrawingTest, TextsAlignAndWrapInsideTheirRectangles) {
    SceneObject* canvas = AddCanvas();
    const Vector2 min{40, 40}, max{600, 440};
    auto* text = Box(canvas, min, max)->AddComponent<Text>();
    text->SetText("WWW");
    text->SetFontSize(60);
    text->SetColor(Color::White());
    const auto litIn = [&](Vector2 a, Vector2 b) { return LitInsideAndOutside(Frame(), a, b); };

    text->SetAlignment(TextAlignment::Left);
    EXPECT_EQ(litIn({40, 40}, {320, 440}).second, 0) << "left-aligned text stays left";
    text->SetAlignment(TextAlignment::Right);
    EXPECT_EQ(litIn({320, 40}, {600, 440}).second, 0) << "right-aligned text stays right";

    // Too long for one line: wrapped, the text is taller than one line and stays inside.
    text->SetAlignment(TextAlignment::Centre);
    text->SetText("WWW WWW WWW WWW WWW WWW");
    const auto [inside, outside] = litIn(min, max);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(litIn({40, 40}, {600, 210}).first, 0) << "some lines lie below the middle";
    EXPECT_GT(litIn({40, 270}, {600, 440}).first, 0) << "some lines lie above the middle";
}

// Each fill method leaves part of a full-screen picture; the rectangle that part must stay in.
struct FillCase {
    PictureFill method;
    float amount;
    Vector2 shownMin, shownMax;
};

TEST_F(InterfaceDrawingTest, AFillAmountShowsOnlyItsPartOfThePicture) {
    Picture* picture = AddPicture(AddCanvas(), {0, 0}, {640, 480}, Color::White());
    const FillCase cases[] = {
        {PictureFill::Horizontal, 0.5f, {0, 0}, {320, 480}},   // the left half
        {PictureFill::Vertical, 0.25f, {0, 0}, {640, 120}},    // the bottom quarter
        {PictureFill::Radial, 0.25f, {320, 240}, {640, 480}},  // top right, like a clock
    };
    for (const FillCase& c : cases) {
        picture->SetFillMethod(c.method);
        picture->SetFillAmount(c.amount);
        const auto [inside, outside] = LitInsideAndOutside(Frame(), c.shownMin, c.shownMax);
        const int area =
            static_cast<int>((c.shownMax.x - c.shownMin.x) * (c.shownMax.y - c.shownMin.y) / 16);
        EXPECT_GT(inside, area * 95 / 100) << static_cast<int>(c.method);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.method);
    }
    picture->SetFillAmount(0);
    EXPECT_EQ(LitInsideAndOutside(Frame(), {0, 0}, {640, 480}).first, 0);
}

// A long bar turned a quarter about the axis out of the screen stands upright around its
// centre; turned an eighth, it leaves both the lying and the standing band.
TEST_F(InterfaceDrawingTest, APictureTurnsWithItsObjectAroundItsCentre) {
    Picture* bar = AddPicture(AddCanvas(), {120, 220}, {520, 260}, Color::White());
    Transform& turn = bar->GetSceneObject().transform;
    const Vector2 lyingMin{120, 220}, lyingMax{520, 260};
    const Vector2 standingMin{300, 40}, standingMax{340, 440};
    const int area = 400 * 40 / 16;  // frame pixels the bar covers

    const auto [lying, outsideLying] = LitInsideAndOutside(Frame(), lyingMin, lyingMax);
    EXPECT_GT(lying, area * 9 / 10);
    EXPECT_EQ(outsideLying, 0);

    turn.SetLocalEulerAngles({0, 0, 90});
    const Image standing = Frame();
    const auto [up, outsideStanding] = LitInsideAndOutside(standing, standingMin, standingMax);
    EXPECT_GT(up, area * 9 / 10);
    EXPECT_EQ(outsideStanding, 0);

    turn.SetLocalEulerAngles({0, 0, 45});
    const Image slanted = Frame();
    const int lit = LitInsideAndOutside(slanted, {0, 0}, {640, 480}).first;
    EXPECT_GT(lit, area * 9 / 10);
    EXPECT_GT(LitInsideAndOutside(slanted, lyingMin, lyingMax).second, lit / 2);
    EXPECT_GT(LitInsideAndOutside(slanted, standingMin, standingMax).second, lit / 2);
    // Counter-clockwise: the end that lay to the right now rises to the upper right.
    EXPECT_GT(LitInsideAndOutside(slanted, {400, 320}, {460, 380}).first, 0);
    EXPECT_EQ(LitInsideAndOutside(slanted, {400, 100}, {460, 160}).first, 0);
}

TEST_F(InterfaceDrawingTest, ACanvasWithAHigherSortOrderDrawsOverALowerOne) {
    SceneObject* first = AddCanvas(1);
    SceneObject* second = AddCanvas(0);
    AddPicture(first, {0, 0}, {640, 480}, Color::Red());
    AddPicture(second, {0, 0}, {640, 480}, Color::Green());
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(Color::Red()));
    second->GetComponent<Canvas>()->SetSortOrder(2);
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(Color::Green()));
}

TEST_F(InterfaceDrawingTest, ResizingTheFrameKeepsTheInterfaceAnchored) {
    // A 160 x 120 canvas-pixel badge anchored to the top-right corner.
    SceneObject* badge = runtime.CreateObject("Badge", AddCanvas());
    badge->AddComponent<InterfaceRect>()->Place({1, 1}, {-80, -60}, {160, 120});
    badge->AddComponent<Picture>()->SetColor(Color::Red());
    const auto check = [&](int width, int height) {
        const Image frame = Frame();
        ASSERT_EQ(frame.width, width);
        ASSERT_EQ(frame.height, height);
        EXPECT_TRUE(PixelAt(frame, width - 2, height - 2).Near(Color::Red())) << width;
        EXPECT_TRUE(PixelAt(frame, width * 3 / 4 + 2, height * 3 / 4 + 2).Near(Color::Red()));
        EXPECT_TRUE(PixelAt(frame, width * 3 / 4 - 3, height - 2).Near(Color::Black()));
        EXPECT_TRUE(PixelAt(frame, width - 2, height * 3 / 4 - 3).Near(Color::Black()));
        EXPECT_TRUE(PixelAt(frame, 1, 1).Near(Color::Black()));
    };
    check(kWidth, kHeight);
    static_cast<OffscreenSurface*>(Renderer().Surface())->SetSize({320, 100});
    check(320, 100);
    EXPECT_EQ(runtime.Service<InterfaceSystem>().ScreenSize(), Vector2(320, 100));
}

TEST_F(InterfaceDrawingTest, ButtonsAreTintedWhilePressedAndWhenDisabled) {
    Picture* picture = AddPicture(AddCanvas(), {0, 0}, {640, 480}, Color::White());
    auto* button = picture->GetSceneObject().AddComponent<Button>();
    const auto centre = [&] { return PixelAt(Frame(), kWidth / 2, kHeight / 2); };
    EXPECT_TRUE(centre().Near(Color::White()));
    auto& interface = runtime.Service<InterfaceSystem>();
    interface.PointerDown(0, {80, 60});
    EXPECT_TRUE(centre().Near(button->tints.pressed));
    interface.PointerUp(0, {80, 60});
    EXPECT_TRUE(centre().Near(Color::White()));
    button->SetInteractable(false);
    const Color disabled = button->tints.disabled;
    // Half transparent over black.
    EXPECT_TRUE(centre().Near(
        {disabled.r * disabled.a, disabled.g * disabled.a, disabled.b * disabled.a, 1}));
}

TEST_F(InterfaceDrawingTest, APictureShowsItsImageTheRightWayUp) {
    // Two rows: red on top, blue below.
    Image image;
    image.width = 1;
    image.height = 2;
    image.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    Picture* picture = AddPicture(AddCanvas(), {0, 0}, {640, 480}, Color::White());
    auto texture = std::make_shared<Texture>(image);
    picture->SetImage(texture);
    const Image frame = Frame();
    EXPECT_TRUE(PixelAt(frame, kWidth / 2, kHeight - 5).Near(Color::Red()));
    EXPECT_TRUE(PixelAt(frame, kWidth / 2, 4).Near({0, 0, 1, 1}));
    // A video player draws into the texture: the new pixels show in the next frame.
    image.pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    texture->SetImage(image);
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near(Color::Green()));
}

TEST_F(InterfaceDrawingTest, GroupsFadeWhatTheyHold) {
    SceneObject* canvas = AddCanvas();
    canvas->AddComponent<InterfaceGroup>()->SetOpacity(0.5f);
    AddPicture(canvas, {0, 0}, {640, 480}, Color::White());
    EXPECT_TRUE(PixelAt(Frame(), kWidth / 2, kHeight / 2).Near({0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(InterfaceDrawingTest, ASliderWithoutPicturesShowsItsValue) {
    auto* slider = Box(AddCanvas(), {0, 200}, {640, 280})->AddComponent<Slider>();
    slider->SetValue(0.25f);
    const Image frame = Frame();
    const Rgb filled = PixelAt(frame, 10, kHeight / 2);
    const Rgb empty = PixelAt(frame, kWidth - 10, kHeight / 2);
    EXPECT_GT(filled.b, empty.b + 60) << filled << empty;
}

TEST(GlyphAtlasTest, AMissingFontIsOneClearErrorAndTextsAreSkipped) {
    ::setenv("SUPERHERO_FONT", "/nonexistent/font.ttf", 1);
    GlyphAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load(error));
    ::unsetenv("SUPERHERO_FONT");
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_FALSE(atlas.Loaded());
    EXPECT_EQ(atlas.GlyphOf(U'A', 20).width, 0);
}

TEST(GlyphAtlasTest, TheDejaVuFontIsFoundOnThisMachine) {
    const auto font = GlyphAtlas::FindFont();
    ASSERT_TRUE(font) << "install fonts-dejavu-core (./scripts/setup)";
    EXPECT_EQ(font->filename(), "DejaVuSans.ttf");
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), U"A\u00E9\u20AC");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), U"\uFFFD(\uFFFD");
}

}  // namespace
}  // namespace Engine::Testing
