/*
 * Turns an asset folder into checked templates and built screens. loadTemplates parses the
 * template files on several threads, then expands them one by one; a template that uses another
 * calls back into expandTemplate through the reader, so the used one is finished first. Screens go
 * from index to path to text to descriptions, and an ObjectBuilder then makes the objects inside a
 * world batch. Success is judged by comparing the length of the shared error list before and
 * after, so a step that fails has to add an error. Templates must be loaded before any screen that
 * uses them.
 */
#include "platform/data/AssetLoader.h"

#include "platform/core/ParallelFor.h"
#include "platform/data/DescriptionReader.h"
#include "platform/data/JsonTemplate.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/ObjectDesc.h"
#include "platform/world/World.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace updraft {

namespace fs = std::filesystem;

namespace {
constexpr unsigned kMaxReadingThreads = 4;

// The regular files of a folder, sorted; none when it cannot be read.
std::vector<fs::path> filesIn(const fs::path& dir) {
    // The error_code overloads end the walk on a failure instead of throwing, and the files found
    // up to then are kept.
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A separate code, so an entry whose type cannot be told is left out without ending the
        // walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified. Sorting fixes the order of error messages and decides which
    // of two screens with the same index comes first.
    std::sort(files.begin(), files.end());
    return files;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // An empty file still counts as read: inserting nothing sets the fail bit of `text`, not of
    // `in`.
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// "<index>-<name>.json".
std::optional<int> screenIndexOf(const std::string& fileName) {
    // The size test asks for at least one character between the dash and ".json": "1-.json" has 7
    // characters with the dash at 1, and 7 <= 1 + 6 refuses it, while "1-a.json" passes.
    size_t dash = fileName.find('-');
    if (dash == 0 || dash == std::string::npos || fileName.size() <= dash + 6 ||
        !fileName.ends_with(".json")) {
        return std::nullopt;
    }
    int index = 0;
    auto [end, ec] = std::from_chars(fileName.data(), fileName.data() + dash, index);
    // The number must fill everything before the dash, so "1a-menu.json" is refused, as is a
    // number too large for an int. Leading zeros are accepted: "01-a.json" and "1-b.json" both
    // have index 1.
    if (ec != std::errc{} || end != fileName.data() + dash) {
        return std::nullopt;
    }
    return index;
}

// A template's problems are found again through every template that uses it; each is reported once.
void dropRepeats(std::vector<LoadError>& errors, size_t from) {
    // Compacts the list in place: `keep` is where the next first-seen error goes, and later ones
    // move down over repeats. Errors before `from` belong to the caller and are neither compared
    // nor removed.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    auto keep = errors.begin() + static_cast<std::ptrdiff_t>(from);
    for (auto it = keep; it != errors.end(); ++it) {
        if (seen.insert({it->file, it->location, it->message}).second) {
            if (keep != it) {
                *keep = std::move(*it);
            }
            ++keep;
        }
    }
    errors.erase(keep, errors.end());
}
} // namespace

// A file goes from Unread through Reading to Done or Failed, or straight to Failed when it was not
// parsed. Meeting a file in Reading again means that a template uses itself, directly or through
// others.
struct AssetLoader::TemplateFile {
    enum class State { Unread, Reading, Done, Failed };

