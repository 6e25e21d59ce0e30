/*
 * Turns a player's input into lines of JSON and plays such lines back into a world. InputRecorder
 * listens to InputTap, gathers what arrives between frames and hands it over in EndFrame, while
 * InputPlayer::Give reads one line and drives the same control, key or screen. Objects are written
 * as a name and a place among the objects of that name, so playback finds the right one only if
 * the world lists its objects in the same order. The array layouts written here and the indices
 * read in Give must change together.
 */
#include "app/recordings/InputRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ads/MobileAds.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/store/JsonReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

#include <array>

namespace {

// OnPointer indexes this by PointerEventKind, so the order must match that enum, and the words
// must match those in Deliver.
constexpr std::array<const char*, 6> kPointerKinds{"down", "up", "click", "begin_drag", "drag", "end_drag"};

// The object's name and its place among the objects of that name; null for none.
Json Name(const World& world, const GameObject* object) {
    if (!object) return nullptr;
    int place = 0;
    for (const GameObject* o : world.objects()) {
        if (o == object) break;
        // Counts the namesakes listed before the object: the third "Slot" becomes ["Slot", 2].
        if (o->name == object->name) ++place;
    }
    return Json::array({object->name, place});
}

GameObject* Named(const World& world, const std::string& name, int place) {
    // The count drops only on a matching name, so place 2 skips two namesakes and returns the
    // third. A negative place never reaches zero and gives null, which is how a pointer event
    // without a target comes back.
    for (GameObject* o : world.objects())
        if (o->name == name && place-- == 0) return o;
    return nullptr;
}

Json Pair(const Vector2& v) { return Json::array({v.x, v.y}); }
Vector2 PairFrom(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

GameObject* Deliver(const std::string& kind, GameObject* target, PointerEventData& data) {
    if (kind == "down") return EventSystem::PointerDown(target, data);
    if (kind == "up") return EventSystem::PointerUp(target, data);
    if (kind == "click") return EventSystem::PointerClick(target, data);
    if (kind == "begin_drag") return EventSystem::BeginDrag(target, data);
    if (kind == "drag") return EventSystem::Drag(target, data);
    if (kind == "end_drag") return EventSystem::EndDrag(target, data);
    throw std::invalid_argument("no pointer event \"" + kind + "\"");
}

// Gives a reference or throws, so callers need no null check; Give turns the exception into its
// `why` text.
template <class T>
T& Control(GameObject* object, const Json& name, const char* what) {
    T* control = object ? object->GetComponent<T>() : nullptr;
    if (!control) throw std::invalid_argument(std::string("no ") + what + " " + name.dump());
    return *control;
}

// The window's screen size as the front end sets it, the canvases laid out again at once.
void SetScreen(World& world, int width, int height, float dpi) {
    Screen::SetResolution(width, height);
    Screen::SetDpi(dpi);
    AdNetwork& net = MobileAds::Of(world).network();
    // Read back from Screen after it is set, so the ad network agrees with what Screen holds. The
    // canvases come last because their layout follows the new size.
    net.screenWidth = Screen::width();
    net.screenHeight = Screen::height();
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) c->Refresh();
}

}  // namespace

InputRecorder::InputRecorder(World& world)
    : screen_{Screen::width(), Screen::height(), Screen::dpi()}, world_(world) {
    // InputTap now points at this object, so the recorder must stay at the same address until its
    // destructor clears the listener.
    InputTap::SetListener(this);
}

InputRecorder::~InputRecorder() { InputTap::SetListener(nullptr); }

// What the game does to its own controls while a frame runs is none of the player's input.
void InputRecorder::OnClick(Button& button) {
    if (world_.inFrame()) return;
    Json name = Name(world_, button.gameObject());
    heard_.push_back(Json::array({"click", name[0], name[1]}).dump());
}

// The listeners outside OnClick, OnStick and OnPointer go through here, and input heard while a
// frame runs is dropped.
void InputRecorder::Heard(Json input) {
    if (!world_.inFrame()) heard_.push_back(input.dump());
}

void InputRecorder::OnToggle(Toggle& toggle) {
    Json name = Name(world_, toggle.gameObject());
    Heard(Json::array({"toggle", name[0], name[1]}));
}

void InputRecorder::OnSlider(Slider& slider, float t) {
    Json name = Name(world_, slider.gameObject());
    Heard(Json::array({"slider", name[0], name[1], t}));
}

void InputRecorder::OnScroll(ScrollRect& view, const Vector2& position) {
    Json name = Name(world_, view.gameObject());
    Heard(Json::array({"scroll", name[0], name[1], position.x, position.y}));
}

void InputRecorder::OnType(InputField& field, const std::string& text) {
    Json name = Name(world_, field.gameObject());
    Heard(Json::array({"type", name[0], name[1], text}));
}

void InputRecorder::OnEndEdit(InputField& field) {
    Json name = Name(world_, field.gameObject());
    Heard(Json::array({"end_edit", name[0], name[1]}));
}

// The key is written as its enum number, so renumbering KeyCode changes what older recordings
// mean.
void InputRecorder::OnKey(KeyCode key, bool down) { Heard(Json::array({"key", static_cast<int>(key), down})); }

void InputRecorder::OnAdClosed() { Heard(Json::array({"ad_close"})); }

void InputRecorder::OnStick(Joystick& stick, const Vector2& input) {
    if (world_.inFrame()) return;
    // A later value overwrites an earlier one, so a stick moved several times before EndFrame
    // leaves its last position. The key is the JSON text of name and place, which EndFrame parses
    // back.
    sticksNow_[Name(world_, stick.gameObject()).dump()] = input;
}

