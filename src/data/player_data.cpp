// JSON form of the saved run. The record is written straight into a text buffer, in the declared
// member order and with the library's own number format, so the text is the one ordered_json would
// print (tests hold the two together) without building a tree; reading walks members by name so
// any order is accepted.
#include "data/player_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include <nlohmann/detail/conversions/to_chars.hpp>

#include "data/json_text.h"
#include "platform/float_text.h"

namespace nightwall {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The double nearest to the float's shortest decimal text, so 0.1f is written "0.1" and still
// reads back as exactly 0.1f. Near the float's largest value that text ("3.4028235e+38") lies
// beyond the float range, which a reader must refuse: there the exact value is written instead.
double FloatForText(float value) {
    const double shortest = platform::FloatText::ShortestAsDouble(value);
    // Compared as doubles on purpose: rounded to float first, 3.4028235e+38 would become the
    // largest float itself and the difference would vanish. fabs covers the negative end too.
    if (std::fabs(shortest) > std::numeric_limits<float>::max()) return value;
    return shortest;
}

// Takes exactly two numbers. They are read into a local pair, so `out` keeps its old content when
// the second one fails.
bool ReadFloatPair(const json& j, std::array<float, 2>& out) {
    if (!j.is_array() || j.size() != 2) return false;
    std::array<float, 2> read{};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!ReadJsonValue(j[i], read[i])) return false;
    }
    out = read;
    return true;
}

// Returns false so that a reader can set the message and fail in one statement. The same text is
// used for a number that does not fit: 3000000000 for an int member is also reported as the wrong
// kind.
bool WrongKind(std::string& fault, const char* name) {
    fault = std::string("member \"") + name + "\" has the wrong JSON kind";
    return false;
}

/// A missing or null member leaves `out` as it was (zero).
template <typename T>
bool ReadMember(const json& object, const char* name, T& out, std::string& fault) {
    const auto it = object.find(name);
    // Absence is tolerated while a present but unusable value fails the read, so a text lacking
    // some members still loads with those at their defaults.
    if (it == object.end() || it->is_null()) return true;
    if (ReadJsonValue(*it, out)) return true;
    return WrongKind(fault, name);
}

// Needed because the array reader in json_text.h handles ints only. For a float pair the compiler
// prefers this non-template overload to the template above.
bool ReadMember(const json& object, const char* name, std::array<float, 2>& out,
                std::string& fault) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (ReadFloatPair(*it, out)) return true;
    return WrongKind(fault, name);
}

// Keeps "no list" and "empty list" apart: a missing or null member leaves `out` without a value,
// while [] gives a list of size zero. AppendList() writes the two differently, so the distinction
// survives a save and load.
template <typename T, typename Reader>
bool ReadList(const json& object, const char* name, std::optional<std::vector<T>>& out,
              Reader read_one, std::string& fault) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) return WrongKind(fault, name);
    std::vector<T> list(it->size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!read_one((*it)[i], list[i], fault)) {
            // Puts the place in front of the element's own message, as in:
            // castle_shooter_datas[2]: member "Level" has the wrong JSON kind.
            fault = std::string(name) + "[" + std::to_string(i) + "]: " + fault;
            return false;
        }
    }
    // Reached only when each element was read, so a bad element never leaves a partly filled list
    // behind.
    out = std::move(list);
    return true;
}

bool NotAnObject(std::string& fault) {
    fault = "not a JSON object";
    return false;
}

template <typename T>
ordered_json ListOrNull(const std::optional<std::vector<T>>& list) {
    // Converting the vector calls the to_json() overload of its element type for each entry; an
    // absent list becomes null, an empty one [].
    return list ? ordered_json(*list) : ordered_json(nullptr);
}

}  // namespace

// ordered_json keeps members in the order they are assigned, so these lines fix the order of the
// text and have to match AppendItem() for the same type.
void to_json(ordered_json& j, const GroundItemData& data) {
    j = ordered_json::object();
    j["RangeId"] = data.RangeId;
    j["Type"] = data.Type;
    j["Level"] = data.Level;
    j["Status"] = data.Status;
}

void to_json(ordered_json& j, const CastleShooterData& data) {
    j = ordered_json::object();
    j["RangeId"] = data.RangeId;
    // The coordinates take the same route through FloatForText() as in AppendItem(); without it
    // the tree would print other digits than the direct writer.
    j["PositionArray"] = ordered_json::array(
        {FloatForText(data.PositionArray[0]), FloatForText(data.PositionArray[1])});
    j["Level"] = data.Level;
    j["Status"] = data.Status;
}

