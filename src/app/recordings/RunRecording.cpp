/*
 * Turns a recording into lines of JSON and back: a header, then frame and hash lines, then an end
 * line. The Line functions write what ReadHeader and ReadBodyLine read, so a key changed on one
 * side must change on the other. The reading helpers throw on a bad value, and Parse catches that
 * and adds the line number. A caller gets a complete recording or a message, never a part of one.
 */
#include "app/recordings/RunRecording.h"

#include "app/recordings/RecordedInput.h"
#include "platform/store/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// 16 digits and the closing zero byte. The padding matters because ParseHex accepts no other
// length: 255 becomes 00000000000000ff.
std::string HashHex(uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool ParseHex(const std::string& text, uint64_t& out) {
    if (text.size() != 16) return false;
    out = 0;
    for (char c : text) {
        // Lower-case digits only, as HashHex writes them; anything else gives -1 and is refused.
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        // Each digit pushes the earlier ones up four bits: 1 then f gives 1, then 16 + 15 = 31.
        out = out << 4 | static_cast<uint64_t>(d);
    }
    return true;
}

// A whole number of the type asked for. The library's own conversion would truncate a fraction
// and take a number out of the type's range as undefined behaviour; a file may hold either.
template <class T>
T Whole(const Json& j, const char* name) {
    const Json& v = j.at(name);
    bool fits = false;
    // Non-negative numbers take this branch and need only the upper limit; negative ones need only
    // the lower. As an int, 3000000000 is refused; as an unsigned type, -1 is. 2.5 reaches neither
    // branch, so fits stays false.
    if (v.is_number_unsigned())
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else if (v.is_number_integer())  // negative
        fits = std::numeric_limits<T>::is_signed && v.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min());
    if (!fits) throw std::invalid_argument("\"" + std::string(name) + "\" is not a whole number in range: " + v.dump());
    return v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
}

float FloatIn(const Json& j, const char* name) {
    const Json& v = j.at(name);
    // The comparison is negated so that a value which is not a number would fail it too.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= FLT_MAX))
        throw std::invalid_argument("\"" + std::string(name) + "\" is not a number in range: " + v.dump());
    return static_cast<float>(v.get<double>());
}

Json EntryJson(const PrefEntry& e) {
    Json j{{"key", e.key}, {"type", PreferenceStore::TypeName(e.type())}};
    // The value is written in whichever type the entry holds, and "type" beside it tells EntryFrom
    // which one to read back.
    std::visit([&j](const auto& v) { j["value"] = v; }, e.value);
    return j;
}

PrefEntry EntryFrom(const Json& j) {
    // The 0 is only a placeholder; every known type replaces it and an unknown one throws.
    PrefEntry e{j.at("key").get<std::string>(), 0};
    const std::string type = j.at("type").get<std::string>();
    if (type == "int")
        e.value = Whole<int>(j, "value");
    else if (type == "float")
        e.value = FloatIn(j, "value");
    else if (type == "string")
        e.value = j.at("value").get<std::string>();
    else
        throw std::invalid_argument("a store entry of unknown type \"" + type + "\"");
    return e;
}

// Only "from" may be missing; the other keys read here must be present. A null "config" or "save"
// means there was no such file, which is different from an empty one.
void ReadHeader(const Json& h, RunRecording& r) {
    r.from = h.value("from", "simulate");
    r.seed = Whole<unsigned long long>(h, "seed");
    r.nights = Whole<int>(h, "nights");
    r.revive = h.at("revive").get<std::string>();
    r.restart = h.at("restart").get<bool>();
    if (!h.at("config").is_null()) r.config = h.at("config").get<std::string>();
    r.overrides = h.at("overrides").get<std::vector<std::string>>();
    for (const Json& e : h.at("store")) r.store.push_back(EntryFrom(e));
    if (!h.at("save").is_null()) r.save = h.at("save").get<std::string>();
}

// One body line into r; false when it is none of the known kinds or out of order.
bool ReadBodyLine(const Json& line, RunRecording& r, bool& ended) {
    // The key alone marks the end line; its value is not looked at.
    if (line.contains("end")) {
        r.totalFrames = Whole<long long>(line, "frames");
        ended = true;
        return true;
    }
    const long long f = Whole<long long>(line, "f");
    if (line.contains("in")) {
        // Frame numbers must rise strictly, so a frame has one line at most. RecordingPlayer's
        // cursor depends on this order: a line that went backwards would never be matched.
        if (!r.frames.empty() && r.frames.back().frame >= f) return false;
        RecordedFrame frame{f, {}, std::nullopt};
        if (line.contains("dt_us")) {
            const int micros = Whole<int>(line, "dt_us");
            if (micros < 0 || micros > RunRecording::kMaxFrameMicros) return false;
            frame.frameMicros = micros;
        }
        if (!line.at("in").is_array()) throw std::invalid_argument("\"in\" is not a list of inputs");
        for (const Json& input : line.at("in")) {
            if (const std::optional<std::string> fault = RecordedInput::Fault(input)) throw std::invalid_argument(*fault);
            // Kept as text, which FrameLine parses again when writing and InputPlayer takes as it
            // is.
            frame.inputs.push_back(input.dump());
        }
        r.frames.push_back(std::move(frame));
        return true;
    }
    // "end_of_night" may be missing, because HashLine writes it only when true.
    RecordedHash h{f, Whole<int>(line, "night"), line.value("end_of_night", false), 0};
    if (!ParseHex(line.at("hash").get<std::string>(), h.hash)) return false;
    // Unlike frame lines, two hashes may share a frame, as when a night ends on a frame that also
    // has a regular hash. Hashes are ordered only among themselves, not against the frame lines.
    if (!r.hashes.empty() && r.hashes.back().frame > f) return false;
    r.hashes.push_back(h);
    return true;
}

}  // namespace

