// One value of a settings file changed in its text: everything else the person wrote stays.
#include "platform/store/TomlEdit.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. `what` becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores. `literal` goes to Set as TOML spelling, which is why a
// text passes through TomlEdit::Text first and a row can also hand over something that is no
// value.
struct Edit {
    const char* what;
    const char* before;
    const char* key;
    std::string literal;
    const char* after;  // nullptr: refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Edit;
// without it a failing row would be printed as raw bytes.
void PrintTo(const Edit& e, std::ostream* os) { *os << e.what; }

class TomlEditCase : public ::testing::TestWithParam<Edit> {};

TEST_P(TomlEditCase, ChangesOnlyTheValueAsked) {
    const Edit& e = GetParam();
    std::string why;
    const std::optional<std::string> edited = TomlEdit::Set(e.before, e.key, e.literal, &why);
    if (!e.after) {
        // The dereference runs only when the expectation fails, which is when there is a text to
        // show.
        EXPECT_FALSE(edited) << *edited;
        EXPECT_FALSE(why.empty());
        return;
    }
    ASSERT_TRUE(edited) << why;
    // The whole text is compared, so a lost comment, a changed space or a \r\n turned into \n
    // fails the row too.
    EXPECT_EQ(*edited, e.after);
}

// Where a new key lands is part of what is pinned: palette goes right after damage_numbers, before
// the blank line and the comment that belong to [ads]. A file with no final newline gets one, then
// a blank line, before a new table; an empty file gets neither.
const Edit kEdits[] = {
    {"in_place_keeping_comments",
     "# mine\n[display]\n# the colours\npalette = \"default\"   # for now\ndamage_numbers = false\n", "display.palette",
     TomlEdit::Text("colour-blind"),
     "# mine\n[display]\n# the colours\npalette = \"colour-blind\"   # for now\ndamage_numbers = false\n"},
    {"a_flag_in_place", "[display]\nfull_screen=false\n", "display.full_screen", TomlEdit::Flag(true),
     "[display]\nfull_screen=true\n"},
    {"added_after_the_tables_own_values",
     "[display]\ndamage_numbers = false\n\n# ads next\n[ads]\nbanner_unit = \"b\"\n", "display.palette",
     TomlEdit::Text("colour-blind"),
     "[display]\ndamage_numbers = false\npalette = \"colour-blind\"\n\n# ads next\n[ads]\nbanner_unit = \"b\"\n"},
    {"a_new_table_at_the_end", "[ads]\nbanner_unit = \"b\"", "display.vsync", TomlEdit::Flag(false),
     "[ads]\nbanner_unit = \"b\"\n\n[display]\nvsync = false\n"},
    {"an_empty_file", "", "display.vsync", TomlEdit::Flag(false), "[display]\nvsync = false\n"},
    {"a_table_known_only_by_its_subtable", "[ads.network]\nfill_rate = 0.5\n", "ads.banner_unit", TomlEdit::Text("x"),
     "[ads.network]\nfill_rate = 0.5\n\n[ads]\nbanner_unit = \"x\"\n"},
    {"letters_beyond_ascii_before_the_value", "[d]\n\"çğü\" = \"öş\" # ı\n", "d.çğü", TomlEdit::Text("a"),
     "[d]\n\"çğü\" = \"a\" # ı\n"},
    {"windows_line_ends", "[display]\r\npalette = \"default\"\r\n", "display.palette", TomlEdit::Text("colour-blind"),
     "[display]\r\npalette = \"colour-blind\"\r\n"},
    {"inside_an_inline_table", "display = { damage_numbers = false }\n", "display.damage_numbers", TomlEdit::Flag(true),
     "display = { damage_numbers = true }\n"},
    {"a_number", "[ads.network]\nfill_rate = 1\n", "ads.network.fill_rate", TomlEdit::Number(0.25),
     "[ads.network]\nfill_rate = 0.25\n"},
    // Refused: the file would have to be reshaped, or is no TOML, or the key is a table.
    {"a_new_key_of_an_inline_table", "display = { damage_numbers = false }\n", "display.palette",
     TomlEdit::Text("colour-blind"), nullptr},
    {"not_toml", "[display\npalette = 1\n", "display.palette", TomlEdit::Text("colour-blind"), nullptr},
    {"a_table", "[display]\n", "display", TomlEdit::Flag(true), nullptr},
    {"no_value", "", "display.vsync", "yes please", nullptr},
    {"an_empty_key_part", "", "display..vsync", TomlEdit::Flag(true), nullptr},
};

INSTANTIATE_TEST_SUITE_P(Settings, TomlEditCase, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TomlEdit, ATextThatNeedsEscapingIsSpelledSoItReadsBack) {
    std::string why;
    const std::optional<std::string> edited = TomlEdit::Set("[s]\nu = \"\"\n", "s.u", TomlEdit::Text("say \"hi\"\\\n"), &why);
    ASSERT_TRUE(edited) << why;
    // Setting the same text again must give back the same file. Had the quotes, the backslash or
    // the newline ended the string early, the second call would refuse the broken file, and
    // nullopt differs from `edited`.
    EXPECT_EQ(TomlEdit::Set(*edited, "s.u", TomlEdit::Text("say \"hi\"\\\n"), &why), edited) << "nothing left to change";
}

TEST(TomlEdit, TheRefusalSaysWhy) {
    std::string why;
    EXPECT_FALSE(TomlEdit::Set("a = 1\n[display\n", "display.vsync", "true", &why));
    EXPECT_EQ(why.rfind("not TOML at line 2", 0), 0u) << why;
    EXPECT_FALSE(TomlEdit::Set("display = { a = 1 }\n", "display.vsync", "true", &why));
    EXPECT_NE(why.find("display.vsync"), std::string::npos) << why;
}

}  // namespace