void to_json(ordered_json& j, const HoleData& data) {
    j = ordered_json::object();
    j["x"] = data.x;
    j["count"] = data.count;
}

// The tree form of what WritePlayerDataJson() writes directly. A new member has to be added in
// both, at the same place, and in ReadPlayerData(): a name the reader does not ask for is ignored
// without a fault.
void to_json(ordered_json& j, const PlayerData& data) {
    j = ordered_json::object();
    j["step"] = data.step;
    j["hp"] = data.hp;
    j["hp_back"] = data.hp_back;
    j["wave_count"] = data.wave_count;
    j["map_data_id"] = data.map_data_id;
    j["init_seed"] = data.init_seed;
    j["revive_count"] = data.revive_count;
    j["next_dragon_mother_line"] = data.next_dragon_mother_line;
    j["ground_item_datas"] = ListOrNull(data.ground_item_datas);
    j["castle_shooter_datas"] = ListOrNull(data.castle_shooter_datas);
    j["hit_hole_lst"] = ListOrNull(data.hit_hole_lst);
    j["spend"] = FloatForText(data.spend);
    j["last_save_time"] = FloatForText(data.last_save_time);
}

namespace {

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room
    // and its error code is not checked.
    char text[16];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    out.append(text, static_cast<std::size_t>(written.ptr - text));
}

// The library's float format (shortest digits, ".0" on whole numbers, null when not finite).
void AppendNumber(std::string& out, double value) {
    // JSON has no form for NaN or infinity. A null written for `spend` or `last_save_time` counts
    // as missing when read back, so that member keeps its default.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[64];
    // Expects a finite value, hence the check above, and adds no terminating zero, so the length
    // comes from the returned pointer. It belongs to the library's detail namespace, not its
    // public interface, so check it when the library is updated.
    const char* end = nlohmann::detail::to_chars(text, text + sizeof(text), value);
    out.append(text, static_cast<std::size_t>(end - text));
}

// `first` leaves out the comma, so it must be true for the opening member of an object and for no
// other. The key is copied without escaping and must hold no quotes or backslashes.
void AppendKey(std::string& out, std::string_view key, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += key;
    out += "\":";
}

// Writes the members only; AppendList() puts the braces around them. Each type kept in a list
// needs its own overload, chosen by the element type.
void AppendItem(std::string& out, const GroundItemData& d) {
    AppendKey(out, "RangeId", true);
    AppendInt(out, d.RangeId);
    AppendKey(out, "Type");
    AppendInt(out, d.Type);
    AppendKey(out, "Level");
    AppendInt(out, d.Level);
    AppendKey(out, "Status");
    AppendInt(out, d.Status);
}

void AppendItem(std::string& out, const CastleShooterData& d) {
    AppendKey(out, "RangeId", true);
    AppendInt(out, d.RangeId);
    AppendKey(out, "PositionArray");
    out += '[';
    // Array elements have no keys, so the comma between the two numbers is written by hand instead
    // of by AppendKey().
    AppendNumber(out, FloatForText(d.PositionArray[0]));
    out += ',';
    AppendNumber(out, FloatForText(d.PositionArray[1]));
    out += ']';
    AppendKey(out, "Level");
    AppendInt(out, d.Level);
    AppendKey(out, "Status");
    AppendInt(out, d.Status);
}

void AppendItem(std::string& out, const HoleData& d) {
    AppendKey(out, "x", true);
    AppendInt(out, d.x);
    AppendKey(out, "count");
    AppendInt(out, d.count);
}

template <typename T>
void AppendList(std::string& out, std::string_view key, const std::optional<std::vector<T>>& list) {
    // Always writes a leading comma, so a list cannot be the first member of the record.
    AppendKey(out, key);
    if (!list) {
        out += "null";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i > 0) out += ',';
        out += '{';
        AppendItem(out, (*list)[i]);
        out += '}';
    }
    out += ']';
}

}  // namespace

