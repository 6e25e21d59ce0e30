#pragma once
// A recorded run: what it takes to play a run again and to tell whether the second play is the
// same game. The file is JSON lines (one object a line), in this order:
//
//   {"replay":1,"version":"0.1.0","from":"simulate"|"play","seed":7,"nights":3,"revive":"take","restart":false,
//    "config":"<nightsiege.toml as read>"|null,"overrides":["key=value",..],
//    "store":[{"key":"Money","type":"int","value":120},..],"save":"<save.json as read>"|null}
//   {"f":12,"in":[<input>,..]}          the inputs given before frame 12 was stepped; frames
//                                       without input have no line
//   {"f":13,"dt_us":16843,"in":[..]}    frame 13 and those after it step by 16843 microseconds
//                                       (the window's real frame time); without any dt_us
//                                       every frame is the headless 1/60 s
//   {"f":60,"night":1,"hash":"9f0c.."}  the game's state hash after frame 60 (every 60 frames)
//   {"f":4210,"night":1,"end_of_night":true,"hash":".."}  after the frame that ended night 1
//   {"f":4388,"night":2,"hash":".."}   the state the run stopped in, unless its last frame had one
//   {"end":true,"frames":9000}          the last line; a file without it was cut short
//
// Frames count from 1. An input names its object by name and by its
// place among the objects of that name (0 = the first in the world's order):
//   ["click","ReloadButton",0]                           Button::Click
//   ["stick","MovementJoystick",0,0.7071,-0.7071]        a joystick's deflection, only when it changed
//   ["pointer","down","Object",0,{"pos":[x,y],"press_pos":[x,y],"delta":[x,y],"id":-1,
//     "button":0,"dragging":false,"press":["Object",0]|null}]   an EventSystem event
//   ["toggle","Object",0]  ["slider","Object",0,t]  ["scroll","Object",0,x,y]
//   ["type","Object",0,"text"]  ["end_edit","Object",0]          the window's routers on controls
//   ["key",KEYCODE,true|false]    a key down or up      ["ad_close"]   the advertisement closed
//   ["screen",width,height,dpi]   the screen's size in pixels, when it changed (headless: 1080x1920)
// "replay" is the format's version; "version" is the game's, and a replay plays only on the
// version that recorded it, because any change to the game changes the run.
#include "platform/store/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RecordedFrame {
    long long frame = 0;
    std::vector<std::string> inputs;   // each a JSON array, as above
    std::optional<int> frameMicros;    // the frame time from this frame on, when it changed
};

struct RecordedHash {
    long long frame = 0;
    int night = 0;            // the night under way, or the one the day leads to (0: none seen yet)
    bool endOfNight = false;
    uint64_t hash = 0;
};

struct RunRecording {
    static constexpr int kFormat = 1;
    static constexpr int kMaxFrameMicros = 100000;  // no frame steps more than 0.1 s

    // The frame time a recorded dt_us steps by; the window and the replay both take it from here.
    static float FrameSeconds(int micros) { return static_cast<float>(micros) * 1e-6f; }

    // The header
    std::string version;
    std::string from = "simulate";         // the command that recorded it: simulate or play
    unsigned long long seed = 1;
    int nights = 1;
    std::string revive = "take";
    bool restart = false;
    std::optional<std::string> config;     // the settings file's text, when one was read
    std::vector<std::string> overrides;    // --set, in order
    std::vector<PrefEntry> store;          // every preference at the start
    std::optional<std::string> save;       // save.json at the start, when there was one
    // The body
    std::vector<RecordedFrame> frames;     // ascending
    std::vector<RecordedHash> hashes;      // ascending
    long long totalFrames = 0;

    std::string HeaderLine() const;
    static std::string FrameLine(const RecordedFrame& f);
    static std::string HashLine(const RecordedHash& h);
    static std::string EndLine(long long frames);

    // Reads a whole file. On any fault (not a replay, another format or game version, a bad
    // line, lines out of order, no end line) returns nullopt and the message to show.
    static std::optional<RunRecording> Parse(const std::string& text, const std::string& gameVersion,
                                             std::string& error);
};
