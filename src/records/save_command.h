#pragma once
// `velkora save decode|encode|check`: the save inspector. It shows the stored records as JSON in the
// reference peer's shape, stores records written as JSON, and checks a data dir.

#include "records/record_plausibility.h"

#include <functional>
#include <optional>

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

// The idx numbers of the game's content, read when `save encode` checks a record against them; none
// (an empty function, or nullopt) leaves idx numbers unchecked.
using KnownItemsSource = std::function<std::optional<KnownItems>()>;

void RegisterSaveCommand(CLI::App& app, LaunchSettings& settings, KnownItemsSource knownItems = {});

}  // namespace velkora