void WritePlayerDataJson(const PlayerData& data, std::string& out) {
    // Everything below appends, so old content of a reused buffer would otherwise end up in front
    // of the new record.
    out.clear();
    out += '{';
    AppendKey(out, "step", true);
    AppendInt(out, data.step);
    AppendKey(out, "hp");
    AppendInt(out, data.hp);
    AppendKey(out, "hp_back");
    AppendInt(out, data.hp_back);
    AppendKey(out, "wave_count");
    AppendInt(out, data.wave_count);
    AppendKey(out, "map_data_id");
    AppendInt(out, data.map_data_id);
    AppendKey(out, "init_seed");
    AppendInt(out, data.init_seed);
    AppendKey(out, "revive_count");
    AppendInt(out, data.revive_count);
    AppendKey(out, "next_dragon_mother_line");
    AppendInt(out, data.next_dragon_mother_line);
    AppendList(out, "ground_item_datas", data.ground_item_datas);
    AppendList(out, "castle_shooter_datas", data.castle_shooter_datas);
    AppendList(out, "hit_hole_lst", data.hit_hole_lst);
    AppendKey(out, "spend");
    // As a plain double, 0.1f would print as 0.10000000149011612; through FloatForText() it prints
    // as 0.1.
    AppendNumber(out, FloatForText(data.spend));
    AppendKey(out, "last_save_time");
    AppendNumber(out, FloatForText(data.last_save_time));
    out += '}';
}

// Gives each caller a string of its own; a caller that writes often can pass a lasting buffer to
// WritePlayerDataJson() instead.
std::string PlayerDataToJsonText(const PlayerData& data) {
    std::string text;
    WritePlayerDataJson(data, text);
    return text;
}

bool ReadGroundItemData(const json& j, GroundItemData& out, std::string& fault) {
    if (!j.is_object()) return NotAnObject(fault);
    GroundItemData read;
    // The chain stops at the first member that fails, so `fault` names that one and later members
    // are not looked at.
    if (!ReadMember(j, "RangeId", read.RangeId, fault) || !ReadMember(j, "Type", read.Type, fault) ||
        !ReadMember(j, "Level", read.Level, fault) || !ReadMember(j, "Status", read.Status, fault)) {
        return false;
    }
    out = read;
    return true;
}

// Works like ReadGroundItemData(), with PositionArray going to the float pair overload. A missing
// array keeps its default, but one with one or three numbers refuses the whole shooter.
bool ReadCastleShooterData(const json& j, CastleShooterData& out, std::string& fault) {
    if (!j.is_object()) return NotAnObject(fault);
    CastleShooterData read;
    if (!ReadMember(j, "RangeId", read.RangeId, fault) ||
        !ReadMember(j, "PositionArray", read.PositionArray, fault) ||
        !ReadMember(j, "Level", read.Level, fault) || !ReadMember(j, "Status", read.Status, fault)) {
        return false;
    }
    out = read;
    return true;
}

// Has the parameters ReadList() expects of its element reader, as do the two readers above;
// {"x":3} is accepted and leaves `count` at its default.
bool ReadHoleData(const json& j, HoleData& out, std::string& fault) {
    if (!j.is_object()) return NotAnObject(fault);
    HoleData read;
    if (!ReadMember(j, "x", read.x, fault) || !ReadMember(j, "count", read.count, fault)) {
        return false;
    }
    out = read;
    return true;
}

// One unusable member, even deep inside a list, refuses the whole record and leaves `out`
// untouched, so a run is never half loaded. Kinds and number ranges are checked here, not whether
// the values make sense together.
bool ReadPlayerData(const json& j, PlayerData& out, std::string& fault) {
    if (!j.is_object()) return NotAnObject(fault);
    PlayerData read;
    const bool ok = ReadMember(j, "step", read.step, fault) && ReadMember(j, "hp", read.hp, fault) &&
                    ReadMember(j, "hp_back", read.hp_back, fault) &&
                    ReadMember(j, "wave_count", read.wave_count, fault) &&
                    ReadMember(j, "map_data_id", read.map_data_id, fault) &&
                    ReadMember(j, "init_seed", read.init_seed, fault) &&
                    ReadMember(j, "revive_count", read.revive_count, fault) &&
                    ReadMember(j, "next_dragon_mother_line", read.next_dragon_mother_line, fault) &&
                    ReadList(j, "ground_item_datas", read.ground_item_datas, ReadGroundItemData,
                             fault) &&
                    ReadList(j, "castle_shooter_datas", read.castle_shooter_datas,
                             ReadCastleShooterData, fault) &&
                    ReadList(j, "hit_hole_lst", read.hit_hole_lst, ReadHoleData, fault) &&
                    ReadMember(j, "spend", read.spend, fault) &&
                    ReadMember(j, "last_save_time", read.last_save_time, fault);
    if (!ok) return false;
    // Moves the three lists instead of copying them; `read` is not used afterwards.
    out = std::move(read);
    return true;
}

}  // namespace nightwall
