// What the window's routers do to controls is heard and given back the same: recorded on one
// world, played into a second built alike, the controls end as they did.
#include "app/recordings/InputRecorder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

struct Controls {
    World world;
    Toggle* toggle = world.CreateGameObject("Sound")->AddComponent<Toggle>();
    Slider* slider = world.CreateGameObject("Volume")->AddComponent<Slider>();
    ScrollRect* scroll = world.CreateGameObject("List")->AddComponent<ScrollRect>();
    InputField* field = world.CreateGameObject("Name")->AddComponent<InputField>();
    std::string ended;

    Controls() {
        field->onEndEdit.AddListener([this](const std::string& t) { ended = t; });
        world.Step();
    }
};

}  // namespace

TEST(InputRecorder, TheRoutersWorkOnControlsIsHeardAndGivenBackTheSame) {
    std::vector<std::string> heard;
    {
        Controls played;
        InputRecorder recorder(played.world);
        played.toggle->Click();
        played.slider->SetNormalizedValue(0.25f);
        played.scroll->SetNormalizedPosition({0.5f, 0.75f});
        played.field->Type("Ada");
        played.field->EndEdit();
        Input::SetKey(KeyCode::F12, true);
        Screen::SetResolution(800, 600);
        heard = recorder.EndFrame(1).inputs;
        Input::Reset();  // the focus lost: the held key is let go, and heard
        EXPECT_EQ(recorder.EndFrame(2).inputs, std::vector<std::string>{R"(["key",48,false])"});
        Screen::SetResolution(1080, 1920);
    }
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard[0], R"(["screen",800,600,420.0])");  // the layout first, before what was tapped on it
    EXPECT_EQ(heard[1], R"(["toggle","Sound",0])");
    EXPECT_EQ(heard[6], R"(["key",48,true])");

    Controls replayed;
    InputPlayer player(replayed.world);
    for (const std::string& input : heard) {
        std::string why;
        EXPECT_TRUE(player.Give(input, why)) << input << ": " << why;
    }
    EXPECT_FALSE(replayed.toggle->isOn());
    EXPECT_FLOAT_EQ(replayed.slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(replayed.scroll->normalizedPosition().y, 0.75f);
    EXPECT_EQ(replayed.field->text, "Ada");
    EXPECT_EQ(replayed.ended, "Ada");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_EQ(Screen::width(), 800);
    Input::Reset();
    Screen::SetResolution(1080, 1920);
}

// A replay that names a control the scene does not have, or an input of no known kind, has
// gone another way: said, never guessed.
TEST(InputRecorder, InputsThatNameNothingAreADivergenceNotAGuess) {
    Controls c;
    InputPlayer player(c.world);
    for (const char* input : {R"(["toggle","Nothing",0])", R"(["slider","Sound",0,0.5])", R"(["key",999,true])",
                              R"(["type","Name",3,"x"])", R"(["teleport"])"}) {
        std::string why;
        EXPECT_FALSE(player.Give(input, why)) << input;
        EXPECT_FALSE(why.empty()) << input;
    }
}
