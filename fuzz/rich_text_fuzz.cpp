// Fuzzes the rich-text reader with any markup: reading never adds text of its own, and cutting it
// into characters for the typewriter gives back the whole text, tags and all.
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "platform/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup = nightwall::fuzz::FuzzScratch::Text(data, size);
    std::string runs;
    for (const platform::RichRun& run : platform::RichText::Parse(markup)) runs += run.text;
    if (runs.size() > markup.size()) std::abort();
    std::string pieces;
    for (const std::string& piece : platform::RichText::Characters(markup)) pieces += piece;
    if (pieces != markup) std::abort();
    (void)platform::RichText::ParseColor(markup);
    return 0;
}
