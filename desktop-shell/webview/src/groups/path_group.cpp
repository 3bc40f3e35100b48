// The "path" command group: lexical path operations and the application's
// own folders. Every command answers a string (is_absolute a boolean).
//   basename {path, ext?}   dirname {path}   extname {path}   is_absolute {path}
//   normalize {path}        join {paths}     resolve {paths}
//   resolve_directory {directory, path?}   (directory: app-config, app-data,
//                           app-local-data, app-cache or app-log; `path`
//                           relative to it)
#include <filesystem>
#include <system_error>

#include "builtin_group_list.h"
#include "path_ops.h"
#include "table_group.h"

namespace webview::detail {

namespace {

// The trailing true marks an argument the call must give; handlers dereference those without a
// check. "ext" and the "path" of kDirectory lack it, so their handlers test for nullptr first.
constexpr ArgSpec kPath[] = {{"path", ArgType::String, true}};
constexpr ArgSpec kPathAndExt[] = {{"path", ArgType::String, true}, {"ext", ArgType::String}};
constexpr ArgSpec kPaths[] = {{"paths", ArgType::StringList, true}};
constexpr ArgSpec kDirectory[] = {{"directory", ArgType::String, true}, {"path", ArgType::String}};

// With the current folder /home/u, ["a", "../b"] becomes /home/u/a/../b and answers /home/u/b. The
// folder is read up front, so a failure to read it rejects the call even when one of the paths is
// absolute.
void resolve(App&, Invocation& call, const CommandArgs& args) {
    std::error_code error;
    // The error_code overload reports a failure here instead of throwing out of the handler.
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error) return std::move(call.responder).reject("the current folder is unknown: " + error.message());
    std::move(call.responder).resolve(resolve_paths(*args.strings("paths"), cwd.string()));
}

void resolve_directory(App& app, Invocation& call, const CommandArgs& args) {
    const std::string& name = *args.string("directory");
    std::optional<std::string> folder = app_directory(name, app.settings().identifier);
    if (!folder) {
        return std::move(call.responder)
            .reject("unknown directory `" + name + "`: one of " + std::string(kAppDirectoryNames));
    }
    const std::string* path = args.string("path");
    // A missing and an empty path both answer the folder itself, which app_directory has already
    // normalised.
    if (!path || path->empty()) return std::move(call.responder).resolve(*folder);
    // Without this test an absolute path such as /x would be glued on below and quietly answer
    // <folder>/x.
    if (path_is_absolute(*path)) return std::move(call.responder).reject("the path must be relative to the directory");
    std::move(call.responder).resolve(normalize_path(*folder + "/" + *path));
}

// Rows are found by name, so their order carries no meaning. The lambdas capture nothing, which is
// what lets them convert to the plain function pointer of GroupCommand.
constexpr GroupCommand kCommands[] = {
    {"basename", kPathAndExt,
     [](App&, Invocation& call, const CommandArgs& args) {
         // Without "ext" the suffix is empty and path_basename cuts nothing; with ".txt", /a/b.txt
         // answers "b".
         const std::string* ext = args.string("ext");
         std::move(call.responder).resolve(path_basename(*args.string("path"), ext ? *ext : std::string_view{}));
     }},
    {"dirname", kPath,
     [](App&, Invocation& call, const CommandArgs& args) {
         std::move(call.responder).resolve(path_dirname(*args.string("path")));
     }},
    {"extname", kPath,
     [](App&, Invocation& call, const CommandArgs& args) {
         std::move(call.responder).resolve(path_extname(*args.string("path")));
     }},
    {"is_absolute", kPath,
     [](App&, Invocation& call, const CommandArgs& args) {
         std::move(call.responder).resolve(path_is_absolute(*args.string("path")));
     }},
    {"join", kPaths,
     [](App&, Invocation& call, const CommandArgs& args) {
         // Unlike resolve, a later absolute part does not start afresh: ["a", "/b"] joins to a/b,
         // where resolve answers /b.
         std::move(call.responder).resolve(join_paths(*args.strings("paths")));
     }},
    {"normalize", kPath,
     [](App&, Invocation& call, const CommandArgs& args) {
         std::move(call.responder).resolve(normalize_path(*args.string("path")));
     }},
    {"resolve", kPaths, resolve},
    {"resolve_directory", kDirectory, resolve_directory},
};

}  // namespace

std::unique_ptr<CommandGroup> make_path_group() { return make_table_group("path", kCommands); }

}  // namespace webview::detail