    std::string file;
    nlohmann::json json;
    bool parsed = false;
    State state = State::Unread;
};

AssetLoader::AssetLoader(std::string assetDir, const Registry& registry)
    : assetDir_(std::move(assetDir)), registry_(registry) {}

// Defined here, where JsonTemplate and TemplateFile are complete types, as destroying the
// unique_ptrs in the maps requires.
AssetLoader::~AssetLoader() = default;

bool AssetLoader::loadTemplates(std::vector<LoadError>& errors) {
    size_t before = errors.size();
    // Destroys the earlier templates, so pointers from findTemplate or expandTemplate do not
    // survive this call. The sprite answers go too, so that files added since are noticed.
    templates_.clear();
    templateFiles_.clear();
    sprites_.clear();
    readTemplateFiles(errors);
    for (auto& [name, tf] : templateFiles_) {
        std::string why;
        // `why` is meant for a template that uses this one. Here it can be dropped, because the
        // underlying problems are already in `errors`.
        expandTemplate(name, why, errors);
    }
    // Checking waits until all files are expanded, when findTemplate can find every template that
    // was made.
    for (const auto& [name, t] : templates_) {
        if (!t->check(errors)) {
            t->markErrors();
        }
    }
    dropRepeats(errors, before);
    // dropRepeats keeps the first of equal errors, so any new problem still leaves the list longer
    // than before.
    return errors.size() == before;
}

// Reading and parsing the files is most of the work of loading templates, and each file's is its own,
// so they are spread over threads; their problems are reported in the order of the files all the same.
void AssetLoader::readTemplateFiles(std::vector<LoadError>& errors) {
    // The work of one file. A thread touches just its own Read and the TemplateFile behind it,
    // which is why no lock is needed.
    struct Read {
        fs::path path;
        TemplateFile* into;
        bool ok;
        std::vector<LoadError> errors;
    };
    std::vector<Read> reads;
    for (const fs::path& path : filesIn(fs::path(assetDir_) / "templates")) {
        if (path.extension() == ".json") {
            // The map is filled completely before the threads start. The TemplateFile lives behind
            // a unique_ptr, so the raw pointer kept in Read stays valid as more entries are added.
            auto& slot = templateFiles_[path.stem().string()];
            slot = std::make_unique<TemplateFile>();
            slot->file = displayName("templates/" + path.filename().string());
            reads.push_back({path, slot.get(), false, {}});
        }
    }
    parallelFor(reads.size(), kMaxReadingThreads, [&reads](size_t i) {
        Read& r = reads[i];
        std::string text;
        r.ok = readFile(r.path, text);
        if (r.ok) {
            r.into->parsed = parseJsonText(text, r.into->file, r.into->json, r.errors);
        }
    });
    // Errors are merged after the parallel part, in the sorted order of the paths, whichever
    // thread finished first.
    for (Read& r : reads) {
        if (!r.ok) {
            errors.push_back({r.into->file, "", "cannot be read"});
        }
        errors.insert(errors.end(), std::make_move_iterator(r.errors.begin()),
                      std::make_move_iterator(r.errors.end()));
    }
}

// The expanded description of a template, reading its file (and the files of the templates it uses)
// the first time.
const ObjectDesc* AssetLoader::expandTemplate(const std::string& name, std::string& why,
                                              std::vector<LoadError>& errors) {
    if (auto done = templates_.find(name); done != templates_.end()) {
        if (done->second->hasErrors()) {
            why = "template '" + name + "' has errors";
            return nullptr;
        }
        // The pointer leads into the stored template and holds until loadTemplates runs again.
        return &done->second->description();
    }
    auto it = templateFiles_.find(name);
    if (it == templateFiles_.end()) {
        why = "unknown template '" + name + "'";
        return nullptr;
    }
    TemplateFile& tf = *it->second;
    switch (tf.state) {
    case TemplateFile::State::Reading:
        why = "template cycle " + cycleThrough(name);
        return nullptr;
    case TemplateFile::State::Done:
    // A failed template has no entry in templates_, so later uses of it end here with a short
    // reason; the cause was reported when it failed.
    case TemplateFile::State::Failed:
        why = "template '" + name + "' has errors";
        return nullptr;
    case TemplateFile::State::Unread:
        break;
    }
    if (!tf.parsed) {
        tf.state = TemplateFile::State::Failed;
        why = "template '" + name + "' has errors";
        return nullptr;
    }
    const ObjectDesc* desc = readTemplateFile(name, tf, why, errors);
    // A template with errors is kept for findTemplate, but its description is withheld from
    // templates that want to build on it.
    if (desc != nullptr && templates_[name]->hasErrors()) {
        why = "template '" + name + "' has errors";
        return nullptr;
    }
    return desc;
}

const ObjectDesc* AssetLoader::readTemplateFile(const std::string& name, TemplateFile& tf, std::string& why,
                                                std::vector<LoadError>& errors) {
    // Counts problems from nested expansions as well, so a template is marked as faulty when one
    // it uses fails while being read.
    size_t before = errors.size();
    tf.state = TemplateFile::State::Reading;
    // The name must be on the stack while the reader runs, since cycleThrough looks for it there
    // when a nested use comes back to this template.
    expanding_.push_back(name);
    DescriptionReader reader(registry_, tf.file, errors,
                             [this, &errors](const std::string& used, std::string& usedWhy) {
                                 return expandTemplate(used, usedWhy, errors);
                             });
    std::optional<ObjectDesc> root = reader.readTemplate(tf.json);
    expanding_.pop_back();
    // The file is not read a second time once its state has moved on, so the parsed tree can be
    // given up.
    tf.json = nullptr;
    if (!root) {
        tf.state = TemplateFile::State::Failed;
        why = "template '" + name + "' has errors";
        return nullptr;
    }
    tf.state = TemplateFile::State::Done;
    auto made = std::make_unique<JsonTemplate>(name, tf.file, std::move(*root), *this);
    if (errors.size() != before) {
        made->markErrors();
    }
    // Taken before the unique_ptr is moved into the map; the move hands over ownership and leaves
    // the template at its address.
    const ObjectDesc* desc = &made->description();
    templates_[name] = std::move(made);
    return desc;
}

// "A -> B -> A" for a use of `name` while `name` itself is being expanded.
std::string AssetLoader::cycleThrough(const std::string& name) const {
    // Templates that merely lead into the cycle are skipped: with C, A, B being expanded and A
    // used again, the text starts at A and leaves C out.
    auto from = std::find(expanding_.begin(), expanding_.end(), name);
    std::string path;
    for (auto it = from; it != expanding_.end(); ++it) {
        path += *it + " -> ";
    }
    return path + name;
}

TemplateRef AssetLoader::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it != templates_.end() ? it->second.get() : nullptr;
}

