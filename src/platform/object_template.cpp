// Loading and checking authored templates, and the registry of component parsers.
#include "platform/object_template.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {
// Turns authored JSON files into a library of named templates. LoadFolder reads the files in
// sorted order, FromJson walks each tree through FieldReader, which checks every field it reads,
// and each component entry goes to the parser registered for its type. Parsers must therefore be
// registered before content that names them is loaded. The registry is a static inside a function,
// built on first use, so registering also works during static initialisation. Errors in content
// surface as ContentError, with a path that grows with the nesting.
std::map<std::string, ComponentRegistry::Parser>& Parsers() {
    static std::map<std::string, ComponentRegistry::Parser> parsers;
    return parsers;
}

const char* TypeName(const nlohmann::json& j) { return j.type_name(); }
}  // namespace

// --- FieldReader -------------------------------------------------------------------------------

void FieldReader::Fail(const std::string& key, const std::string& what) const {
    // The path joins the reader's place and the key: where "a.json" and key "scale" give
    // "a.json.scale: ...". An empty key blames the node itself.
    throw ContentError(where_ + (key.empty() ? "" : "." + key) + ": " + what);
}

// The reference points into the JSON document, so the document must outlive it and every reader
// made from it.
const nlohmann::json& FieldReader::At(const std::string& key) const {
    if (!node_.is_object()) Fail("", std::string("expected an object, found ") + TypeName(node_));
    auto it = node_.find(key);
    if (it == node_.end()) Fail(key, "missing");
    return *it;
}

int FieldReader::Int(const std::string& key) const {
    const auto& v = At(key);
    // A number written as 3.0 is a float in JSON and is refused here, while Float takes both 3 and
    // 3.0.
    if (!v.is_number_integer()) Fail(key, std::string("expected an integer, found ") + TypeName(v));
    return v.get<int>();
}
// The fallback covers an absent key only: one that is present with the wrong type, null included,
// still fails. The other reads with a fallback follow the same rule.
int FieldReader::Int(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }

float FieldReader::Float(const std::string& key) const {
    const auto& v = At(key);
    if (!v.is_number()) Fail(key, std::string("expected a number, found ") + TypeName(v));
    return v.get<float>();
}
float FieldReader::Float(const std::string& key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

bool FieldReader::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = At(key);
    if (!v.is_boolean()) Fail(key, std::string("expected true or false, found ") + TypeName(v));
    return v.get<bool>();
}

std::string FieldReader::String(const std::string& key) const {
    const auto& v = At(key);
    if (!v.is_string()) Fail(key, std::string("expected a string, found ") + TypeName(v));
    return v.get<std::string>();
}
std::string FieldReader::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

