// Fuzzes the language tables: any bytes as a language's file give a table or the English one,
// and every text it holds, its placeholders filled, reads as rich text.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_scratch.h"
#include "platform/rich_text.h"
#include "services/locale.h"

using nightwall::VESK::Locale;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fz = nightwall::fuzz;
    fz::FuzzScratch::Quiet();
    const std::string_view text = fz::FuzzScratch::Text(data, size);
    fz::FuzzScratch::Write("xx.json", text);
    const std::string folder = fz::FuzzScratch::Dir().string() + "/";
    const std::string language = "xx";
    Locale::Configure(&folder, &language, false);
    // The keys the game would ask for are the table's own; read them off the text.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> keys{"", "{0}", "Day {0}"};
    if (table.is_object())
        for (const auto& [key, value] : table.items()) keys.push_back(key);
    const std::vector<std::string> args{"7", "<b>x</b>", "{1}"};
    for (const std::string& key : keys) {
        (void)platform::RichText::Parse(Locale::__(key, args));
        (void)platform::RichText::Characters(Locale::__(key));
    }
    Locale::ResetForTests();
    return 0;
}
