// The seven house-ad view templates in both layouts. Each is a canvas whose root carries the
// view; the view's bundle points at the elements below it. Buttons are named after the
// handler they call ("OpenURL", "CloseInterstitial", "ReplayVideo"). Video views render into
// a texture of their own, which their ad image shows.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/io/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"
#include "src/monetisation/crosspromo/ZelvoAdsVideoViews.h"

namespace Content {
namespace {

namespace Zelvo = ZelvoInteractive::ZelvoAds;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

// Small ads sit above the screens and below network ads' placeholders (2000); interstitials
// cover everything.
constexpr int kSmallAdSortOrder = 1950;
constexpr int kInterstitialSortOrder = 2100;
constexpr Color kCard{0.97f, 0.97f, 0.99f, 1};
// Used at two scales: the full-screen shade behind both interstitials and the loader panel that
// hides a video's picture.
constexpr Color kShade{0, 0, 0, 0.85f};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kStars{1, 0.78f, 0.1f, 1};
constexpr Color kStarsEmpty{0.8f, 0.8f, 0.82f, 1};
constexpr Color kInstall{0.16f, 0.55f, 0.3f, 1};
constexpr Color kClose{0.3f, 0.3f, 0.34f, 1};

// The default anchor of Picture and the fixed anchor of Text and Button, so their positions are
// offsets from the middle of the parent, with y growing upwards.
const Vector2 kCentre{0.5f, 0.5f};

// Builds one template's objects.
class Layout {
  public:
    // Keeps a reference to the runtime, so a Layout must not outlive it. Register makes one on the
    // stack for each build.
    Layout(Engine::Runtime& runtime, bool landscape) : runtime_(runtime), landscape_(landscape) {}

    bool Landscape() const { return landscape_; }

    // The reference resolution swaps its sides with the orientation, so every position and size in
    // the templates is in units of a 1920x1080 or a 1080x1920 screen. The caller adds the view
    // component to the root returned.
    SceneObject* Root(const char* name, SceneObject* parent, int sortOrder) {
        SceneObject* root = runtime_.CreateObject(name, parent);
        auto* canvas = root->AddComponent<Engine::Canvas>();
        canvas->SetReferenceResolution(landscape_ ? Vector2{1920, 1080} : Vector2{1080, 1920});
        canvas->SetSortOrder(sortOrder);
        return root;
    }

    // Picture, Text and Button all create their objects here, which guarantees an InterfaceRect on
    // each. NativeAd and VideoAd rely on that when they fetch the card's rect with GetComponent.
    SceneObject* Placed(SceneObject* parent, std::string name, Vector2 anchor, Vector2 position,
                        Vector2 size) {
        SceneObject* object = runtime_.CreateObject(std::move(name), parent);
        object->AddComponent<Engine::InterfaceRect>()->Place(anchor, position, size);
        return object;
    }

    // The anchor comes last so that it can default to the centre; Panel is the helper that passes
    // another one.
    Engine::Picture* Picture(SceneObject* parent, std::string name, Vector2 position, Vector2 size,
                             Color color, Vector2 anchor = kCentre) {
        auto* picture = Placed(parent, std::move(name), anchor, position, size)
                            ->AddComponent<Engine::Picture>();
        picture->SetColor(color);
        // Decoration must not take touches, or an icon laid over a panel or a fill laid over a
        // button would intercept the tap meant for what lies beneath.
        picture->SetCatchesPointer(false);
        return picture;
    }

    // A panel that catches touches, so taps on the ad do not reach the game below it.
    Engine::Picture* Panel(SceneObject* parent, std::string name, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color) {
        // Picture has just switched touches off, so they have to be switched on again after that
        // call.
        auto* panel = Picture(parent, std::move(name), position, size, color, anchor);
        panel->SetCatchesPointer(true);
        return panel;
    }

    // Differs from Picture in two ways: the rect is left unplaced, with its default extent, and
    // the pointer setting stays as the component has it.
    Engine::Picture* Backdrop(SceneObject* parent, std::string name, Color color) {
        SceneObject* object = runtime_.CreateObject(std::move(name), parent);
        object->AddComponent<Engine::InterfaceRect>();
        auto* picture = object->AddComponent<Engine::Picture>();
        picture->SetColor(color);
        return picture;
    }

