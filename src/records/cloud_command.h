#pragma once
// `velkora cloud list|restore VERSION`: the versions the local game service keeps of the cloud save
// slot, and making an older one the newest again.

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

void RegisterCloudCommand(CLI::App& app, LaunchSettings& settings);

}  // namespace velkora
