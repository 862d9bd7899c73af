#pragma once

#include "platform/world/Template.h"

#include <string>

namespace updraft {

// What building objects from their descriptions asks of the assets: templates by name, and whether
// sprites and sound clips exist.
class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual TemplateRef findTemplate(const std::string& name) const = 0;
    virtual bool spriteExists(const std::string& name) const = 0;
    virtual bool clipExists(const std::string& name) const = 0;
};

// Asset names are looked up under the asset folder: no name may climb out of it or be absolute.
inline bool isSafeAssetName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.front() != '\\' &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace updraft