    Engine::Text* Text(SceneObject* parent, std::string name, Vector2 position, Vector2 size,
                       float fontSize, Color color = kInk, std::string text = {}) {
        auto* label =
            Placed(parent, std::move(name), kCentre, position, size)->AddComponent<Engine::Text>();
        label->SetFontSize(fontSize);
        label->SetColor(color);
        label->SetText(std::move(text));
        label->SetCatchesPointer(false);
        return label;
    }

    // The handler string becomes the object's name and binds nothing by itself. BannerAd and
    // InterstitialVideoAd add their click callbacks to the button returned; other callers store
    // the pointer in the view's bundle.
    Engine::Button* Button(SceneObject* parent, const char* handler, std::string caption,
                           Vector2 position, Vector2 size, Color color) {
        SceneObject* object = Placed(parent, handler, kCentre, position, size);
        object->AddComponent<Engine::Picture>()->SetColor(color);
        auto* button = object->AddComponent<Engine::Button>();
        // The caption is a child as large as the button, with a font of 45% of its height: a
        // button 110 high gets a size of 49.5. An empty caption still creates the label object.
        Text(object, "Label", {0, 0}, size, size.y * 0.45f, Color::White(), std::move(caption));
        return button;
    }

    // The stars (an empty row under a filled one) and the number of ratings beside them.
    void Rating(SceneObject* parent, Vector2 position, Engine::Ref<Engine::Picture>& fill,
                Engine::Ref<Engine::Text>& value) {
        // The empty row is created first so that the filled one is drawn over it. Both need the
        // same position and size, or the stars would not line up.
        Picture(parent, "RateStars", position, {200, 36}, kStarsEmpty);
        Engine::Picture* stars = Picture(parent, "RateStarsFill", position, {200, 36}, kStars);
        // Horizontal filling uncovers the row from one side, so a fill of 0.9 shows 180 of the 200
        // units and the empty stars remain visible in the rest.
        stars->SetFillMethod(Engine::PictureFill::Horizontal);
        fill = stars;
        // The stars end 100 units right of their centre and this text, 130 wide and centred at
        // 170, starts at 105, which leaves a gap of 5.
        value = Text(parent, "RateStarsValue", {position.x + 170, position.y}, {130, 36}, 28);
    }

    // A texture for a video player below `parent`, shown by the pictures given.
    std::shared_ptr<Engine::Texture> VideoPlayer(SceneObject* parent) {
        // The texture is the only link between player and picture: the player gets it as its
        // target and the caller passes the returned pointer to SetImage. The player's object needs
        // no rect, as it is not shown itself.
        auto texture = std::make_shared<Engine::Texture>();
        SceneObject* object = runtime_.CreateObject("VideoPlayer", parent);
        object->AddComponent<Engine::VideoPlayer>()->SetTargetTexture(texture);
        return texture;
    }

    // Callers pass the position and size of the ad image so that the panel covers it exactly. The
    // text is a child of the panel, so hiding the returned object hides both.
    SceneObject* Loader(SceneObject* parent, Vector2 position, Vector2 size) {
        Engine::Picture* panel = Picture(parent, "LoaderPanel", position, size, kShade);
        Text(&panel->GetSceneObject(), "Loading", {0, 0}, size, 40, Color::White(), "Loading...");
        return &panel->GetSceneObject();
    }

