#pragma once
// The content check behind `velkora content check`: reads a data folder as the game does and reports
// every problem it finds, one line each, "file:line:column: what is wrong". Errors refuse the data;
// warnings (an empty localisation cell, a name with no translation) only say so.
//
// The checks run in a list over what was read (ContentCheckContext); a module whose data needs more
// checking adds its own with AddCheck before a check runs.

#include "content/localizations_data.h"
#include "platform/data/json.h"
#include "records/record_plausibility.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkora {

class ContentLoader;
class GameDataBase;

struct ContentProblem {
  std::string file;
  SourcePos pos;
  std::string message;
  bool warning = false;

  // "file:line:column: message", with "warning: " before a warning's message.
  std::string Line() const;
};

// A localisation row as read, with the JSON it came from.
struct LocalisationRow {
  LocalizationsData data;
  const JsonValue* json = nullptr;
};

class ContentCheckContext final {
 public:
  ContentCheckContext(const GameDataBase& catalogue, const ContentLoader& loader, const std::string& localisationPath,
                      const std::vector<LocalisationRow>& rows, const JsonValue* localisationDocument,
                      std::vector<ContentProblem>& problems)
      : catalogue(catalogue),
        loader(loader),
        localisationPath(localisationPath),
        rows(rows),
        localisationDocument(localisationDocument),
        problems_(problems) {}

  // The templates and blocks that could be read, in file order (not yet sorted).
  const GameDataBase& catalogue;
  // Where each template and block came from, and what the unreadable ones claimed to be.
  const ContentLoader& loader;
  const std::string& localisationPath;
  const std::vector<LocalisationRow>& rows;
  const JsonValue* localisationDocument;  // null when the text is not JSON

  void Error(const std::string& file, SourcePos pos, std::string message);
  void Warning(const std::string& file, SourcePos pos, std::string message);
  bool HasErrors() const;

 private:
  std::vector<ContentProblem>& problems_;
};

class ContentChecker final {
 public:
  using Check = std::function<void(ContentCheckContext&)>;

  // Whether Run also builds the field's and the screens' layouts as the game does. The game builds them
  // itself as it starts, and says what is wrong with one, so its own start-up check skips them.
  enum class Layouts { Check, Skip };

  explicit ContentChecker(std::string dataDir, Layouts layouts = Layouts::Check);
  ~ContentChecker();
  ContentChecker(const ContentChecker&) = delete;
  ContentChecker& operator=(const ContentChecker&) = delete;

  // Joins the checks every later Run performs, after those already there.
  static void AddCheck(Check check);

  // Reads the folder and runs every check; the problems come sorted by file, line and column.
  void Run();

  const std::vector<ContentProblem>& Problems() const { return problems_; }
  bool HasErrors() const;
  // "content ok: enemies N, weapons N, relics N, traps N, stage blocks N, stages N, localisation rows N"
  std::string SummaryLine() const;
  // The idx numbers the weapon, relic and trap templates claim, read or not.
  KnownItems WrittenItems() const;

 private:
  static std::vector<Check>& Checks();
  void ReadLocalisation();

  struct Content;
  std::string dataDir_;
  Layouts layouts_;
  std::unique_ptr<Content> content_;
  std::vector<LocalisationRow> rows_;
  std::vector<ContentProblem> problems_;
};

}  // namespace velkora
