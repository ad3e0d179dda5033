/*
 * Turns the text of a scenario script into a Script, line by line, and throws at the first fault.
 * Parse cuts off a line and gives it to a LineReader, which splits it into tokens or returns an
 * uncut rest of it. Arguments then checks the count and form of what follows the command's word,
 * and ReadCommand, with ReadCheck and ReadClick, fills a ScriptCommand from that. The tables
 * kCommandForms and kCheckForms tie the words to their enum values and feed the usage messages.
 * LineReader and Arguments keep references and views, so neither may outlive the line being read.
 */
#include "platform/script/script_parser.h"

#include "platform/clock.h"
#include "platform/data/json.h"
#include "platform/input/input.h"
#include "platform/script/click_arg.h"
#include "platform/script/script_value.h"
#include "platform/text/terminal_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// A word with its quotes and escapes already resolved. `quoted` keeps what the text alone has
// lost: a quoted "5" is refused as a number, and a quoted word never matches a command or a check.
struct Token {
  std::string text;
  bool quoted = false;
  size_t end = 0;  // offset in the line just past the token
};

// Splits one line and reports faults in it. It copies neither the file name nor the text, so both
// must outlive it; the line number counts from 1.
class LineReader {
 public:
  LineReader(const std::string& file, int line, std::string_view text) : file_(file), line_(line), text_(text) {}

  [[noreturn]] void Fail(const std::string& message) const { throw ScriptSyntaxError(file_, line_, message); }