Vec2 FieldReader::Vector(const std::string& key, Vec2 fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = At(key);
    // The array and size tests come first, because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(key, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Color FieldReader::Colour(const std::string& key, Color fallback) const {
    if (!Has(key)) return fallback;
    const auto& v = At(key);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(key, "expected [r, g, b] or [r, g, b, a]");
    for (const auto& c : v)
        if (!c.is_number()) Fail(key, "colour channels must be numbers");
    // Three channels mean opaque: [1, 0.5, 0] gets alpha 1.
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

FieldReader FieldReader::Child(const std::string& key) const {
    const auto& v = At(key);
    if (!v.is_object()) Fail(key, std::string("expected an object, found ") + TypeName(v));
    return FieldReader(v, where_ + "." + key);
}

std::vector<FieldReader> FieldReader::Array(const std::string& key) const {
    const auto& v = At(key);
    if (!v.is_array()) Fail(key, std::string("expected an array, found ") + TypeName(v));
    std::vector<FieldReader> out;
    // Each element's reader carries its index, so an error in the third component reads
    // "a.json.components[2]...".
    for (std::size_t i = 0; i < v.size(); ++i)
        out.emplace_back(v[i], where_ + "." + key + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::string> FieldReader::Strings(const std::string& key) const {
    std::vector<std::string> out;
    for (const FieldReader& entry : Array(key)) {
        // The message names the whole array, not the element at fault.
        if (!entry.node().is_string()) Fail(key, "expected an array of strings");
        out.push_back(entry.node().get<std::string>());
    }
    return out;
}

std::vector<std::string> FieldReader::Strings(const std::string& key, std::vector<std::string> fallback) const {
    return Has(key) ? Strings(key) : fallback;
}

// --- ComponentRegistry -------------------------------------------------------------------------

void ComponentRegistry::Register(const std::string& type, Parser parser) { Parsers()[type] = std::move(parser); }

bool ComponentRegistry::IsRegistered(const std::string& type) { return Parsers().count(type) > 0; }

std::unique_ptr<ComponentSpec> ComponentRegistry::Parse(const std::string& type, const FieldReader& fields) {
    auto it = Parsers().find(type);
    // Fail never returns, so the end iterator is not dereferenced below.
    if (it == Parsers().end()) fields.Fail("type", "unknown component type \"" + type + "\"");
    return it->second(fields);
}

// --- ObjectTemplate ----------------------------------------------------------------------------

ObjectTemplate ObjectTemplate::FromJson(const nlohmann::json& node, const std::string& where) {
    // Builds the node's own fields, then its components, then its children by recursion. Name is
    // required at every level; the other fields have defaults.
    FieldReader r(node, where);
    ObjectTemplate t;
    t.name = r.String("name");
    t.active = r.Bool("active", true);
    t.position = r.Vector("position", {});
    t.rotation = r.Float("rotation", 0.0f);
    t.scale = r.Vector("scale", {1.0f, 1.0f});
    if (r.Has("components")) {
        // The same reader yields the type and is then handed to that type's parser. A parser must
        // copy what it needs: the reader refers to JSON that LoadFolder drops once the template is
        // built.
        for (const FieldReader& c : r.Array("components"))
            t.components.push_back(ComponentRegistry::Parse(c.String("type"), c));
    }
    if (r.Has("children")) {
        // Reads the raw array, since FromJson takes a node and a path rather than a reader. Paths
        // nest with depth, as in "a.json.children[0].children[1]".
        const auto& children = node.at("children");
        if (!children.is_array()) r.Fail("children", "expected an array");
        for (std::size_t i = 0; i < children.size(); ++i)
            t.children.push_back(FromJson(children[i], where + ".children[" + std::to_string(i) + "]"));
    }
    return t;
}

// --- TemplateLibrary ---------------------------------------------------------------------------

nlohmann::json ReadContentFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Authored files may carry "//" comment lines explaining their values.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    // Parsing runs with exceptions off, so bad syntax comes back as a discarded value and becomes
    // a ContentError naming the file. An empty file ends here too.
    if (parsed.is_discarded()) throw ContentError(file.string() + ": not valid JSON");
    return parsed;
}

void TemplateLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code overload returns false instead of throwing, so a folder that cannot be
    // examined is reported like a missing one.
    if (!std::filesystem::is_directory(folder, ec)) throw ContentError(folder.string() + ": no such folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting also settles which file is reported first
    // when several are broken.
    std::sort(files.begin(), files.end());  // same order on every machine
    // Only the root's name becomes a key; children stay inside their parent. If a file throws, the
    // templates added before it remain.
    for (const auto& file : files) Add(ObjectTemplate::FromJson(ReadContentFile(file), file.filename().string()));
}

void TemplateLibrary::Add(ObjectTemplate recipe) {
    if (templates_.count(recipe.name)) throw ContentError("template \"" + recipe.name + "\" is defined twice");
    // Copied before the move: the right side of the assignment is evaluated first, so recipe.name
    // would already be moved from when used as the key.
    auto name = recipe.name;
    templates_[name] = std::make_unique<ObjectTemplate>(std::move(recipe));
}

// The pointer stays valid as more templates are added, because each one is held in its own heap
// object.
const ObjectTemplate* TemplateLibrary::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

const ObjectTemplate& TemplateLibrary::Get(const std::string& name) const {
    const ObjectTemplate* t = Find(name);
    if (!t) throw ContentError("no template named \"" + name + "\"");
    return *t;
}

}  // namespace platform
