#pragma once

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadError.h"
#include "platform/data/Registry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace updraft {

class JsonTemplate;
class World;
struct ObjectDesc;

// Reads the screen and template files of an asset folder (screens/<index>-<name>.json,
// templates/<Name>.json, sprites/<name>.svg) and builds screens into a world. Loading is strict: every
// problem is reported with its file and place, and a screen with any problem is not built at all.
class AssetLoader : public AssetCatalog {
public:
    explicit AssetLoader(std::string assetDir, const Registry& registry = Registry::global());
    ~AssetLoader() override;

    // Reads every template, replacing the ones read before (so load them before anything is built from
    // them). Each is built once into a scratch world to check it. False when any has a problem; the others
    // stay usable.
    bool loadTemplates(std::vector<LoadError>& errors);
    // Templates with errors are found too (loadTemplates has said false); see JsonTemplate::hasErrors.
    TemplateRef findTemplate(const std::string& name) const override;

    // The path of the screen file with this index, "" when there is none.
    std::string screenFile(int index) const;
    std::vector<int> screenIndices() const;

    // Builds the screen's objects into the world inside a batch (World::changeScreen calls it inside its
    // own), so no hook runs before every object, field and reference is set. On any problem everything it
    // built is destroyed, without running a hook, and it returns false. Templates must be loaded first.
    bool loadScreen(World& world, int index, std::vector<LoadError>& errors);
    bool loadScreenJson(World& world, const std::string& jsonText, const std::string& fileName,
                        std::vector<LoadError>& errors);

    // Every problem of every template and screen: each screen is loaded into a scratch world of its own and
    // destroyed again without running hooks. The templates in use here are not touched. A screen that
    // loads is shown to `inspect` (with its file as errors name it) before it goes, for checks the loader
    // cannot make itself.
    using ScreenInspector = std::function<void(World&, const std::string& file, std::vector<LoadError>&)>;
    std::vector<LoadError> checkAll(const ScreenInspector& inspect = {});

    // How sound clip names are checked; any name is accepted until this is set.
    void setClipExists(std::function<bool(const std::string&)> check) { clipExists_ = std::move(check); }
    bool spriteExists(const std::string& name) const override;
    bool clipExists(const std::string& name) const override;

    // A file as errors name it, from the asset folder's own name on: "assets/screens/1-menu.json".
    std::string displayName(const std::string& relativePath) const;

private:
    // A template file as read, until its description is made.
    struct TemplateFile;

    // Reads and parses every template file into templateFiles_.
    void readTemplateFiles(std::vector<LoadError>& errors);
    const ObjectDesc* expandTemplate(const std::string& name, std::string& why,
                                     std::vector<LoadError>& errors);
    const ObjectDesc* readTemplateFile(const std::string& name, TemplateFile& tf, std::string& why,
                                       std::vector<LoadError>& errors);
    std::string cycleThrough(const std::string& name) const;
    // Screen files by index; an index may (wrongly) have more than one.
    std::map<int, std::vector<std::string>> listScreens() const;

    std::string assetDir_;
    const Registry& registry_;
    std::function<bool(const std::string&)> clipExists_;
    std::map<std::string, std::unique_ptr<JsonTemplate>> templates_;
    std::map<std::string, std::unique_ptr<TemplateFile>> templateFiles_;
    // The templates being expanded, outermost first, to name a cycle.
    std::vector<std::string> expanding_;
    mutable std::map<std::string, bool> sprites_;
};

} // namespace updraft