// Reads the folder anew on each call, so screens added while running are seen. Files without a
// valid index are left out silently.
std::map<int, std::vector<std::string>> AssetLoader::listScreens() const {
    std::map<int, std::vector<std::string>> screens;
    for (const fs::path& path : filesIn(fs::path(assetDir_) / "screens")) {
        if (auto index = screenIndexOf(path.filename().string())) {
            screens[*index].push_back(path.string());
        }
    }
    return screens;
}

std::string AssetLoader::screenFile(int index) const {
    auto screens = listScreens();
    auto it = screens.find(index);
    // An index is in the map only if a file was added under it, so front() has something to
    // return; with duplicates it is the first path in sorted order.
    return it != screens.end() ? it->second.front() : std::string{};
}

std::vector<int> AssetLoader::screenIndices() const {
    std::vector<int> indices;
    for (const auto& [index, files] : listScreens()) {
        indices.push_back(index);
    }
    return indices;
}

bool AssetLoader::loadScreen(World& world, int index, std::vector<LoadError>& errors) {
    std::string path = screenFile(index);
    if (path.empty()) {
        errors.push_back({displayName("screens"), "", "no screen with index " + std::to_string(index)});
        return false;
    }
    std::string file = displayName("screens/" + fs::path(path).filename().string());
    std::string text;
    if (!readFile(path, text)) {
        errors.push_back({file, "", "cannot be read"});
        return false;
    }
    return loadScreenJson(world, text, file, errors);
}

