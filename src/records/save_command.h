#pragma once
// `velkora save decode|encode|check`: the save inspector. It shows the stored records as JSON in the
// reference peer's shape, stores records written as JSON, and checks a data dir.

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

void RegisterSaveCommand(CLI::App& app, LaunchSettings& settings);

}  // namespace velkora
