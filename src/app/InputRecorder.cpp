/*
 * Turns the clicks, pointer events and stick moves that arrive between frames into JSON strings,
 * and plays such strings back into a world. The recorder listens on InputTap for as long as it
 * lives, gathering events until EndFrame hands them over as one RecordedFrame. InputPlayer::Give
 * takes one of those strings and repeats the input on the object it names. Objects are known by
 * name and place among their namesakes, so a replay needs them in the same order as when recorded.
 */
#include "app/InputRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/store/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

#include <array>

namespace {

// Indexed by the number of a PointerEventKind, so the order must follow that enum; the spellings
// must match those Deliver tests for.
constexpr std::array<const char*, 6> kPointerKinds{"down", "up", "click", "begin_drag", "drag", "end_drag"};

// The object's name and its place among the objects of that name; null for none.
Json Name(const World& world, const GameObject* object) {
    if (!object) return nullptr;
    int place = 0;
    // With objects A, B, A in the world, the second A becomes ["A",1].
    for (const GameObject* o : world.objects()) {
        if (o == object) break;
        if (o->name == object->name) ++place;
    }
    return Json::array({object->name, place});
}

// The reverse of Name. The place counts down only on a name match: for place 1 the first namesake
// lowers it to 0 and the second is returned. A negative place never reaches 0, so it finds
// nothing.
GameObject* Named(const World& world, const std::string& name, int place) {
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
    // Caught in Give, which turns it into the refusal message.
    throw std::invalid_argument("no pointer event \"" + kind + "\"");
}

}  // namespace

InputRecorder::InputRecorder(World& world) : world_(world) { InputTap::SetListener(this); }

InputRecorder::~InputRecorder() { InputTap::SetListener(nullptr); }

// What the game does to its own controls while a frame runs is none of the player's input.
void InputRecorder::OnClick(Button& button) {
    if (world_.inFrame()) return;
    Json name = Name(world_, button.gameObject());
    heard_.push_back(Json::array({"click", name[0], name[1]}).dump());
}

void InputRecorder::OnStick(Joystick& stick, const Vector2& input) {
    if (world_.inFrame()) return;
    // Keyed by object, so of several moves between two frames only the last is kept.
    sticksNow_[Name(world_, stick.gameObject()).dump()] = input;
}

void InputRecorder::OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData& data) {
    if (world_.inFrame()) return;
    Json name = Name(world_, target);
    // An event that hit no object is still recorded; the place -1 makes Named return null for it
    // on replay.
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

RecordedFrame InputRecorder::EndFrame(long long frame) {
    RecordedFrame out{frame, std::move(heard_)};
    // A moved-from container has no guaranteed content, so it is emptied explicitly for the next
    // frame.
    heard_.clear();
    for (const auto& [name, input] : sticksNow_) {
        auto last = sticksLast_.find(name);
        // Only a change from the last recorded position is written: a stick held at (0.5, 0) for
        // ten frames gives one input. The replayed stick therefore has to keep its position
        // between inputs.
        if (last != sticksLast_.end() && last->second.x == input.x && last->second.y == input.y) continue;
        sticksLast_[name] = input;
        const Json n = Json::parse(name);
        // Stick moves follow the frame's clicks and pointer events, even if the stick moved first.
        out.inputs.push_back(Json::array({"stick", n[0], n[1], input.x, input.y}).dump());
    }
    sticksNow_.clear();
    return out;
}

bool InputPlayer::Give(const std::string& input, std::string& why) {
    // With exceptions off, malformed text gives a discarded value; the first at() on it then
    // throws inside the try, so bad text is refused through why like any other error.
    const Json j = Json::parse(input, nullptr, false);
    try {
        const std::string kind = j.at(0).get<std::string>();
        if (kind == "pointer") {
            // A target that is not found is passed on as null, whereas a click or stick input
            // without its object is refused.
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
        GameObject* object = Named(world_, j.at(1).get<std::string>(), j.at(2).get<int>());
        if (kind == "click") {
            Button* button = object ? object->GetComponent<Button>() : nullptr;
            if (!button) throw std::invalid_argument("no button " + j.at(1).dump());
            button->Click();
            return true;
        }
        if (kind == "stick") {
            Joystick* stick = object ? object->GetComponent<Joystick>() : nullptr;
            if (!stick) throw std::invalid_argument("no joystick " + j.at(1).dump());
            stick->SetInput(j.at(3).get<float>(), j.at(4).get<float>());
            return true;
        }
        why = "an input of unknown kind: " + input;
        return false;
    } catch (const std::exception& e) {
        why = std::string(e.what()) + " for the input " + input;
        return false;
    }
}
