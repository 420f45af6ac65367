// A text's texture shows what the rich-text reader shows: known tags style their runs and are not
// drawn, an unknown tag is plain text and is.
#include <gtest/gtest.h>

#include <string>

#include "platform/offscreen_target.h"
#include "platform/text_cache.h"

namespace platform {
namespace {

TEST(TextCache, DrawsWhatTheRichTextReaderShows) {
    OffscreenTarget target(64, 64);
    TextCache cache(target.renderer(), FontFiles::Default());
    ASSERT_TRUE(cache.ok()) << cache.error();
    TextLook look;
    look.pixel_size = 24;
    look.wrap_px = 400;
    // The width of the characters alone, drawn for an owner of its own.
    const int tag_like = 1;
    const int plain_width = cache.Get(&tag_like, "<x>", look).width;
    ASSERT_GT(plain_width, 0);
    struct Case {
        std::string text;
        bool drawn;
        int width;  // 0: any
    };
    const Case cases[] = {
        {"3", true, 0},
        {"<color=#ffcc00>3</color>", true, 0},
        {"<b>x</b>", true, 0},
        {"<x>", true, plain_width},       // not a tag the reader knows: shown as it stands
        {"a <x> b", true, 0},
        {"<b></b>", false, 0},            // tags only: nothing to show
        {"", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const TextCache::Entry& e = cache.Get(&k, k.text, look);
        EXPECT_EQ(e.texture != nullptr, k.drawn);
        if (k.width > 0) {
            EXPECT_EQ(e.width, k.width);
        }
    }
}

}  // namespace
}  // namespace platform
