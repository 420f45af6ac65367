// Fuzzes the readers of the stored preferences: a store holding any values under the game's keys
// (one "KIND KEY VALUE" line each, KIND i, f or s, as the driver's pref-int, pref-float and
// pref-string set them), loaded at start and then used as a session uses it. Whatever the store
// held, the counts read back in range and the typed JSON readers refuse what is not theirs.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/application_model.h"
#include "data/json_text.h"
#include "fuzz_scratch.h"
#include "platform/memory_prefs_store.h"

using namespace nightwall;

namespace {

void Put(platform::MemoryPrefsStore& store, std::string_view line) {
    if (line.size() < 3 || line[1] != ' ') return;
    const std::size_t space = line.find(' ', 2);
    const std::string key(line.substr(2, space == std::string_view::npos ? std::string_view::npos : space - 2));
    const std::string_view value = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (line[0] == 's') {
        store.SetString(key, value);
    } else if (line[0] == 'i') {
        int v = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc{}) store.SetInt(key, v);
    } else if (line[0] == 'f') {
        float v = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc{}) store.SetFloat(key, v);
    }
}

/// Every typed reader over one stored text, as ApplicationModel::GetValue uses them.
void ReadEveryKind(std::string_view text) {
    const std::optional<nlohmann::json> j = ParseJsonCapped(text);
    if (!j) return;
    int i;
    float f;
    double d;
    bool b;
    std::string s;
    std::vector<int> list;
    std::array<int, 2> pair;
    (void)ReadJsonValue(*j, i), (void)ReadJsonValue(*j, f), (void)ReadJsonValue(*j, d);
    (void)ReadJsonValue(*j, b), (void)ReadJsonValue(*j, s), (void)ReadJsonValue(*j, list);
    (void)ReadJsonValue(*j, pair);
    (void)DumpJson(nlohmann::ordered_json(*j));
}

/// A short session: what the menu, a run and its end do with the values.
void UseTheValues() {
    if (ApplicationModel::GetCurrentCoin() < 0 || ApplicationModel::GetBest() < 0) std::abort();
    ApplicationModel::AddCoin(100);
    ApplicationModel::ReduceCoin(50);
    int tip = -1;
    if (ApplicationModel::TryShowTips(tip)) ApplicationModel::MarkTipsShow(tip);
    ApplicationModel::MarkTipsFinish(ApplicationModel::GetTipsName(0));
    for (int id = 0; id < PropCatalog::Count; ++id) ApplicationModel::AddProp(id, 3);
    ApplicationModel::SetBest(ApplicationModel::GetBest() + 1);
    ApplicationModel::MarkLevel();
    ApplicationModel::ChangeMusic();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratch::Quiet();
    const std::string_view text = fuzz::FuzzScratch::Text(data, size);
    platform::MemoryPrefsStore store;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        Put(store, line);
        if (line.size() > 2 && line[0] == 's') ReadEveryKind(line.substr(line.find(' ', 2) + 1));
        start = end + 1;
    }
    ApplicationModel::Load(store);
    UseTheValues();
    ApplicationModel::Detach();
    return 0;
}
