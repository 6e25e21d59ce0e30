/*
 * Checks how a text of timed lines becomes a list of input events, and how key names map to key
 * codes and back. Parse works on text and Load on a file; on failure both give an empty result and
 * put the reason in the error string. A parsed script can be inspected whole through its events,
 * or played by calling Poll with a rising game time until it is finished. The key name tests stand
 * here because the script's key lines name their keys in the same way.
 */
#include "app/front/InputScript.h"
#include "app/front/KeyNames.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/TempFolder.h"

#include <string>

namespace {

using Kind = InputEvent::Kind;

// Feeds one line of each form through the parser, along with a whole-line comment and a trailing
// one, which yield no events.
TEST(InputScript, EveryEventOfTheFormatParsesWithItsTime) {
    std::string error;
    auto script = InputScript::Parse(R"(# a comment line
0.5 click 640 600
1 mouse down 10 20   # trailing comment
1.25 mouse move 30 40
1.5 mouse up 30 40
2 touch down 3 200 500
2 touch up 3 210 505
2.5 wheel -2
3 key press n
3.5 key down LeftShift
3.6 key up leftshift
4 type Ağaç #1
4.5 resize 800 600
5 focus lost
5 focus gained
9 quit
)",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Fifteen event lines give seventeen events, because a click and a key press each expand into
    // a down and an up with the same time. Every index after the first line is shifted by this:
    // the mouse move on the third event line is event 3, not 2.
    ASSERT_EQ(e.size(), 17u);
    EXPECT_EQ(e[0].event.kind, Kind::PointerDown);
    EXPECT_EQ(e[1].event.kind, Kind::PointerUp);
    EXPECT_DOUBLE_EQ(e[1].at, 0.5);
    EXPECT_EQ(e[0].event.pointer, InputEvent::kMouse);
    EXPECT_FLOAT_EQ(e[0].event.x, 640);
    EXPECT_FLOAT_EQ(e[0].event.y, 600);
    EXPECT_EQ(e[3].event.kind, Kind::PointerMove);
    EXPECT_EQ(e[5].event.pointer, 3);
    EXPECT_FLOAT_EQ(e[6].event.x, 210);
    EXPECT_EQ(e[7].event.kind, Kind::Wheel);
    // A wheel event carries its amount in y and leaves the sign as written.
    EXPECT_FLOAT_EQ(e[7].event.y, -2);
    EXPECT_EQ(e[8].event.kind, Kind::KeyDown);
    EXPECT_EQ(e[8].event.key, KeyCode::N);
    EXPECT_EQ(e[9].event.kind, Kind::KeyUp);
    // Event 11 comes from the line that spells the name in lower case, so letter case does not
    // matter in key names.
    EXPECT_EQ(e[11].event.key, KeyCode::LeftShift);
    EXPECT_EQ(e[12].event.text, "Ağaç #1");  // typed text keeps a '#'
    EXPECT_EQ(e[13].event.kind, Kind::Resize);
    // A resize reuses the pointer fields, with the new height in y.
    EXPECT_FLOAT_EQ(e[13].event.y, 600);
    EXPECT_EQ(e[14].event.kind, Kind::FocusLost);
    EXPECT_EQ(e[15].event.kind, Kind::FocusGained);
    EXPECT_EQ(e[16].event.kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(script->lastTime(), 9);
}

// Pad buttons and axes stay as names in the event's text, and an axis puts its value in x. As with
// keys, a press becomes a down and an up, so four lines give five events.
TEST(InputScript, AGamepadPlaysFromAFileAsTheWindowReportsIt) {
    std::string error;
    auto script = InputScript::Parse("1 pad press a\n2 pad down leftshoulder\n2.5 pad up leftshoulder\n"
                                     "3 pad axis leftx -0.75\n",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].event.kind, Kind::PadDown);
    EXPECT_EQ(e[0].event.text, "a");
    EXPECT_EQ(e[1].event.kind, Kind::PadUp);
    EXPECT_EQ(e[2].event.text, "leftshoulder");
    EXPECT_EQ(e[3].event.kind, Kind::PadUp);
    EXPECT_EQ(e[4].event.kind, Kind::PadAxis);
    EXPECT_EQ(e[4].event.text, "leftx");
    EXPECT_FLOAT_EQ(e[4].event.x, -0.75f);
}

TEST(InputScript, AFaultNamesItsLineAndWhatIsWrong) {
    const struct {
        // A std::string rather than a plain pointer, so that the case with a zero byte in its
        // middle keeps what follows. Its explicit length of 11 ends at the last letter and leaves
        // the newline out.
        std::string text;
        const char* error;
    } cases[] = {
        {"0 click 1\n", "line 1: expected 2 numbers after \"click\""},
        {"0 click 1 2\nsoon click 1 2\n", "line 2: a line starts with the game time in seconds (>= 0), not \"soon\""},
        {"-1 quit\n", "line 1: a line starts with the game time in seconds (>= 0), not \"-1\""},
        {"2 quit\n1 quit\n", "line 2: times must not go back (1 after an earlier, later time)"},
        {"0 key press Hyper\n", "line 1: unknown key \"Hyper\""},
        {"0 key tap A\n", "line 1: expected \"key down|up|press NAME\""},
        {"0 touch down 12 1 1\n", "line 1: a finger is a whole number 0..9"},
        {"0 mouse hover 1 1\n", "line 1: \"mouse\" needs down, move or up"},
        {"0 click 1 nan\n", "line 1: \"nan\" is not a number"},
        {"0 click 1e60 -1e3\n", "line 1: \"1e60\" is out of range"},  // found by fuzzing
        {"0 wheel -1e39\n", "line 1: \"-1e39\" is out of range"},
        {"0 type Ada\r\r\n", "line 1: \"type\" text cannot hold control characters"},
        {std::string("0 type A\0da\n", 11), "line 1: \"type\" text cannot hold control characters"},
        {"0 resize 0 600\n", "line 1: a size is 1..16384 pixels each way"},
        {"0 jump\n", "line 1: unknown event \"jump\""},
        {"3\n", "line 1: the time is not followed by an event"},
        {"0 type\n", "line 1: \"type\" needs the text to type"},
        {"0 pad press turbo\n", "line 1: unknown gamepad button \"turbo\""},
        {"0 pad tap a\n", "line 1: expected \"pad down|up|press BUTTON\" or \"pad axis AXIS VALUE\""},
        {"0 pad axis leftz 0\n", "line 1: unknown gamepad axis \"leftz\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)"},
        {"0 pad axis leftx 2\n", "line 1: an axis value is -1..1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        // The whole message is compared, so a change of wording in the parser has to be made in
        // this table too.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScript, PollHandsOutWhatIsDueInOrderAndThenIsFinished) {
    std::string error;
    auto script = InputScript::Parse("0 key press A\n1.5 click 5 5\n3 quit\n", error);
    ASSERT_TRUE(script);
    std::vector<InputEvent> out;
    // Poll appends to the vector and does not clear it, so the sizes below are running totals: 2
    // after the key press, 4 after the click, 5 after the quit.
    script->Poll(1.0, out);
    EXPECT_EQ(out.size(), 2u);  // A down and up
    // An event is due at its exact time, not only after it: the click at 1.5 comes out when polled
    // with 1.5.
    script->Poll(1.5, out);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_FALSE(script->finished());
    script->Poll(10, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out.back().kind, Kind::Quit);
    EXPECT_TRUE(script->finished());
}

TEST(InputScript, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/input.txt", error));
    EXPECT_EQ(error, "cannot read /nonexistent/input.txt");
}

// A named pipe passes "an existing file" on the command line; reading it waited for ever.
TEST(InputScript, APipeInPlaceOfTheFileIsRefusedUnread) {
    TempFolder folder;
    const std::filesystem::path pipe = folder / "taps.txt";
    // Owner read and write permission means the refusal must come from the kind of file, not from
    // its access rights. Nothing opens the writing end, so a plain blocking open would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(InputScript::Load(pipe, error));
    EXPECT_EQ(error, "cannot read " + pipe.string() + ": it is a named pipe (FIFO), not a file");
}

TEST(KeyNames, EveryKeyHasANameThatParsesBackToIt) {
    // Walks the enum by value from A up to but not including Count, so a key added between them
    // needs a name that parses back or this fails.
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        const std::string name = KeyNames::Name(key);
        ASSERT_FALSE(name.empty()) << k;
        EXPECT_EQ(KeyNames::Parse(name), key) << name;
    }
    EXPECT_EQ(KeyNames::Parse("escape"), KeyCode::Escape);
    // Function key numbers that do not exist give no key, whatever the case of the F, and so does
    // an empty name.
    EXPECT_EQ(KeyNames::Parse("f13"), std::nullopt);
    EXPECT_EQ(KeyNames::Parse("F0"), std::nullopt);
    EXPECT_EQ(KeyNames::Parse(""), std::nullopt);
}

}  // namespace
