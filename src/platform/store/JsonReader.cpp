#include "platform/store/JsonReader.h"

namespace {

// Reads the text once without building anything: only how deep it goes and whether it is JSON.
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        why = error.what();
        return false;
    }

    std::string why;

private:
    bool Enter() {
        if (++depth_ <= JsonReader::kMaxDepth) return true;
        why = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

Json JsonReader::Read(std::string_view text, std::string* why) {
    DepthCheck check;
    if (!Json::sax_parse(text, &check)) {
        if (why) *why = check.why;
        return Json(Json::value_t::discarded);
    }
    // Known to be JSON of a bounded depth: the second reading cannot fail.
    return Json::parse(text, nullptr, false);
}
