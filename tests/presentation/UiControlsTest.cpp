/*
 * Drives buttons, sliders, toggles and input fields from code and records what their listeners
 * receive. Every control test puts its control on an object in its own World and hooks a lambda or
 * a handler method to a UIEvent, then compares counters or journals with the expected calls. Two
 * tests use a bare UIEvent with no world, because adding, removing and invoking need none. The
 * lambdas capture locals by reference, so those locals must outlive the last click or invoke.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A game-side handler bound by (component, method), as scene builders bind buttons.
class ReloadHandler : public Behaviour {
public:
    int reloads = 0;
    void ManualReload() { ++reloads; }
};

TEST(UIEvent, HelloWorldButtonRunsItsListenerOnClick) {
    World world;
    auto* button = world.CreateGameObject("NextNight")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ListenersRunInTheOrderAdded) {
    World world;
    auto* button = world.CreateGameObject("b")->AddComponent<Button>();
    Journal j;
    button->onClick.AddListener([&] { j.push_back("first"); });
    button->onClick.AddListener([&] { j.push_back("second"); });
    button->onClick.AddListener([&] { j.push_back("third"); });
    button->Click();
    EXPECT_EQ(j, (Journal{"first", "second", "third"}));
}

// Each blocked row switches off exactly one of the three conditions, so a failure points at the
// condition that is no longer honoured. The return value, the listener and clickCount must all
// agree: a refused click is not counted either.
TEST(Button, ClickRunsNoListenerUnlessInteractableActiveAndEnabled) {
    struct Case {
        const char* name;
        bool interactable, objectActive, componentEnabled, runs;
    };
    const Case cases[] = {
        {"usable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"object hidden", true, false, true, false},
        {"component disabled", true, true, false, false},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the click counts and switched-off states of one row out
        // of the next.
        World world;
        GameObject* o = world.CreateGameObject("b");
        auto* button = o->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->interactable = c.interactable;
        o->SetActive(c.objectActive);
        button->SetEnabled(c.componentEnabled);
        EXPECT_EQ(button->Click(), c.runs) << c.name;
        EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(button->clickCount(), c.runs ? 1 : 0) << c.name;
    }
}

// A listener bound to a component and a method is remapped when its hierarchy is copied: the
// copied button calls the handler on the copied panel. A lambda has no such target to remap, which
// is why this test binds by method.
TEST(Button, ListenerOnAMethodFollowsTheCopyOfATemplateAndSkipsADestroyedTarget) {
    World world;
    GameObject* prefab = world.CreateTemplate("Panel");
    auto* handler = prefab->AddComponent<ReloadHandler>();
    // The button becomes a child of the template, so Instantiate copies it along with the panel
    // and its handler.
    GameObject* buttonObject = world.CreateGameObject("ReloadButton", prefab->transform());
    buttonObject->AddComponent<Button>()->onClick.AddListener(handler, &ReloadHandler::ManualReload);

    GameObject* copy = world.Instantiate(prefab, Vector3{}, Quaternion::identity());
    auto* copyButton = copy->transform()->GetChild(0)->gameObject()->GetComponent<Button>();
    auto* copyHandler = copy->GetComponent<ReloadHandler>();
    copyButton->Click();
    EXPECT_EQ(copyHandler->reloads, 1);
    // The template's own handler stays at 0. A listener still tied to the original would have
    // raised this count and left the copy's at 0.
    EXPECT_EQ(handler->reloads, 0);

    world.Destroy(copyHandler);
    // The step lets the destruction take effect before the click that must cope with the missing
    // target.
    world.Step();
    EXPECT_TRUE(copyButton->Click());  // the click is accepted; the gone target is skipped
}

TEST(UIEvent, MethodListenerMayIgnoreTheEventsArguments) {
    World world;
    auto* handler = world.CreateGameObject("h")->AddComponent<ReloadHandler>();
    auto* slider = world.CreateGameObject("s")->AddComponent<Slider>();
    // The event passes a float and ManualReload takes nothing, so the binding has to drop the
    // argument.
    slider->onValueChanged.AddListener(handler, &ReloadHandler::ManualReload);
    slider->SetValue(0.5f);
    EXPECT_EQ(handler->reloads, 1);
}

// An invoke runs the listeners present when it began. Without that rule, a listener that adds
// another could see it run in the same pass.
TEST(UIEvent, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    UIEvent<> event;
    Journal j;
    event.AddListener([&] {
        j.push_back("outer");
        event.AddListener([&] { j.push_back("late"); });
    });
    event.Invoke();
    EXPECT_EQ(j, (Journal{"outer"}));
    j.clear();
    // The outer listener runs again and adds a second late one, but only the late one from the
    // first invoke runs now, so the journal holds "late" once.
    event.Invoke();
    EXPECT_EQ(j, (Journal{"outer", "late"}));
}

TEST(UIEvent, RemoveListenerAndRemoveAllListeners) {
    UIEvent<int> event;
    std::vector<int> seen;
    // AddListener returns a handle, the only way to take out a lambda again, since two lambdas
    // cannot be compared.
    auto first = event.AddListener([&](int v) { seen.push_back(v); });
    event.AddListener([&](int v) { seen.push_back(v * 10); });
    event.RemoveListener(first);
    // Only the second listener is left, so 2 arrives as 2 * 10 = 20. Had the wrong one been
    // removed, the list would hold 2.
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{20}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{20}));
    EXPECT_EQ(event.listenerCount(), 0);
}

// The value is clamped first and then compared with the current one. After 250 has been stored as
// 100, setting 100 changes nothing and stays silent, so five calls give three notifications.
TEST(Slider, SetValueClampsAndNotifiesOnlyOnChange) {
    World world;
    auto* slider = world.CreateGameObject("health")->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(40);
    slider->SetValue(40);   // same value: no notification
    slider->SetValue(250);  // clamped to the maximum
    slider->SetValue(100);  // already at the maximum
    slider->SetValue(-5);   // clamped to the minimum
    EXPECT_EQ(seen, (std::vector<float>{40, 100, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST(Slider, LoweringTheMaximumClampsTheValue) {
    World world;
    auto* slider = world.CreateGameObject("s")->AddComponent<Slider>();
    slider->maxValue = 200;
    slider->SetValue(150);
    // The limit is a plain field and no SetValue follows, yet the reading must already respect it:
    // 150 is read as 120, which is the full range and so normalizes to 1.
    slider->maxValue = 120;
    EXPECT_FLOAT_EQ(slider->value(), 120);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give
// 3 for the first, so the pair tells the two rules apart.
TEST(Slider, WholeNumbersRoundHalvesToEvenAndWithoutNotifyIsSilent) {
    World world;
    auto* slider = world.CreateGameObject("s")->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    int notified = 0;
    slider->onValueChanged.AddListener([&](float) { ++notified; });
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    slider->SetValue(3.5f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // Rounding still applies on the silent path, 7.2 becoming 7, while the notification count
    // stays at the two from SetValue.
    slider->SetValueWithoutNotify(7.2f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_EQ(notified, 2);
}

TEST(Toggle, ClickFlipsAndNotifiesOnlyWhenInteractable) {
    World world;
    auto* toggle = world.CreateGameObject("sound")->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // A fresh toggle is on, so the first click turns it off and reports false. That is the single
    // entry expected below.
    EXPECT_TRUE(toggle->Click());
    toggle->SetIsOn(false);  // unchanged: silent
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Click());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_FALSE(toggle->isOn());
}

// Type replaces the whole text and does not append: a second "34" counts as unchanged. Changes are
// reported as they happen, while the end of editing reports the final text once.
TEST(InputField, TypingNotifiesChangesAndEndEditReportsTheText) {
    World world;
    auto* field = world.CreateGameObject("plate")->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    field->Type("34");
    field->Type("34");          // unchanged
    // The limit counts code points, not bytes. The kept text has four characters but takes six
    // bytes in UTF-8, so a cut at four bytes would lose the last letter.
    field->Type("34ĞÜ99");      // cut to four code points, Turkish letters kept whole
    field->EndEdit();
    EXPECT_EQ(changes, (std::vector<std::string>{"34", "34ĞÜ"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"34ĞÜ"}));
    field->interactable = false;
    // A field that is not interactable refuses the input and keeps its earlier text.
    EXPECT_FALSE(field->Type("x"));
    EXPECT_EQ(field->text, "34ĞÜ");
}

}  // namespace
