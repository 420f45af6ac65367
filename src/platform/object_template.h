// Object templates: named recipes, authored as JSON under assets/, that build scene-object trees.
//
// A template file holds one object tree:
//   { "name": "Tower_1", "active": true, "position": [0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "tower_1", "order": 200 }, ... ],
//     "children": [ { ...same shape... } ] }
// Each component type registers a parser that checks its fields once, when the content loads;
// a broken file is refused with a message naming the file and the field (ContentError).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vec2.h"

namespace platform {

class Component;
class SceneObject;

/// Broken authored content: the message names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Typed reads of one JSON object of authored content, with errors that say where.
class FieldReader {
public:
    FieldReader(const nlohmann::json& node, std::string where) : node_(node), where_(std::move(where)) {}

    const std::string& where() const { return where_; }
    const nlohmann::json& node() const { return node_; }
    bool Has(const std::string& key) const { return node_.contains(key); }

    int Int(const std::string& key) const;
    int Int(const std::string& key, int fallback) const;
    float Float(const std::string& key) const;
    float Float(const std::string& key, float fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key) const;
    std::string String(const std::string& key, const std::string& fallback) const;
    Vec2 Vector(const std::string& key, Vec2 fallback) const;
    Color Colour(const std::string& key, Color fallback) const;
    /// A nested object or array member, for structured fields.
    FieldReader Child(const std::string& key) const;
    std::vector<FieldReader> Array(const std::string& key) const;
    /// An array of texts (names of objects, sprites or states); any other element is an error.
    std::vector<std::string> Strings(const std::string& key) const;
    /// As `Strings(key)`, or `fallback` when the field is absent.
    std::vector<std::string> Strings(const std::string& key, std::vector<std::string> fallback) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    const nlohmann::json& At(const std::string& key) const;
    const nlohmann::json& node_;
    std::string where_;
};

/// A component's authored fields, checked at load; adds the configured component to an object.
class ComponentSpec {
public:
    virtual ~ComponentSpec() = default;
    virtual Component* AddTo(SceneObject& object) const = 0;
    /// The component class this part adds (typeid(void) when a part does not say).
    virtual const std::type_info& ComponentType() const { return typeid(void); }
};

/// Component type name → parser of its authored fields.
class ComponentRegistry {
public:
    using Parser = std::function<std::unique_ptr<ComponentSpec>(const FieldReader&)>;
    static void Register(const std::string& type, Parser parser);
    static bool IsRegistered(const std::string& type);
    static std::unique_ptr<ComponentSpec> Parse(const std::string& type, const FieldReader& fields);
};

/// Convenience part: a component built from its parsed configuration record.
template <class T, class Config>
class ConfiguredSpec : public ComponentSpec {
public:
    explicit ConfiguredSpec(Config config) : config_(std::move(config)) {}
    Component* AddTo(SceneObject& object) const override;
    const std::type_info& ComponentType() const override { return typeid(T); }
    const Config& config() const { return config_; }

private:
    Config config_;
};

struct ObjectTemplate {
    std::string name;
    bool active = true;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    std::vector<std::shared_ptr<const ComponentSpec>> components;
    std::vector<ObjectTemplate> children;

    /// Whether the root object carries a component of exactly class T.
    template <class T>
    bool RootCarries() const {
        for (const auto& part : components)
            if (part->ComponentType() == typeid(T)) return true;
        return false;
    }

    /// Parses one tree; `where` names the file for error messages.
    static ObjectTemplate FromJson(const nlohmann::json& node, const std::string& where);
};

/// Every template of the game by name, loaded from the JSON files of a folder.
class TemplateLibrary {
public:
    /// Loads every *.json file under `folder` (recursively), one template per file, keyed by
    /// its "name". Throws ContentError on broken content or a duplicate name.
    void LoadFolder(const std::filesystem::path& folder);
    void Add(ObjectTemplate recipe);
    const ObjectTemplate* Find(const std::string& name) const;
    /// Like Find, but a missing template is a content error.
    const ObjectTemplate& Get(const std::string& name) const;
    std::size_t size() const { return templates_.size(); }
    /// Every template whose root carries a component of exactly class T, in name order.
    template <class T>
    std::vector<const ObjectTemplate*> WithRoot() const {
        std::vector<const ObjectTemplate*> out;
        for (const auto& [name, t] : templates_)
            if (t->template RootCarries<T>()) out.push_back(t.get());
        return out;
    }

private:
    std::map<std::string, std::unique_ptr<ObjectTemplate>> templates_;
};

/// Reads a JSON file of authored content; ContentError when it is missing or not JSON.
nlohmann::json ReadContentFile(const std::filesystem::path& file);

}  // namespace platform

#include "platform/scene_object.h"

template <class T, class Config>
platform::Component* platform::ConfiguredSpec<T, Config>::AddTo(SceneObject& object) const {
    T* component = object.AddComponent<T>();
    component->Configure(config_);
    return component;
}