std::string RunRecording::HeaderLine() const {
    Json store = Json::array();
    for (const PrefEntry& e : this->store) store.push_back(EntryJson(e));
    Json h{{"replay", kFormat},   {"version", version},   {"from", from},
           {"seed", seed},        {"nights", nights},
           {"revive", revive},    {"restart", restart},
           {"config", config ? Json(*config) : Json(nullptr)},
           {"overrides", overrides},
           {"store", store},      {"save", save ? Json(*save) : Json(nullptr)}};
    return h.dump();
}

std::string RunRecording::FrameLine(const RecordedFrame& f) {
    Json inputs = Json::array();
    // Parsed so that the input goes into the line as a list; the bare text would be written as a
    // quoted string, which RecordedInput::Fault refuses.
    for (const std::string& input : f.inputs) inputs.push_back(Json::parse(input));
    Json j{{"f", f.frame}};
    if (f.frameMicros) j["dt_us"] = *f.frameMicros;
    j["in"] = inputs;
    return j.dump();
}

std::string RunRecording::HashLine(const RecordedHash& h) {
    Json j{{"f", h.frame}, {"night", h.night}};
    if (h.endOfNight) j["end_of_night"] = true;
    j["hash"] = HashHex(h.hash);
    return j.dump();
}

std::string RunRecording::EndLine(long long frames) { return Json{{"end", true}, {"frames", frames}}.dump(); }

// Reads line by line and stops at the first fault, with `error` saying why. gameVersion must equal
// the recorded version exactly.
std::optional<RunRecording> RunRecording::Parse(const std::string& text, const std::string& gameVersion,
                                                std::string& error) {
    std::istringstream in(text);
    std::string line;
    RunRecording r;
    int lineNumber = 0;
    bool ended = false;
    // The newline after the end line does not count as another line, but a blank line elsewhere
    // does and is refused.
    while (std::getline(in, line)) {
        ++lineNumber;
        // Tested before the line is parsed, so whatever follows the end is refused, even valid
        // JSON or a second recording joined on.
        if (ended) {
            error = "line " + std::to_string(lineNumber) + " follows the end line; the file is not one recording";
            return std::nullopt;
        }
        std::string why;
        const Json j = JsonReader::Read(line, &why);
        if (j.is_discarded() || !j.is_object()) {
            error = "line " + std::to_string(lineNumber) + " is not " +
                    (why.starts_with("nested") ? "a recording's line: it is " + why : "JSON; the file is damaged or cut short");
            return std::nullopt;
        }
        // Covers missing keys and wrong types, which the JSON library throws for, as well as the
        // helpers' own exceptions.
        try {
            if (lineNumber == 1) {
                if (!j.contains("replay") || !j.contains("version")) {
                    error = "this is not a Night Siege replay";
                    return std::nullopt;
                }
                // The format is compared before any other value is read, so a header of another
                // format is reported as such and not as malformed.
                if (j.at("replay") != kFormat) {
                    error = "replay format " + j.at("replay").dump() + " is not the one this game reads (" +
                            std::to_string(kFormat) + ")";
                    return std::nullopt;
                }
                r.version = j.at("version").get<std::string>();
                // Checked before ReadHeader, so a file from another version gets this message even
                // if its other header fields differ.
                if (r.version != gameVersion) {
                    error = "recorded by nightsiege " + r.version + "; this is nightsiege " + gameVersion +
                            ", whose game differs, so the run cannot be played again here";
                    return std::nullopt;
                }
                ReadHeader(j, r);
            } else if (!ReadBodyLine(j, r, ended)) {
                error = "line " + std::to_string(lineNumber) + " is out of order or of no known kind";
                return std::nullopt;
            }
        } catch (const std::exception& e) {
            error = "line " + std::to_string(lineNumber) + " is malformed (" + e.what() + ")";
            return std::nullopt;
        }
    }
    if (lineNumber == 0) {
        error = "the file is empty";
        return std::nullopt;
    }
    // A file cut exactly between two lines has only valid lines, so the missing end line is the
    // one sign of it.
    if (!ended) {
        error = "the file ends before its end line; it was cut short";
        return std::nullopt;
    }
    return r;
}