bool AssetLoader::loadScreenJson(World& world, const std::string& jsonText, const std::string& fileName,
                                 std::vector<LoadError>& errors) {
    size_t before = errors.size();
    nlohmann::json json;
    // Returning here is possible without cleanup because the batch has not been opened yet.
    if (!parseJsonText(jsonText, fileName, json, errors)) {
        return false;
    }
    world.beginBatch();
    ObjectBuilder builder(world, *this, ObjectBuilder::Mode::Screen, &errors);
    // Outlives the build: the references recorded while building point into it.
    std::vector<ObjectDesc> objects;
    // Exceptions from reading or building become an ordinary error, so the objects made so far are
    // destroyed and endBatch is still reached.
    try {
        DescriptionReader reader(registry_, fileName, errors,
                                 [this, &errors](const std::string& name, std::string& why) {
                                     return expandTemplate(name, why, errors);
                                 });
        objects = reader.readScreen(json);
        // Objects are built even if the reader has reported problems, so that one run also
        // collects what only building can find.
        for (const ObjectDesc& desc : objects) {
            builder.build(desc, nullptr);
        }
        // Comes after the last build, because a reference may name an object that stands later in
        // the file.
        builder.resolveReferences();
    } catch (const std::exception& e) {
        errors.push_back({fileName, "", std::string("cannot be built: ") + e.what()});
    }
    bool ok = errors.size() == before;
    if (!ok) {
        // Must happen before endBatch: the batch is what holds the hooks back while a partly built
        // screen is removed.
        for (WorldObject* o : builder.roots()) {
            world.destroy(o);
        }
    }
    world.endBatch();
    return ok;
}

std::vector<LoadError> AssetLoader::checkAll(const ScreenInspector& inspect) {
    std::vector<LoadError> errors;
    // A second loader with the same folder, registry and clip check reads its own templates,
    // leaving the ones objects here may depend on alone.
    AssetLoader loader(assetDir_, registry_);
    loader.clipExists_ = clipExists_;
    loader.loadTemplates(errors);
    for (const auto& [index, files] : listScreens()) {
        // Starts at 1 because loadScreen uses the first file of an index; the others are named as
        // duplicates and not loaded.
        for (size_t n = 1; n < files.size(); ++n) {
            errors.push_back({displayName("screens/" + fs::path(files[n]).filename().string()), "",
                              "screen index " + std::to_string(index) + " is also used by " +
                                  fs::path(files.front()).filename().string()});
        }
        World scratch;
        // This outer batch spans loading, inspection and destruction, so the end of loadScreen's
        // own batch does not start the hooks.
        scratch.beginBatch();
        if (loader.loadScreen(scratch, index, errors) && inspect) {
            inspect(scratch, displayName("screens/" + fs::path(files.front()).filename().string()), errors);
        }
        for (WorldObject* o : scratch.roots()) {
            scratch.destroy(o);
        }
        scratch.endBatch();
    }
    dropRepeats(errors, 0);
    return errors;
}

bool AssetLoader::spriteExists(const std::string& name) const {
    // Checked before the name becomes part of a path, so one that climbs out of the sprite folder
    // never reaches the file system.
    if (!isSafeAssetName(name)) {
        return false;
    }
    auto known = sprites_.find(name);
    if (known != sprites_.end()) {
        return known->second;
    }
    std::error_code ec;
    bool exists = fs::is_regular_file(fs::path(assetDir_) / "sprites" / (name + ".svg"), ec);
    // Both answers are remembered. A sprite added after a false answer is not noticed until
    // loadTemplates clears the map.
    sprites_[name] = exists;
    return exists;
}

bool AssetLoader::clipExists(const std::string& name) const {
    return !clipExists_ || clipExists_(name);
}

std::string AssetLoader::displayName(const std::string& relativePath) const {
    fs::path dir = fs::path(assetDir_).lexically_normal();
    // A path with a trailing slash has no file name: "game/assets/" is cut to "game/assets", which
    // gives "assets". An empty folder path leaves the relative path alone.
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    std::string folder = dir.filename().string();
    return folder.empty() ? relativePath : folder + "/" + relativePath;
}

} // namespace updraft
