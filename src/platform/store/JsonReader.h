#pragma once
// The one way JSON from outside the program is read: files, answers from the network, lines
// from another process. The library's own reader builds any depth, but copying, printing or
// comparing such a value recurses once per level, so a document nested 100,000 deep (a few
// hundred kilobytes of brackets) overflows the stack long after it was read. Nothing the game
// writes or asks for nests deeper than a handful of levels; deeper documents are refused here,
// before a value exists.
//
//   std::string why;
//   const Json doc = JsonReader::Read(text, &why);
//   if (doc.is_discarded()) { Debug::LogError("... " + why); return; }
#include <string>
#include <string_view>

#include "platform/store/Json.h"

class JsonReader {
public:
    // Arrays and objects inside one another, counting the outermost as 1.
    static constexpr int kMaxDepth = 64;

    // The document, or a discarded value (is_discarded()) when text is not one JSON document
    // or nests deeper than kMaxDepth; why, when given, then says which, in one line.
    static Json Read(std::string_view text, std::string* why = nullptr);
};