  // The words of the line up to a comment, or only the first `limit` of them.
  std::vector<Token> Tokenize(size_t limit = std::numeric_limits<size_t>::max()) const {
    std::vector<Token> tokens;
    size_t i = 0;
    while (tokens.size() < limit) {
      while (i < text_.size() && IsBlank(text_[i])) ++i;
      // A '#' starts a comment only where a word would begin, so a#b is one word of three
      // characters.
      if (i == text_.size() || text_[i] == '#') return tokens;
      Token token;
      if (text_[i] == '"') {
        token.quoted = true;
        i = ReadQuoted(i, token.text);
        // Without this check "ab"cd would silently become two words. A '#' may follow the quote
        // directly, since the next round takes it as a comment.
        if (i < text_.size() && !IsBlank(text_[i]) && text_[i] != '#') Fail("a word runs on after a closing quote");
      } else {
        while (i < text_.size() && !IsBlank(text_[i])) token.text += text_[i++];
      }
      token.end = i;
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

  // The line after `offset` without its comment: a '#' outside JSON strings starts one.
  std::string_view RestWithoutComment(size_t offset) const {
    // Unlike Tokenize, this ends at a '#' even in the middle of a word: 5#x leaves 5 here, where
    // Tokenize would keep 5#x whole.
    std::string_view rest = text_.substr(offset);
    bool inString = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (inString) {
        // Skips the escaped character, so that \" does not end the string and a later '#' inside
        // it is kept.
        if (rest[i] == '\\') {
          ++i;
        } else if (rest[i] == '"') {
          inString = false;
        }
      } else if (rest[i] == '"') {
        inString = true;
      } else if (rest[i] == '#') {
        rest = rest.substr(0, i);
        break;
      }
    }
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return rest;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

  // Reads the quoted text opening at `quote` into `out`; returns the offset after the closing quote.
  size_t ReadQuoted(size_t quote, std::string& out) const {
    std::string why;
    std::optional<size_t> end = ReadQuotedText(text_, quote, out, why);
    if (!end) Fail(why);
    return *end;
  }

  const std::string& file_;
  int line_;
  std::string_view text_;
};

// Reads the arguments of one command, each fault naming what the command takes.
class Arguments {
 public:
  Arguments(const LineReader& reader, std::vector<Token> tokens, std::string usage)
      : reader_(reader), tokens_(std::move(tokens)), usage_(std::move(usage)) {}

  // Token 0 is the command's word and is not counted. The token list must not be empty, or the
  // subtraction would wrap round to a huge count.
  size_t Count() const { return tokens_.size() - 1; }
  // The offset in the line just past the command's word.
  size_t CommandEnd() const { return tokens_[0].end; }
  // There is no range check here: callers settle the count first, through RequireCount or Count.
  const Token& At(size_t index) const { return tokens_[index + 1]; }

  void RequireCount(size_t count) const {
    if (Count() != count) Usage();
  }
  void RequireCount(size_t least, size_t most) const {
    if (Count() < least || Count() > most) Usage();
  }
  [[noreturn]] void Usage() const { reader_.Fail("usage: " + usage_); }

  // Takes the name bare or quoted; only an empty one, written as a pair of quotes, is refused.
  std::string Name(size_t index, std::string_view what) const {
    const Token& token = At(index);
    if (token.text.empty()) reader_.Fail(std::string(what) + " is empty");
    return token.text;
  }
  // Insists on the quotes even for a single word, so a text is never mistaken for a name.
  std::string Quoted(size_t index, std::string_view what) const {
    const Token& token = At(index);
    if (!token.quoted) reader_.Fail(std::string(what) + " goes in double quotes: " + usage_);
    return token.text;
  }
  double Seconds(size_t index) const {
    std::optional<double> value = ParseNumber(At(index));
    if (!value || *value < 0.0) reader_.Fail("\"" + At(index).text + "\" is not a number of seconds (0 or more)");
    return *value;
  }
  float Coordinate(size_t index) const {
    std::optional<double> value = ParseNumber(At(index));
    if (!value) reader_.Fail("\"" + At(index).text + "\" is not a coordinate on the 1280x720 canvas");
    return static_cast<float>(*value);
  }
  // Reads a whole number that must fill the entire token: 12 passes, while 12x and 3.5 stop early
  // and fail, and a value too large for Integer gives an error code. For an unsigned Integer
  // from_chars refuses the minus sign itself; the test below zero serves the signed types.
  template <class Integer>
  Integer Whole(size_t index, std::string_view what) const {
    const std::string& text = At(index).text;
    Integer value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (At(index).quoted || error != std::errc() || end != text.data() + text.size() || value < 0) {
      reader_.Fail("\"" + text + "\" is not " + std::string(what));
    }
    return value;
  }

 private:
  static std::optional<double> ParseNumber(const Token& token) {
    double value = 0.0;
    const std::string& text = token.text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts inf and nan, which the isfinite test keeps out of times and
    // coordinates. It ignores the locale, so the decimal sign is a point on every machine.
    if (token.quoted || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      return std::nullopt;
    }
    return value;
  }

  const LineReader& reader_;
  std::vector<Token> tokens_;
  std::string usage_;
};

// One row for each word that can follow `expect` or `wait-until`. `quoted` decides whether the
// argument lands in the command's text or in its name.
struct CheckForm {
  std::string_view word;
  ScriptCheck check;
  std::string_view argument;  // what follows the word in a usage line
  bool quoted;
};

// CheckWords lists the words in this order in its message, and ScriptCheckName reads the table the
// other way, from enum value to word.
constexpr CheckForm kCheckForms[] = {
    {"visible", ScriptCheck::Visible, "NAME", false}, {"hidden", ScriptCheck::Hidden, "NAME", false},
    {"gone", ScriptCheck::Gone, "NAME", false},
    {"text", ScriptCheck::Text, "\"TEXT\"", true},    {"no-text", ScriptCheck::NoText, "\"TEXT\"", true},
    {"popup", ScriptCheck::Popup, "\"TEXT\"", true},  {"state", ScriptCheck::State, "STATE", false},
    {"sound", ScriptCheck::Sound, "CUE", false},      {"record", ScriptCheck::Record, "PATH VALUE", false},
    {"stored", ScriptCheck::Stored, "PATH VALUE", false}, {"music", ScriptCheck::Music, "CLIP", false},
};

// These two checks take a path and a JSON value instead of a single argument, and `wait-until`
// does not accept them.
bool TakesPathAndValue(ScriptCheck check) { return check == ScriptCheck::Record || check == ScriptCheck::Stored; }

// The pointer leads into the constant table, so it stays valid; null means an unknown word.
const CheckForm* FindCheck(std::string_view word) {
  for (const CheckForm& form : kCheckForms) {
    if (form.word == word) return &form;
  }
  return nullptr;
}

std::string CheckWords(bool withRecord) {
  std::string words;
  for (const CheckForm& form : kCheckForms) {
    if (TakesPathAndValue(form.check) && !withRecord) continue;
    if (!words.empty()) words += ", ";
    words += form.word;
  }
  return words;
}

// `expect CHECK ...` and `wait-until CHECK ... [SECONDS]`.
void ReadCheck(const LineReader& reader, const std::vector<Token>& tokens, ScriptCommand& command) {
  const bool waiting = command.op == ScriptOp::WaitUntil;
  const std::string_view verb = waiting ? "wait-until" : "expect";
  // The size test comes first because a bare `expect` has no second token. Such a line leaves the
  // form null and gets the message that lists the checks.
  const CheckForm* form = tokens.size() > 1 && !tokens[1].quoted ? FindCheck(tokens[1].text) : nullptr;
  if (!form || (waiting && TakesPathAndValue(form->check))) {
    reader.Fail(std::string(verb) + " takes one of " + CheckWords(!waiting) +
                (tokens.size() > 1 ? ", not \"" + tokens[1].text + "\"" : ""));
  }
  command.check = form->check;
  std::string usage = std::string(verb) + " " + std::string(form->word) + " " + std::string(form->argument);
  if (waiting) usage += " [SECONDS]";
  // The check's word stands where a command's word would, so argument 0 is what follows it.
  Arguments args(reader, std::vector<Token>(tokens.begin() + 1, tokens.end()), usage);
  if (TakesPathAndValue(form->check)) {
    if (args.Count() < 1) args.Usage();
    command.name = args.Name(0, "PATH");
    // Takes the value from the raw line just past the path, because splitting it into words would
    // lose its quotes and blanks.
    command.text = std::string(reader.RestWithoutComment(args.At(0).end));
    if (command.text.empty()) args.Usage();
    try {
      // Called only for its exception: the parsed value is dropped and the command keeps the text.
      // A malformed value is thus reported with its line number while the script is read.
      JsonValue::Parse(command.text, "VALUE");
    } catch (const DataError& e) {
      reader.Fail("VALUE is not a number, true, false or JSON: " + e.Message());
    }
    return;
  }
  // The optional second argument is the time-out: `wait-until visible Shop 2.5` gives 2.5 seconds,
  // and without the number kDefaultTimeout applies. `expect` takes exactly one argument.
  args.RequireCount(1, waiting ? 2 : 1);
  if (form->quoted) {
    command.text = args.Quoted(0, "TEXT");
  } else {
    command.name = args.Name(0, form->argument);
  }
  if (waiting) command.seconds = args.Count() == 2 ? args.Seconds(1) : ScriptParser::kDefaultTimeout;
}

struct CommandForm {
  std::string_view word;
  ScriptOp op;
  std::string_view usage;
};

// The two check commands have an empty usage because ReadCheck builds theirs from the check's own
// row.
constexpr CommandForm kCommandForms[] = {
    {"wait", ScriptOp::Wait, "wait SECONDS"},
    {"frames", ScriptOp::Frames, "frames COUNT"},
    {"wait-until", ScriptOp::WaitUntil, ""},
    {"click", ScriptOp::Click, "click NAME or click NAME(ARG)"},
    {"click-text", ScriptOp::ClickText, "click-text \"TEXT\""},
    {"type", ScriptOp::Type, "type NAME \"TEXT\""},
    {"touch", ScriptOp::Touch, "touch X Y"},
    {"drag", ScriptOp::Drag, "drag X1 Y1 X2 Y2"},
    {"key", ScriptOp::Key, "key NAME"},
    {"expect", ScriptOp::Expect, ""},
    {"screenshot", ScriptOp::Screenshot, "screenshot FILE"},
    {"dump", ScriptOp::Dump, "dump FILE"},
    {"pause", ScriptOp::Pause, "pause"},
    {"resume", ScriptOp::Resume, "resume"},
    {"quit", ScriptOp::Quit, "quit"},
};

// `click NAME`, `click "NAME"` or `click NAME(ARG)`: the argument may hold blanks inside its quotes, so
// unless the name is quoted the line after the command's word is read whole.
void ReadClick(const LineReader& reader, const Arguments& args, ScriptCommand& command) {
  // Parse splits the whole line only when the name is quoted. For an unquoted name the command's
  // word is the sole token, so the count is 0 and the rest is read below.
  if (args.Count() > 0) {
    args.RequireCount(1);
    command.name = args.Name(0, "NAME");
    return;
  }
  const std::string_view rest = reader.RestWithoutComment(args.CommandEnd());
  const size_t bracket = rest.find('(');
  const std::string_view name = rest.substr(0, bracket);
  // Refuses an empty name, as in a bare `click`, and a blank or quote before the bracket, as in
  // `click Buy (3)`.
  if (name.empty() || name.find_first_of(" \t\"") != std::string_view::npos) args.Usage();
  command.name = std::string(name);
  if (bracket == std::string_view::npos) return;
  if (rest.back() != ')') reader.Fail("the argument of " + command.name + "(ARG) ends with a closing bracket");
  std::string why;
  // For Buy(3) the bracket is at 3 and the size is 6, so one character is taken from offset 4:
  // "3". The check for the closing bracket guarantees at least two characters from the opening one
  // on, so the length cannot wrap below zero.
  std::optional<OperationArg> arg = ParseClickArg(rest.substr(bracket + 1, rest.size() - bracket - 2), &why);
  if (!arg) reader.Fail(why);
  command.arg = std::move(*arg);
}

ScriptCommand ReadCommand(const LineReader& reader, std::vector<Token> tokens, const CommandForm& form, int line) {
  ScriptCommand command;
  command.op = form.op;
  command.line = line;
  // Checks go to ReadCheck before the tokens are moved into Arguments, since it needs the list
  // whole to shift the argument positions by one.
  if (form.op == ScriptOp::Expect || form.op == ScriptOp::WaitUntil) {
    ReadCheck(reader, tokens, command);
    return command;
  }
  Arguments args(reader, std::move(tokens), std::string(form.usage));
  switch (form.op) {
    case ScriptOp::Wait:
      args.RequireCount(1);
      command.seconds = args.Seconds(0);
      break;
    case ScriptOp::Frames:
      args.RequireCount(1);
      command.frames = args.Whole<int64_t>(0, "a number of frames (0 or more)");
      break;
    case ScriptOp::Click:
      ReadClick(reader, args, command);
      break;
    case ScriptOp::ClickText:
      args.RequireCount(1);
      command.text = args.Quoted(0, "TEXT");
      break;
    case ScriptOp::Type:
      args.RequireCount(2);
      command.name = args.Name(0, "NAME");
      command.text = args.Quoted(1, "TEXT");
      break;
    case ScriptOp::Touch:
      args.RequireCount(2);
      // A braced list is evaluated from left to right, so when both coordinates are bad the first
      // one is reported.
      command.from = {args.Coordinate(0), args.Coordinate(1)};
      break;
    case ScriptOp::Drag:
      args.RequireCount(4);
      command.from = {args.Coordinate(0), args.Coordinate(1)};
      command.to = {args.Coordinate(2), args.Coordinate(3)};
      break;
    case ScriptOp::Key:
      args.RequireCount(1);
      // Stores the spelling that KeyName returns, not the one in the script; an empty result marks
      // an unknown key.
      command.name = Input::KeyName(args.At(0).text);
      if (command.name.empty()) {
        reader.Fail("unknown key \"" + args.At(0).text + "\": a key is named as on the keyboard (escape, space, 1, q)");
      }
      break;
    case ScriptOp::Screenshot:
    case ScriptOp::Dump:
      args.RequireCount(1);
      command.name = args.Name(0, "FILE");
      break;
    case ScriptOp::Pause:
    case ScriptOp::Resume:
    case ScriptOp::Quit:
      args.RequireCount(0);
      break;
    case ScriptOp::WaitUntil:
    case ScriptOp::Expect:
      break;
  }
  return command;
}

}  // namespace

std::string_view ScriptCheckName(ScriptCheck check) {
  for (const CheckForm& form : kCheckForms) {
    if (form.check == check) return form.word;
  }
  return "?";
}

ScriptSyntaxError::ScriptSyntaxError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(TerminalText(file + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " " + message)),
      line_(line) {}

Script ScriptParser::Parse(std::string_view text, const std::string& file) {
  Script script;
  script.file = file;
  // Some editors start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first word and make that command unknown.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int quitLine = 0;
  int line = 0;
  // The test on `line` lets an empty text through one round, which yields a script without
  // commands. A newline at the very end does not count as the start of another line.
  while (!text.empty() || line == 0) {
    ++line;
    const size_t newline = text.find('\n');
    std::string_view lineText = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Drops the carriage return of a CRLF ending; IsBlank does not cover it, so it would stick to
    // the last word.
    if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);

    const LineReader reader(file, line, lineText);
    // A click's NAME(ARG) and a record's VALUE are not words: only the words before them are split.
    std::vector<Token> tokens = reader.Tokenize(1);
    // A quoted name, as in `click "Start Game"`, is an ordinary word and takes the normal split.
    // Any other click keeps just its first token, for ReadClick to read the rest.
    const bool clickOperation = !tokens.empty() && !tokens[0].quoted && tokens[0].text == "click" &&
                                !reader.RestWithoutComment(tokens[0].end).starts_with('"');
    if (!clickOperation) {
      tokens = reader.Tokenize(3);
      const bool recordCheck = tokens.size() == 3 && !tokens[0].quoted && tokens[0].text == "expect" &&
                               !tokens[1].quoted && tokens[1].text == "record";
      if (!recordCheck) tokens = reader.Tokenize();
    }
    if (tokens.empty()) continue;
    // Stands after the test for empty lines, so blank lines and comments may still follow a quit.
    if (quitLine > 0) reader.Fail("nothing runs after the quit on line " + std::to_string(quitLine));
    // A quoted command word keeps its quotes here, so it matches neither the settings below nor a
    // row of the table.
    const std::string word = tokens[0].quoted ? "\"" + tokens[0].text + "\"" : tokens[0].text;

    // These two are settings of the script and are not added to its commands. They may come in
    // either order, each at most once, as long as no command precedes them.
    if (word == "seed" || word == "now") {
      if (!script.commands.empty()) {
        reader.Fail(word + " comes before every other command: it fixes how the game starts");
      }
      Arguments args(reader, std::move(tokens), word == "seed" ? "seed NUMBER" : "now YYYY-MM-DDThh:mm:ss");
      args.RequireCount(1);
      if (word == "seed") {
        if (script.seed) reader.Fail("the seed is given twice");
        script.seed = args.Whole<uint64_t>(0, "a seed (a whole number, 0 or more)");
      } else {
        if (script.now) reader.Fail("the clock is given twice");
        try {
          // Called to have a malformed time throw here, with its line; the script keeps the text
          // itself.
          Clock::FromIso(args.At(0).text);
        } catch (const ClockError& e) {
          reader.Fail(e.what());
        }
        script.now = args.At(0).text;
      }
      continue;
    }

    const CommandForm* form = nullptr;
    for (const CommandForm& candidate : kCommandForms) {
      if (candidate.word == word) form = &candidate;
    }
    if (!form) reader.Fail("unknown command " + (tokens[0].quoted ? word : "\"" + word + "\""));
    script.commands.push_back(ReadCommand(reader, std::move(tokens), *form, line));
    if (form->op == ScriptOp::Quit) quitLine = line;
  }
  return script;
}

Script ScriptParser::ParseFile(const std::string& path) {
  // With an error code, a failed status lookup becomes a ScriptFileError like the other read
  // faults instead of a filesystem exception.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) throw ScriptFileError(TerminalText(path + ": " + error.message()));
  // On some systems a folder can be opened as a stream and fails only on reading, so it is told
  // apart before the open.
  if (std::filesystem::is_directory(status)) throw ScriptFileError(TerminalText(path + ": is a folder, not a script"));
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw ScriptFileError(TerminalText(path + ": " + std::strerror(errno)));
  std::ostringstream text;
  // An empty file sets the fail bit of `text`, not of `in`; str() is then empty and Parse returns
  // a script without commands.
  text << in.rdbuf();
  if (in.bad()) throw ScriptFileError(TerminalText(path + ": " + std::strerror(errno)));
  return Parse(text.str(), path);
}

}  // namespace velkora
