/*
 * Loads two small scenes and checks what a load replaces, when it takes effect and how it is
 * reported. A scene is registered as a name with a function that builds its objects. Load and
 * LoadAsync only ask for the change, which a later Step carries out, while LoadNow makes it within
 * the call. The fixture gathers the changes of active scene as "from>to" strings. The last two
 * tests need no scenes and cover typed resources and object look-ups.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

struct Marker : Component {
    int value = 0;
    // Points to a counter outside the component, so it can be read after the component is gone.
    // Null when nobody counts, as for the markers the scenes make.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class Scenes : public ::testing::Test {
  protected:
    Scenes() {
        runtime.Scenes().Register("Menu", [](Runtime& rt) {
            // The value tells which scene built the marker: 1 for Menu, 2 for Game.
            rt.CreateObject("MenuRoot")->AddComponent<Marker>()->value = 1;
        });
        runtime.Scenes().Register("Game", [](Runtime& rt) {
            SceneObject* root = rt.CreateObject("GameRoot");
            root->SetTag("GameController");
            rt.CreateObject("Child", root)->AddComponent<Marker>()->value = 2;
        });
        // Before the first load there is no active scene and `from` is empty, which gives ">Menu".
        runtime.Scenes().onActiveSceneChanged.Add(
            [this](const std::string& from, const std::string& to) {
                changes.push_back(from + ">" + to);
            });
    }
    // Declared before the runtime: its teardown still reports to them.
    std::vector<std::string> changes;
    int destroyed = 0;
    Runtime runtime;
};

TEST_F(Scenes, LoadReplacesObjectsAtTheEndOfTheFrame) {
    ASSERT_TRUE(runtime.Scenes().Load("Menu"));
    // Nothing is built until the frame ends, so the caller's own objects stay valid for the rest
    // of its frame.
    EXPECT_EQ(runtime.Find("MenuRoot"), nullptr);
    runtime.Step(0.01f);
    EXPECT_NE(runtime.Find("MenuRoot"), nullptr);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    runtime.Scenes().Load("Game");
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.Find("MenuRoot"), nullptr);
    EXPECT_NE(runtime.FindWithTag("GameController"), nullptr);
    // Value 2 shows that the marker found is Game's and that Menu's went with its scene.
    EXPECT_EQ(runtime.FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(changes, (std::vector<std::string>{">Menu", "Menu>Game"}));
}

TEST_F(Scenes, LoadNowMakesTheSceneActiveBeforeAnyFrame) {
    // An unknown name is refused without a report of a change: the list below holds only the one
    // for Menu.
    EXPECT_FALSE(runtime.Scenes().LoadNow("Nowhere"));
    ASSERT_TRUE(runtime.Scenes().LoadNow("Menu"));
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(runtime.FindObjectOfType<Marker>()->value, 1);
    EXPECT_EQ(changes, (std::vector<std::string>{">Menu"}));
    runtime.Step(0.01f);
    EXPECT_EQ(changes.size(), 1u) << "nothing left pending for the end of the frame";
}

TEST_F(Scenes, PersistentObjectsSurviveALoad) {
    runtime.Scenes().Load("Menu");
    runtime.Step(0.01f);
    SceneObject* keeper = runtime.CreateObject("Keeper");
    // Sits under an object that the next load destroys, so it can survive only by leaving that
    // parent.
    SceneObject* child = runtime.CreateObject("Nested", runtime.Find("MenuRoot"));
    keeper->AddComponent<Marker>()->destroyed = &destroyed;
    runtime.MarkPersistent(keeper);
    runtime.MarkPersistent(child);  // moved to the roots first
    runtime.Scenes().Load("Game");
    runtime.Step(0.01f);
    // The same pointers as before: the objects were kept, not built again.
    EXPECT_EQ(runtime.Find("Keeper"), keeper);
    EXPECT_EQ(runtime.Find("Nested"), child);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(runtime.Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, UnknownSceneGivesAnErrorAndChangesNothing) {
    runtime.Scenes().Load("Menu");
    runtime.Step(0.01f);
    LogCapture capture;
    EXPECT_FALSE(runtime.Scenes().Load("Nowhere"));
    // Here the refusal shows as a null operation, so a caller has to check the pointer before
    // using it.
    EXPECT_EQ(runtime.Scenes().LoadAsync("Nowhere"), nullptr);
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    EXPECT_NE(runtime.Find("MenuRoot"), nullptr);
    // One error for each of the two calls; the frame in between adds none.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Scene \"Nowhere\" is not registered"), 2);
}

// As in a build made without the scene: the name is unknown from then on, the scene that is
// loaded stays, and the others keep working.
TEST_F(Scenes, AnUnregisteredSceneIsUnknownAndTheLoadedOneStays) {
    runtime.Scenes().Load("Game");
    runtime.Step(0.01f);
    EXPECT_TRUE(runtime.Scenes().Unregister("Game"));
    // False the second time, as the name is already gone.
    EXPECT_FALSE(runtime.Scenes().Unregister("Game"));
    EXPECT_FALSE(runtime.Scenes().Has("Game"));
    EXPECT_EQ(runtime.Scenes().Names(), std::vector<std::string>{"Menu"});
    // Runs a frame so that a change left for its end would show in the checks below.
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
    EXPECT_NE(runtime.Find("GameRoot"), nullptr);
    LogCapture capture;
    EXPECT_FALSE(runtime.Scenes().Load("Game"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Scene \"Game\" is not registered"), 1);
    EXPECT_TRUE(runtime.Scenes().Load("Menu"));
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    runtime.Scenes().Load("Menu");
    runtime.Step(0.01f);
    auto load = runtime.Scenes().LoadAsync("Game");
    ASSERT_NE(load, nullptr);
    // Has to be set before the frames run, or the load would activate the scene by itself.
    load->allowActivation = false;
    runtime.Advance(2.0f, 0.05f);
    // The last tenth stands for the change of scene itself, so progress waits here however many
    // frames pass.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    load->allowActivation = true;
    // One frame is enough once the flag is set, as the rest of the load is already behind it.
    runtime.Step(0.05f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
}

TEST_F(Scenes, BackgroundLoadProgressRisesGradually) {
    runtime.Scenes().backgroundLoadSeconds = 1.0f;
    auto load = runtime.Scenes().LoadAsync("Game");
    load->allowActivation = false;
    runtime.Advance(0.5f, 0.05f);
    // Half of the 1 s load is half the way to the hold at 0.9, so 0.45. The tolerance covers about
    // one frame of 0.05 s.
    EXPECT_NEAR(load->Progress(), 0.45f, 0.05f);
}

TEST_F(Scenes, RoutineCanAwaitABackgroundLoad) {
    runtime.Scenes().Load("Menu");
    runtime.Step(0.01f);
    SceneObject* keeper = runtime.CreateObject("Keeper");
    // The load destroys the objects that are not persistent, and a routine stops with its object.
    // Without this the routine would never get past its await.
    runtime.MarkPersistent(keeper);
    struct Loader : Component {
        bool finished = false;
    };
    auto* loader = keeper->AddComponent<Loader>();
    auto wait = [](Loader& l) -> Routine {
        co_await l.GetRuntime().Scenes().LoadAsync("Game");
        l.finished = true;
    };
    loader->StartRoutine(wait(*loader));
    // Both the load and the resume of the routine have to fit into this second.
    runtime.Advance(1.0f, 0.05f);
    EXPECT_TRUE(loader->finished);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
}

TEST(Resources, TypedLookUpIsAbsentWhenMissingOrOfAnotherType) {
    Runtime runtime;
    runtime.Resources().RegisterValue("Settings/A", std::make_shared<TextResource>("{}"));
    // Counts the runs of the function below, which makes the resource when asked.
    int made = 0;
    runtime.Resources().Register("Templates/B", [&made]() -> std::shared_ptr<Resource> {
        ++made;
        return std::make_shared<ObjectTemplate>(
            [](Runtime& rt, SceneObject* parent) { return rt.CreateObject("B", parent); });
    });
    LogCapture capture;
    EXPECT_EQ(runtime.Resources().Load<TextResource>("Settings/A")->text, "{}");
    // The path exists but holds a text, so the typed look-up gives null instead of a wrongly cast
    // pointer.
    EXPECT_EQ(runtime.Resources().Load<ObjectTemplate>("Settings/A"), nullptr);
    EXPECT_EQ(runtime.Resources().Load<TextResource>("Settings/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Resource not found: \"Settings/Missing\""));
    auto objectTemplate = runtime.Resources().Load<ObjectTemplate>("Templates/B");
    runtime.Resources().Load<ObjectTemplate>("Templates/B");
    // Two loads but one making: the first result is kept and handed out again.
    EXPECT_EQ(made, 1);
    SceneObject* built = runtime.Instantiate(*objectTemplate);
    EXPECT_EQ(built->Name(), "B");
}

TEST(LookUps, ByNameTagAndTypeSkipInactiveUnlessAsked) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    SceneObject* b = runtime.CreateObject("b", a);
    b->SetTag("Enemy");
    b->AddComponent<Marker>();
    SceneObject* c = runtime.CreateObject("c");
    c->SetTag("Enemy");
    EXPECT_EQ(runtime.Find("b"), b);
    EXPECT_EQ(runtime.FindAllWithTag("Enemy").size(), 2u);
    // Only the parent is switched off; `b` counts as inactive through it, while `c` is a root of
    // its own and stays active.
    a->SetActive(false);
    EXPECT_EQ(runtime.Find("b"), nullptr);
    // The second argument asks for inactive objects too.
    EXPECT_EQ(runtime.Find("b", true), b);
    EXPECT_EQ(runtime.FindWithTag("Enemy"), c);
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(true), b->GetComponent<Marker>());
}

}  // namespace
}  // namespace Engine
