#pragma once
// What every house-ad view shares: the promoted app's store link and name, the service that
// made it, the element bundles its template fills, the invented store rating, one click
// binding per button, and the display and click reports to the mediation core's analytics.
//
// A view is the root component of a template (content registers one per kind and
// orientation); the template sets the bundle's references to its elements. Images shown by
// a view belong to the service; a picture holds a share of them, so a slot the service
// releases never leaves a view on freed pixels. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/interface/Button.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::ZelvoAds {

class ZelvoAds;

// The icon view's elements.
struct IconData {
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Picture> Icon;
    Engine::Ref<Engine::Picture> RateStarsFill;
    Engine::Ref<Engine::Text> RateStarsValue;
    Engine::Ref<Engine::Button> DownloadBtn;
};

// The elements of every other view but the video view.
struct ZelvoAdData {
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> PromoText;
    Engine::Ref<Engine::Picture> Icon;
    Engine::Ref<Engine::Picture> AdBG;
    Engine::Ref<Engine::Picture> AdImage;
    Engine::Ref<Engine::Picture> RateStarsFill;
    Engine::Ref<Engine::Text> RateStarsValue;
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::Picture> CloseFill;
    Engine::Ref<Engine::Button> DownloadBtn;
};

class ZelvoAdView : public Engine::Component {
  public:
    std::string appURL;
    std::string appName;
    Engine::Ref<ZelvoAds> _zelvoAds;

    // Opens the store page, then reports the click.
    void OpenURL();

    // The kind reported for displays and clicks.
    virtual Shared::AdTypes ReportedType() const = 0;

    // What the view shows now, for the state dump: the name and rating texts, and its close
    // button ("none" for views without one, "hidden", "locked" or "ready").
    virtual const Engine::Text* NameText() const = 0;
    virtual const Engine::Text* RatingValueText() const { return nullptr; }
    virtual const Engine::Button* CloseButton() const { return nullptr; }
    std::string CloseButtonState() const;

  protected:
    void ReportDisplay();
    // Draws a new rating into the stars and their text.
    void DrawRating(Engine::Picture* fill, Engine::Text* value);
    // Makes `handler` the view's one binding of the button, replacing the last one it made.
    void Bind(Engine::Button* button, Engine::CallbackId& binding, std::function<void()> handler);
    // Sets a text or picture that the template may lack.
    static void SetText(Engine::Text* text, const std::string& value);
    static void Show(Engine::Picture* picture, std::shared_ptr<Engine::Resource> image);
};

// Shows or hides an element's object (null does nothing).
void SetShown(Engine::Component* element, bool shown);
void SetShown(Engine::SceneObject* object, bool shown);

}  // namespace ZelvoInteractive::ZelvoAds
