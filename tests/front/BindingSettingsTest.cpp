// Keys and gamepad buttons rebound in nightsiege.toml: the new one works, the default is gone,
// and a name SDL does not know stops the start with the file, the line and the valid names.
#include "FrontFixture.h"

#include "../store/TempFolder.h"
#include "app/front/BindingSettings.h"
#include "hud/FPSDisplay.h"
#include "platform/store/Files.h"
#include "platform/store/Settings.h"

namespace {

// Writes a settings file into a temporary folder, loads it and installs its bindings, then checks
// how the game answers the new key or button, or what the refusal says. Loading and installing are
// separate steps: a file with an unknown name or a reserved key still loads, and Install is what
// refuses it and fills the error string. Installed bindings are reached through static KeyBindings
// calls and so outlive a test, which is why TearDown puts the defaults back.
class BindingSettingsTest : public FrontTest {
protected:
    void TearDown() override {
        KeyBindings::Install(KeyBindings::Defaults());
        FrontTest::TearDown();
    }
    // Each call replaces the same file, so one test can try several texts in turn. The path stays
    // in the member because the expected messages begin with it.
    SettingsResult LoadFile(const std::string& text) {
        file = folder / Settings::kFileName;
        EXPECT_TRUE(Files::WriteFileAtomic(file, text).ok);
        return Settings::Load({folder.path(), std::nullopt, {}});
    }
    InputRouter::Requests Pad(const std::string& name) {
        InputEvent e;
        e.kind = InputEvent::Kind::PadDown;
        e.text = name;
        InputRouter::Requests r;
        router->Handle(e, r);
        e.kind = InputEvent::Kind::PadUp;
        router->Handle(e, r);
        return r;
    }

    TempFolder folder;
    std::filesystem::path file;
};

TEST_F(BindingSettingsTest, AKeyBoundInTheFileWorksAndItsDefaultIsGone) {
    SettingsResult loaded = LoadFile("[keys]\nnext_night = \"h\"\n");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    std::string error;
    ASSERT_TRUE(BindingSettings::Install(loaded.settings, error)) << error;
    // The old key goes first, while the button is still shown. After H the button is gone, and
    // pressing N could no longer prove anything.
    Press(KeyCode::N);
    EXPECT_TRUE(Shown("NextNightButton"));
    Press(KeyCode::H);
    EXPECT_FALSE(Shown("NextNightButton"));  // the night has begun
}

TEST_F(BindingSettingsTest, AGamepadButtonBoundInTheFileWorksAndItsDefaultIsGone) {
    SettingsResult loaded = LoadFile("[gamepad]\nnext_night = \"Y\"\nreload = \"\"\n");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    std::string error;
    ASSERT_TRUE(BindingSettings::Install(loaded.settings, error)) << error;
    Pad("back");
    EXPECT_TRUE(Shown("NextNightButton"));
    // The file says "Y" and the event carries "y", so this also shows that the case of a button
    // name does not matter.
    Pad("y");
    EXPECT_FALSE(Shown("NextNightButton"));
    EXPECT_EQ(KeyBindings::PadFor("ReloadButton"), "");  // unbound
}

TEST_F(BindingSettingsTest, SdlNamesWithSpacesAndAnyCaseAreKeys) {
    EXPECT_EQ(BindingSettings::Key("Left Shift"), KeyCode::LeftShift);
    EXPECT_EQ(BindingSettings::Key("space"), KeyCode::Space);
    EXPECT_EQ(BindingSettings::Key("Return"), KeyCode::Return);
    // A bare digit is the key in the number row, Alpha1 here, not the one on the keypad.
    EXPECT_EQ(BindingSettings::Key("1"), KeyCode::Alpha1);
    EXPECT_EQ(BindingSettings::Key("0"), KeyCode::Alpha0);
    EXPECT_EQ(BindingSettings::Key("F12"), KeyCode::F12);
    EXPECT_EQ(BindingSettings::Key("Keypad 5"), std::nullopt);  // SDL knows it, the window does not
    EXPECT_EQ(BindingSettings::PadButton("RightShoulder"), "rightshoulder");
}

TEST_F(BindingSettingsTest, AnUnknownNameNamesTheFileTheLineAndTheValidNames) {
    struct Case {
        std::string text, wanted;
    };
    const Case cases[] = {
        {"[keys]\nfire = \"H\"\nreload = \"Banana\"\n",
         " line 3: unknown key name \"Banana\" for reload; the key names are \"A\", \"B\""},
        {"\n[gamepad]\ngrenade = \"trigger\"\n",
         " line 3: unknown gamepad button \"trigger\" for grenade; the button names are \"a\", \"b\", \"x\", \"y\", \"back\""},
        {"[keys]\njump = \"J\"\n", " line 2: no action \"jump\" in [keys]; the actions are fire, reload, grenade"},
    };
    for (const Case& c : cases) {
        SettingsResult loaded = LoadFile(c.text);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        std::string error;
        EXPECT_FALSE(BindingSettings::Install(loaded.settings, error));
        EXPECT_NE(error.find("Settings file " + file.string() + c.wanted), std::string::npos) << error;
        // A refusal is all or nothing: in the first case H for fire is valid, yet the bad name on
        // the next line keeps it out as well.
        EXPECT_EQ(KeyBindings::Table()[0].key, KeyCode::Space);  // nothing was installed
    }
    // The cases above stop at the first names of the list; this looks for names further along, one
    // of them with a space.
    SettingsResult loaded = LoadFile("[keys]\nreload = \"Banana\"\n");
    std::string error;
    BindingSettings::Install(loaded.settings, error);
    EXPECT_NE(error.find("\"Left Shift\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Space\""), std::string::npos) << error;
}

// The frame-rate readout's speed keys belong to it alone: no default action uses them, and
// with [debug] fps on a binding that would is refused (with it off, they are ordinary keys).
TEST_F(BindingSettingsTest, ABindingOnTheFrameRateReadoutsSpeedKeysIsRefusedWhileItIsOn) {
    for (const KeyBinding& b : KeyBindings::Defaults()) {
        EXPECT_NE(b.key, FPSDisplay::kFasterKey) << b.action;
        EXPECT_NE(b.key, FPSDisplay::kNormalSpeedKey) << b.action;
    }
    SettingsResult loaded = LoadFile("[debug]\nfps = true\n[keys]\nreload = \"f6\"\n");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    std::string error;
    EXPECT_FALSE(BindingSettings::Install(loaded.settings, error));
    // The message repeats the key as the file spells it, "f6", though it was matched without
    // regard to case.
    EXPECT_NE(error.find(file.string() + " line 4: key \"f6\" for reload is one of the frame-rate readout's speed keys "
                                         "(F5 faster, F6 normal speed) while [debug] fps is on; choose another key"),
              std::string::npos)
        << error;
    EXPECT_EQ(KeyBindings::Table()[1].key, KeyCode::R) << "nothing was installed";

    loaded = LoadFile("[keys]\nreload = \"F6\"\n");
    ASSERT_TRUE(loaded.ok) << loaded.error;
    // The return value decides here, since the error string was already filled by the refusal
    // above.
    EXPECT_TRUE(BindingSettings::Install(loaded.settings, error)) << error;
}

}  // namespace