void InputRecorder::OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData& data) {
    if (world_.inFrame()) return;
    Json name = Name(world_, target);
    // An event over nothing still needs a name and a place in the line; place -1 makes Named
    // return null on playback. The "press" field stays null instead, and Give tests for that.
    if (name.is_null()) name = Json::array({"", -1});
    Json fields{{"pos", Pair(data.position)},
                {"press_pos", Pair(data.pressPosition)},
                {"delta", Pair(data.delta)},
                {"id", data.pointerId},
                {"button", static_cast<int>(data.button)},
                {"dragging", data.dragging},
                {"press", Name(world_, data.pointerPress)}};
    heard_.push_back(
        Json::array({"pointer", kPointerKinds[static_cast<size_t>(kind)], name[0], name[1], fields}).dump());
}

// Hands over one frame's input in playback order: a changed screen, then the events as they were
// heard, then the sticks. Call it once a frame, since it empties what was gathered.
RecordedFrame InputRecorder::EndFrame(long long frame) {
    RecordedFrame out{frame, {}, std::nullopt};
    // The layout follows the screen, so a new size goes first, before what was tapped on it.
    const ScreenSize now{Screen::width(), Screen::height(), Screen::dpi()};
    if (now.width != screen_.width || now.height != screen_.height || now.dpi != screen_.dpi) {
        screen_ = now;
        out.inputs.push_back(Json::array({"screen", now.width, now.height, now.dpi}).dump());
    }
    out.inputs.insert(out.inputs.end(), heard_.begin(), heard_.end());
    heard_.clear();
    for (const auto& [name, input] : sticksNow_) {
        auto last = sticksLast_.find(name);
        // A stick held at (0.5, 0) for three frames is written once, in the first. Letting go is a
        // change to (0, 0) and so is written too.
        if (last != sticksLast_.end() && last->second.x == input.x && last->second.y == input.y) continue;
        sticksLast_[name] = input;
        const Json n = Json::parse(name);
        out.inputs.push_back(Json::array({"stick", n[0], n[1], input.x, input.y}).dump());
    }
    // sticksLast_ is kept, as the next frames compare against it.
    sticksNow_.clear();
    return out;
}

// Returns true once the input has been applied; on failure it returns false and puts the reason in
// `why`, which is otherwise left alone.
bool InputPlayer::Give(const std::string& input, std::string& why) {
    const Json j = JsonReader::Read(input);
    try {
        const std::string kind = j.at(0).get<std::string>();
        if (kind == "pointer") {
            // Pointer lines carry the event's kind at 1, so name and place sit one further on than
            // in the other lines and are read here, before the shared lookup.
            GameObject* target = Named(world_, j.at(2).get<std::string>(), j.at(3).get<int>());
            const Json& f = j.at(4);
            PointerEventData data;
            data.position = PairFrom(f.at("pos"));
            data.pressPosition = PairFrom(f.at("press_pos"));
            data.delta = PairFrom(f.at("delta"));
            data.pointerId = f.at("id").get<int>();
            data.button = static_cast<PointerButton>(f.at("button").get<int>());
            data.dragging = f.at("dragging").get<bool>();
            if (!f.at("press").is_null())
                data.pointerPress = Named(world_, f.at("press").at(0).get<std::string>(), f.at("press").at(1).get<int>());
            Deliver(j.at(1).get<std::string>(), target, data);
            return true;
        }
        if (kind == "key") {
            const int key = j.at(1).get<int>();
            // Checked before the cast, so that SetKey is given no number outside the enum; 0 is
            // refused as well.
            if (key <= 0 || key >= static_cast<int>(KeyCode::Count)) throw std::invalid_argument("no key " + j.at(1).dump());
            Input::SetKey(static_cast<KeyCode>(key), j.at(2).get<bool>());
            return true;
        }
        if (kind == "ad_close") {
            MobileAds::Of(world_).network().CloseShowingAd();
            return true;
        }
        if (kind == "screen") {
            SetScreen(world_, j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<float>());
            return true;
        }
        // The remaining kinds share the shape [kind, name, place, values]. An unknown kind of
        // another shape already throws here and is reported by the catch.
        const Json& name = j.at(1);
        GameObject* object = Named(world_, name.get<std::string>(), j.at(2).get<int>());
        // A toggle's line holds no state, so playback clicks it, and it ends as recorded only if
        // it stood the same way before.
        if (kind == "click") Control<Button>(object, name, "button").Click();
        else if (kind == "stick") Control<Joystick>(object, name, "joystick").SetInput(j.at(3).get<float>(), j.at(4).get<float>());
        else if (kind == "toggle") Control<Toggle>(object, name, "toggle").Click();
        else if (kind == "slider") Control<Slider>(object, name, "slider").SetNormalizedValue(j.at(3).get<float>());
        else if (kind == "scroll") Control<ScrollRect>(object, name, "scroll view").SetNormalizedPosition({j.at(3).get<float>(), j.at(4).get<float>()});
        else if (kind == "type") Control<InputField>(object, name, "input field").Type(j.at(3).get<std::string>());
        else if (kind == "end_edit") Control<InputField>(object, name, "input field").EndEdit();
        else {
            why = "an input of unknown kind: " + input;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // Missing elements, wrong JSON types and the exceptions from Control and Deliver all end
        // here, with the whole input quoted to help find the line.
        why = std::string(e.what()) + " for the input " + input;
        return false;
    }
}