  private:
    Engine::Runtime& runtime_;
    bool landscape_;
};

// The close button with its fill, which counts down to the moment it unlocks.
void CloseButton(Layout& layout, SceneObject* parent, Vector2 position, Zelvo::ZelvoAdData& data) {
    // The button must exist before the fill, which is parented to it and therefore sits at {0, 0}
    // with the same 90x90 size wherever the button is placed.
    data.CloseBtn = layout.Button(parent, "CloseInterstitial", "X", position, {90, 90}, kClose);
    Engine::Picture* fill = layout.Picture(&data.CloseBtn->GetSceneObject(), "CloseFill", {0, 0},
                                           {90, 90}, {1, 1, 1, 0.35f});
    // The fill is translucent and drawn over the "X", so the caption stays readable while the
    // radial part changes. Being a Picture it lets touches through to the button.
    fill->SetFillMethod(Engine::PictureFill::Radial);
    data.CloseFill = fill;
}

// ---- the templates --------------------------------------------------------------------------

SceneObject* IconAd(Layout& layout, SceneObject* parent) {
    SceneObject* root = layout.Root("IconAd", parent, kSmallAdSortOrder);
    auto* view = root->AddComponent<Zelvo::ZelvoAdsIcon>();
    // Anchored to the top left corner. With its centre at {170, -230} and a size of 300x400, the
    // card keeps 20 units from the left edge and 30 from the top.
    Engine::Picture* panel =
        layout.Panel(root, "IconPanel", {0, 1}, {170, -230}, {300, 400}, kCard);
    SceneObject* card = &panel->GetSceneObject();
    // Taken by reference, so each assignment below goes straight into the view's bundle. A copy
    // here would leave the view without its elements.
    Zelvo::IconData& data = view->Components;
    data.Icon = layout.Picture(card, "Icon", {0, 60}, {220, 220}, Color::White());
    data.Name = layout.Text(card, "Name", {0, -80}, {280, 40}, 30);
    layout.Rating(card, {-40, -130}, data.RateStarsFill, data.RateStarsValue);
    // The whole icon is the download button, drawn over the card.
    data.DownloadBtn = layout.Button(card, "OpenURL", "", {0, 0}, {300, 400}, {1, 1, 1, 0});
    return root;
}

SceneObject* BannerAd(Layout& layout, SceneObject* parent) {
    SceneObject* root = layout.Root("BannerAd", parent, kSmallAdSortOrder);
    auto* view = root->AddComponent<Zelvo::ZelvoAdsBanner>();
    // The portrait canvas is 1080 wide, so 1040 leaves a margin of 20 on either side.
    const float width = layout.Landscape() ? 1280 : 1040;
    Engine::Picture* panel =
        layout.Panel(root, "BannerPanel", {0.5f, 0}, {0, 90}, {width, 160}, kCard);
    SceneObject* strip = &panel->GetSceneObject();
    Zelvo::ZelvoAdData& data = view->Components;
    // Elements are placed from the strip's edges so that both widths share one set of offsets:
    // left is the left edge and -left the right one. In portrait left is -520, which puts the icon
    // at -435, Install at 260 and the close button at 460.
    const float left = -width / 2;
    data.Icon = layout.Picture(strip, "Icon", {left + 85, 0}, {130, 130}, Color::White());
    data.Name = layout.Text(strip, "Name", {left + 380, 40}, {420, 44}, 34);
    data.PromoText = layout.Text(strip, "PromoText", {left + 380, -10}, {420, 40}, 26);
    layout.Rating(strip, {left + 290, -52}, data.RateStarsFill, data.RateStarsValue);
    data.DownloadBtn =
        layout.Button(strip, "OpenURL", "Install", {-left - 260, 0}, {240, 100}, kInstall);
    Engine::Button* close =
        layout.Button(strip, "CloseInterstitial", "X", {-left - 60, 40}, {70, 70}, kClose);
    data.CloseBtn = close;
    // Banners have no CloseFill, so this template builds a plain close button and binds the click
    // itself. The captured view sits on the root above the button, in the same object tree.
    close->OnClick().Add(*view, [view] { view->CloseInterstitial(); });
    return root;
}

// The full-screen frame both interstitials share: backdrop, ad image, icon, texts, rating,
// download and close buttons. `image` is what the ad image shows when the view is built.
void InterstitialFrame(Layout& layout, SceneObject* root, Zelvo::ZelvoAdData& data,
                       const std::shared_ptr<Engine::Texture>& image) {
    // Creation order is drawing order here: background, ad image, info bar, then the close button
    // on top. The orientation changes sizes and positions but not which elements exist.
    const bool wide = layout.Landscape();
    data.AdBG = layout.Backdrop(root, "AdBG", {0.35f, 0.35f, 0.4f, 1});
    // Background and ad image start with the same texture, so in the video interstitial both show
    // the running video. A null image is passed when there is nothing to show yet.
    data.AdBG->SetImage(image);
    // InterstitialVideoAd repeats these sizes and the height below for its loader and replay
    // button, so the two places must change together. In landscape the image reaches down to -270
    // and the info bar up to -290, leaving 20 units between them.
    const Vector2 imageSize = wide ? Vector2{1280, 720} : Vector2{960, 1080};
    const float imageY = wide ? 90 : 260;
    data.AdImage = layout.Picture(root, "AdImage", {0, imageY}, imageSize, Color::White());
    data.AdImage->SetImage(image);
    Engine::Picture* bar = layout.Picture(root, "InfoBar", {0, wide ? -400.0f : -560.0f},
                                          {wide ? 1280.0f : 960.0f, 220}, kCard);
    SceneObject* info = &bar->GetSceneObject();
    // Half the bar's width, used as in BannerAd: the Install button at -left - 170 lands at 470 in
    // landscape and at 310 in portrait.
    const float left = (wide ? -640.0f : -480.0f);
    data.Icon = layout.Picture(info, "Icon", {left + 110, 0}, {180, 180}, Color::White());
    data.Name = layout.Text(info, "Name", {left + 420, 55}, {420, 48}, 40);
    data.PromoText = layout.Text(info, "PromoText", {left + 420, 0}, {420, 44}, 28);
    layout.Rating(info, {left + 320, -60}, data.RateStarsFill, data.RateStarsValue);
    data.DownloadBtn =
        layout.Button(info, "OpenURL", "Install", {-left - 170, 0}, {280, 110}, kInstall);
    // Measured from the centre of the canvas. The 90-unit button ends 35 units from the top and
    // right edges in both orientations, for example 880 + 45 = 925 of 960.
    const Vector2 corner = wide ? Vector2{880, 460} : Vector2{460, 880};
    CloseButton(layout, root, corner, data);
}

SceneObject* InterstitialAd(Layout& layout, SceneObject* parent) {
    SceneObject* root = layout.Root("InterstitialAd", parent, kInterstitialSortOrder);
    auto* view = root->AddComponent<Zelvo::ZelvoAdsInterstitial>();
    // Created before the frame so that it lies beneath it.
    layout.Backdrop(root, "Shade", kShade);
    InterstitialFrame(layout, root, view->Components, nullptr);
    return root;
}

SceneObject* InterstitialVideoAd(Layout& layout, SceneObject* parent) {
    SceneObject* root = layout.Root("InterstitialVideoAd", parent, kInterstitialSortOrder);
    auto* view = root->AddComponent<Zelvo::ZelvoAdsInterstitialVideo>();
    layout.Backdrop(root, "Shade", kShade);
    // The player has to come before the frame, because the frame needs its texture for the
    // background and the ad image.
    const std::shared_ptr<Engine::Texture> screen = layout.VideoPlayer(root);
    InterstitialFrame(layout, root, view->Components, screen);
    // The same values as in InterstitialFrame; if they drift apart, the loader no longer covers
    // the video and the replay button is off its centre.
    const Vector2 imageSize = layout.Landscape() ? Vector2{1280, 720} : Vector2{960, 1080};
    const float imageY = layout.Landscape() ? 90 : 260;
    // Built after the frame so that it hides the picture, and before the replay button so that the
    // button is drawn above it.
    view->LoaderPanel = layout.Loader(root, {0, imageY}, imageSize);
    Engine::Button* replay =
        layout.Button(root, "ReplayVideo", "Replay", {0, imageY}, {260, 110}, kInstall);
    replay->OnClick().Add(*view, [view] { view->ReplayVideo(); });
    // The view is given the button's whole object, so hiding it takes the caption along.
    view->ReplayButton = &replay->GetSceneObject();
    // The timer sits 120 units left of the close button in both orientations (880 - 760 and 460 -
    // 340). Its right edge at 820 stays clear of the button's left edge at 835.
    const Vector2 corner = layout.Landscape() ? Vector2{760, 460} : Vector2{340, 880};
    view->VideoTimer = layout.Text(root, "VideoTimer", corner, {120, 60}, 44, Color::White());
    return root;
}

// Builds two templates that share a card but have different view types. The elements are collected
// in a local bundle first, and the view that fits is added once they exist.
SceneObject* NativeAd(Layout& layout, SceneObject* parent, bool video) {
    SceneObject* root =
        layout.Root(video ? "NativeVideoAd" : "NativeAd", parent, kSmallAdSortOrder);
    Engine::Picture* panel = layout.Panel(root, "NativeObject", kCentre, {0, 0}, {640, 520}, kCard);
    SceneObject* card = &panel->GetSceneObject();
    Zelvo::ZelvoAdData data;
    data.AdImage = layout.Picture(card, "AdImage", {0, 90}, {600, 320}, Color::White());
    data.Icon = layout.Picture(card, "Icon", {-240, -140}, {110, 110}, Color::White());
    data.Name = layout.Text(card, "Name", {-20, -105}, {320, 40}, 32);
    data.PromoText = layout.Text(card, "PromoText", {-20, -145}, {320, 36}, 24);
    layout.Rating(card, {-80, -200}, data.RateStarsFill, data.RateStarsValue);
    data.DownloadBtn = layout.Button(card, "OpenURL", "Install", {220, -170}, {170, 90}, kInstall);
    // The view receives the card's rect, not the root's, because the root is the canvas itself.
    auto* rect = card->GetComponent<Engine::InterfaceRect>();
    if (!video) {
        auto* view = root->AddComponent<Zelvo::ZelvoAdsNative>();
        // The bundle is copied at this point, so an element added to data afterwards would not
        // reach the view.
        view->Components = data;
        view->NativeObject = rect;
        return root;
    }
    auto* view = root->AddComponent<Zelvo::ZelvoAdsNativeVideo>();
    // The player hangs below the root rather than the card, since only its texture has to reach
    // the picture.
    data.AdImage->SetImage(layout.VideoPlayer(root));
    view->Components = data;
    view->NativeObject = rect;
    // Added last, at the ad image's own position and size, so that it covers the picture. As a
    // child of the card it follows the card when that moves.
    view->LoaderPanel = layout.Loader(card, {0, 90}, {600, 320});
    return root;
}

SceneObject* VideoAd(Layout& layout, SceneObject* parent) {
    SceneObject* root = layout.Root("VideoAd", parent, kSmallAdSortOrder);
    auto* view = root->AddComponent<Zelvo::ZelvoAdsVideo>();
    // Anchored to the bottom right corner: a 640x440 card centred at {-360, 260} keeps 40 units
    // from both edges.
    Engine::Picture* panel =
        layout.Panel(root, "VideoObject", {1, 0}, {-360, 260}, {640, 440}, kCard);
    SceneObject* card = &panel->GetSceneObject();
    // This view has no bundle; it takes the card's rect and the name text as separate fields.
    view->VideoObject = card->GetComponent<Engine::InterfaceRect>();
    Engine::Picture* screen = layout.Picture(card, "Screen", {0, 40}, {620, 340}, Color::White());
    screen->SetImage(layout.VideoPlayer(root));
    view->AppName = layout.Text(card, "AppName", {-120, -175}, {360, 44}, 32);
    layout.Button(card, "OpenURL", "Install", {200, -175}, {200, 70}, kInstall);
    return root;
}

// The build function is taken and captured by value because the template keeps the lambda after
// this call returns.
void Register(Engine::Runtime& runtime, const std::string& path, bool landscape,
              std::function<SceneObject*(Layout&, SceneObject*)> build) {
    // Registration builds nothing. Each instantiation runs the lambda with a fresh Layout, so the
    // orientation is fixed by the path and not by the state of the screen.
    runtime.Resources().RegisterValue(
        path, std::make_shared<Engine::ObjectTemplate>(
                  [landscape, build](Engine::Runtime& r, SceneObject* parent) {
                      Layout layout(r, landscape);
                      return build(layout, parent);
                  }));
}

// Registers fourteen paths, the same seven names in each folder, such as
// "ZelvoInteractive/Plexa/ZelvoAds/Prefabs/Portrait/IconAd". A lookup finds a template only by the
// exact path.
void RegisterHouseAdTemplates(Engine::Runtime& runtime) {
    for (const bool landscape : {true, false}) {
        const std::string folder = std::string("ZelvoInteractive/Plexa/ZelvoAds/Prefabs/") +
                                   (landscape ? "Landscape" : "Portrait");
        Register(runtime, folder + "/IconAd", landscape, &IconAd);
        Register(runtime, folder + "/BannerAd", landscape, &BannerAd);
        Register(runtime, folder + "/InterstitialAd", landscape, &InterstitialAd);
        Register(runtime, folder + "/InterstitialVideoAd", landscape, &InterstitialVideoAd);
        // NativeAd takes a third argument, so small lambdas fix its video flag to fit the
        // signature Register expects.
        Register(runtime, folder + "/NativeAd", landscape,
                 [](Layout& l, SceneObject* p) { return NativeAd(l, p, false); });
        Register(runtime, folder + "/NativeVideoAd", landscape,
                 [](Layout& l, SceneObject* p) { return NativeAd(l, p, true); });
        Register(runtime, folder + "/VideoAd", landscape, &VideoAd);
    }
}

// Constructed during static initialisation. Nothing else refers to RegisterHouseAdTemplates, so
// without this object the paths would not be registered.
const AutoRegister registration(&RegisterHouseAdTemplates);

}  // namespace
}  // namespace Content
