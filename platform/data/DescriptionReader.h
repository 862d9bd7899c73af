#pragma once

#include "platform/data/LoadError.h"
#include "platform/data/ObjectDesc.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace updraft {

class Registry;

// Reads the JSON of a screen or template file into descriptions, strictly: every unknown key, class or
// field and every malformed value is reported with its place, and reading goes on to find the rest.
// Template uses are expanded into copies of the template's description with their overrides merged in.
class DescriptionReader {
public:
    // A template's expanded description, or null with the reason in `why`.
    using TemplateLookup = std::function<const ObjectDesc*(const std::string& name, std::string& why)>;

    DescriptionReader(const Registry& registry, std::string file, std::vector<LoadError>& errors,
                      TemplateLookup lookup);

    // {"objects": [OBJECT, ...]}.
    std::vector<ObjectDesc> readScreen(const nlohmann::json& j);
    // A template file's single OBJECT (or a use of another template), marked as a template root.
    std::optional<ObjectDesc> readTemplate(const nlohmann::json& j);

private:
    std::optional<ObjectDesc> readObject(const nlohmann::json& j, const std::string& at, int depth);
    std::optional<ObjectDesc> readTemplateUse(const nlohmann::json& j, const std::string& at, int depth);
    bool readCommonKey(const std::string& key, const nlohmann::json& value, const std::string& at,
                       ObjectDesc& out);
    void readChildren(const nlohmann::json& j, const std::string& at, int depth, ObjectDesc& out);
    void replaceChildren(const nlohmann::json& j, const std::string& at, int depth, ObjectDesc& copy);
    void readComponents(const nlohmann::json& j, const std::string& at, ObjectDesc& out);
    void readComponent(const nlohmann::json& j, const std::string& at, ObjectDesc& out);
    void applyOverrides(const nlohmann::json& j, const std::string& at, const std::string& templateName,
                        ObjectDesc& copy);
    void applyOverride(const std::string& key, const nlohmann::json& value, const std::string& at,
                       const std::string& templateName, ObjectDesc& copy);

    bool readString(const nlohmann::json& j, const std::string& at, std::string& out);
    bool readBool(const nlohmann::json& j, const std::string& at, bool& out);
    bool readVector(const nlohmann::json& j, const std::string& at, float defaultZ, Vec3& out);
    void error(const std::string& at, const std::string& message);

    const Registry& registry_;
    std::string file_;
    std::vector<LoadError>& errors_;
    TemplateLookup lookup_;
};

} // namespace updraft
