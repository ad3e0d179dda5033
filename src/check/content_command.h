#pragma once
// `velkora content check [DIR]`: checks the content and localisation data of a data folder (the game's
// own when DIR is left out). Every problem is one line on stderr, "file:line:column: what is wrong"; with
// no error it prints one line on stdout, "content ok: ..." and exits 0, otherwise 1.

#include "records/record_plausibility.h"

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace velkora {

void RegisterContentCommand(CLI::App& app);

// The checks of `content check`, as the game runs them before it starts: warnings go to the debug log,
// errors to `err`, one file:line:column line each; false when there was an error.
bool CheckContentForPlay(const std::string& dataDir, std::ostream& err);

// The idx numbers the folder's weapon, relic and trap templates claim, for the save inspector.
KnownItems ReadKnownItems(const std::string& dataDir);

// The check itself, for the command and its tests; returns the exit code.
int RunContentCheck(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace velkora
