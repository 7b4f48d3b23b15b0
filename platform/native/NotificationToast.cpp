#include "platform/native/NotificationToast.h"

#include "engine/core/Component.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"

namespace Platform::Native {
namespace {

// Just below the dialogs: a toast never covers a question the player must answer.
constexpr int kToastSortOrder = 2900;
constexpr float kToastHeight = 150;
constexpr Engine::Color kToastColour{0.12f, 0.12f, 0.14f, 0.92f};

// Removes the toast after kToastSeconds of real time, so a paused game still sees it go.
class ToastLifetime : public Engine::Component {
  public:
    void Start() override { shownAt_ = GetRuntime().GetTime().realTime; }
    void Update() override {
        if (GetRuntime().GetTime().realTime - shownAt_ >= kToastSeconds) {
            GetRuntime().Destroy(&GetSceneObject());
        }
    }

  private:
    double shownAt_ = 0;
};

void AddLine(Engine::Runtime& runtime, Engine::SceneObject* parent, const char* name,
             const std::string& text, float size, float y) {
    Engine::SceneObject* object = runtime.CreateObject(name, parent);
    object->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 1}, {0, y}, {1700, size + 8});
    auto* line = object->AddComponent<Engine::Text>();
    line->SetText(text);
    line->SetFontSize(size);
    line->SetColor(Engine::Color::White());
    line->SetCatchesPointer(false);
}

}  // namespace

void ShowNotificationToast(Engine::Runtime& runtime, const std::string& title,
                           const std::string& body) {
    Engine::SceneObject* root = nullptr;
    runtime.Construct([&] {
        root = runtime.CreateObject("NotificationToast");
        root->AddComponent<Engine::Canvas>()->SetSortOrder(kToastSortOrder);
        root->AddComponent<ToastLifetime>();
        Engine::SceneObject* banner = runtime.CreateObject("Banner", root);
        auto* rect = banner->AddComponent<Engine::InterfaceRect>();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetOffsets({40, -kToastHeight - 20}, {-40, -20});
        // The game goes on under a toast: it never takes a touch.
        auto* picture = banner->AddComponent<Engine::Picture>();
        picture->SetColor(kToastColour);
        picture->SetCatchesPointer(false);
        AddLine(runtime, banner, "Title", title, 40, -45);
        AddLine(runtime, banner, "Body", body, 32, -105);
    });
    runtime.MarkPersistent(root);
}

}  // namespace Platform::Native
