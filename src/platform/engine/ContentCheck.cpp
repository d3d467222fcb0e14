#include "platform/engine/ContentCheck.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace Torvik::Engine {

namespace {
constexpr std::string_view SceneFolder = "scenes";
constexpr std::string_view TemplateFolder = "Prefabs";

bool IsScene(std::string_view relativePath) {
    return relativePath.starts_with(SceneFolder) && relativePath.size() > SceneFolder.size() &&
           relativePath[SceneFolder.size()] == '/';
}

// Runs one check; a warning or error that a component logs while it is built (an unknown mesh, a
// missing sound) is a content fault too, named by the file it came from.
template <class F>
std::vector<ContentError> Collecting(std::string_view relativePath, F&& build) {
    auto earlier = ContentErrors::Take();
    std::vector<ContentError> logged;
    // Only what this build logs: a worker thread's warning at the same moment is not content.
    const auto checker = std::this_thread::get_id();
    int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Info || std::this_thread::get_id() != checker) return;
        ContentError e = ContentErrorHere(std::string(text));
        if (e.File.empty()) e.File = relativePath;
        logged.push_back(std::move(e));
    });
    {
        Scene scratch("Content check");
        build(scratch);
    }
    Log::RemoveListener(listener);
    auto found = ContentErrors::Take();
    // The faults reported as such were logged too; what is left was logged by a component.
    for (const auto& e : found)
        if (auto it = std::find_if(logged.begin(), logged.end(), [&](const auto& l) { return l.Message == e.Text(); });
            it != logged.end())
            logged.erase(it);
    found.insert(found.end(), std::make_move_iterator(logged.begin()), std::make_move_iterator(logged.end()));
    for (auto& e : earlier) ContentErrors::Report(std::move(e));
    return found;
}

std::string TemplatePath(std::string_view relativePath) {
    std::string path(relativePath);
    if (path.ends_with(".json")) path.resize(path.size() - 5);
    return path;
}
}  // namespace

std::vector<ContentError> ContentCheck::CheckText(std::string_view relativePath, std::string_view text) {
    return Collecting(relativePath, [&](Scene& scratch) {
        if (IsScene(relativePath)) {
            SceneBuilderTools::BuildSceneText(scratch, relativePath, text);
            return;
        }
        Json recipe = SceneBuilderTools::ParseContent(relativePath, text);
        if (recipe.is_null()) return;
        if (!recipe.is_object()) {
            ContentErrors::Report({std::string(relativePath), "", "", "a template is one object ({\"name\": ...})"});
            return;
        }
        Template(TemplatePath(relativePath), std::move(recipe)).BuildInto(scratch, nullptr, nullptr, nullptr, true);
    });
}

std::vector<ContentError> ContentCheck::CheckFile(std::string_view relativePath) {
    std::ifstream in(Paths::ContentDir() + "/" + std::string(relativePath), std::ios::binary);
    if (!in) return {{std::string(relativePath), "", "", "the file is missing"}};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CheckText(relativePath, text);
}

std::vector<ContentError> ContentCheck::CheckAll() {
    namespace fs = std::filesystem;
    const fs::path root = Paths::ContentDir();
    std::vector<std::string> files;
    for (std::string_view folder : {SceneFolder, TemplateFolder}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    std::vector<ContentError> all;
    if (files.empty()) all.push_back({"", "", "", "has no scenes or templates under " + root.string()});
    // A template that a scene includes is built twice, on its own and in the scene: report each fault once.
    std::set<std::string> seen;
    for (const auto& f : files)
        for (auto& e : CheckFile(f))
            if (seen.insert(e.Text()).second) all.push_back(std::move(e));
    return all;
}

}  // namespace Torvik::Engine
