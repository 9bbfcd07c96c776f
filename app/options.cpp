// The command line: GNU-style long options, and -h, -V and -i alone or grouped.
#include "app/options.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "game/game_text.hpp"
#include "game/setting_values.hpp"
#include "io/argument_quoting.hpp"
#include "texts/words.hpp"

namespace kanji {

namespace {

enum class OptionId {
  help,
  version,
  encoding,
  lang,
  computer,
  level,
  think,
  seed,
  nodes,
  analyse,
  all,
  review,
  interactive,
  load
};

// An option the program takes, as the command line may name it.
struct KnownOption {
  std::string_view name;  // the long name, without its dashes
  char short_name;        // '\0' when there is none
  bool takes_value;
  bool needs_computer;  // it means nothing without --computer or --analyse
  OptionId id;
};

constexpr std::array<KnownOption, 14> kKnownOptions = {{
    {"help", 'h', false, false, OptionId::help},
    {"version", 'V', false, false, OptionId::version},
    {"encoding", '\0', true, false, OptionId::encoding},
    {"lang", '\0', true, false, OptionId::lang},
    {"computer", '\0', true, false, OptionId::computer},
    {"level", '\0', true, true, OptionId::level},
    {"think", '\0', true, true, OptionId::think},
    {"seed", '\0', true, true, OptionId::seed},
    {"nodes", '\0', true, true, OptionId::nodes},
    {"analyse", '\0', false, false, OptionId::analyse},
    {"all", '\0', false, false, OptionId::all},
    {"review", '\0', false, false, OptionId::review},
    {"interactive", 'i', false, false, OptionId::interactive},
    {"load", '\0', true, false, OptionId::load},
}};

// A group of short options ("-hV") is read letter by letter, so a short
// option cannot take a value.
constexpr bool short_options_take_no_value() {
  for (const KnownOption& known : kKnownOptions) {
    if (known.short_name != '\0' && known.takes_value) return false;
  }
  return true;
}
static_assert(short_options_take_no_value());

// The option that a long name stands for: the name itself, or the one
// option whose name it begins, as GNU programs allow. Gives nullptr and an
// error when there is none or more than one.
const KnownOption* find_long_option(std::string_view name, std::string& error) {
  const KnownOption* found = nullptr;
  int matches = 0;
  std::string possibilities;
  for (const KnownOption& known : kKnownOptions) {
    if (known.name == name) return &known;
    if (!name.empty() && known.name.substr(0, name.size()) == name) {
      found = &known;
      ++matches;
      possibilities += " " + quote_argument("--" + std::string(known.name));
    }
  }
  if (matches == 1) return found;
  if (matches == 0) {
    error = "unknown option " + quote_argument("--" + std::string(name));
  } else {
    error = "option " + quote_argument("--" + std::string(name)) + " is ambiguous; possibilities:" + possibilities;
  }
  return nullptr;
}

const KnownOption* find_short_option(char name) {
  for (const KnownOption& known : kKnownOptions) {
    if (known.short_name != '\0' && known.short_name == name) return &known;
  }
  return nullptr;
}

std::string bad_value(std::string_view value, const KnownOption& known, std::string_view choices) {
  return "invalid value " + quote_argument(value) + " for " + quote_argument("--" + std::string(known.name)) +
         " (choose " + std::string(choices) + ")";
}

// A value that an option takes: its name, what it means, and the other
// spellings that mean the same, which the error's list leaves out.
template <typename Choice>
struct Named {
  std::string_view name;
  Choice meaning;
  std::array<std::string_view, 2> other_spellings{};
};

template <typename Choice>
bool names(const Named<Choice>& named, std::string_view value) {
  if (same_ignoring_case(named.name, value)) return true;
  for (const std::string_view spelling : named.other_spellings) {
    if (!spelling.empty() && same_ignoring_case(spelling, value)) return true;
  }
  return false;
}

// Names as an error lists them: "ja or en", "easy, medium or hard".
void add_choice(std::string& list, std::string_view name, std::size_t index, std::size_t count) {
  list += std::string(index == 0 ? "" : index + 1 == count ? " or " : ", ") + std::string(name);
}

// Sets `choice` to the value named `value`, in any case, or gives the error
// that lists the names, as in "(choose ja or en)".
template <typename Choice>
std::string choose(std::string_view value, const KnownOption& known, std::initializer_list<Named<Choice>> values,
                   Choice& choice) {
  std::string list;
  std::size_t index = 0;
  for (const Named<Choice>& named : values) {
    if (names(named, value)) {
      choice = named.meaning;
      return {};
    }
    add_choice(list, named.name, index++, values.size());
  }
  return bad_value(value, known, list);
}

// The levels' names as the error lists them.
std::string level_choices() {
  std::string list;
  for (std::size_t i = 0; i < kLevelNames.size(); ++i) add_choice(list, kLevelNames[i].name, i, kLevelNames.size());
  return list;
}

// Why a stroke of a game text is refused, in the page's words.
std::string_view fault_words(GameTextFault fault) {
  switch (fault) {
    case GameTextFault::not_four_digits:
      return kEnglishWords.not_four_digits;
    case GameTextFault::off_grid:
      return kEnglishWords.leaves_the_grid;
    case GameTextFault::not_neighbours:
      return kEnglishWords.joins_no_neighbours;
    case GameTextFault::already_drawn:
      return kEnglishWords.is_drawn_already;
    case GameTextFault::after_the_win:
      return kEnglishWords.after_the_win;
  }
  return kEnglishWords.not_four_digits;
}

// Reads the game of --load, or says which stroke is bad and why:
// "stroke 2, '0020', does not join two neighbouring dots".
std::string read_load(std::string_view value, const KnownOption& known, Options& options) {
  const GameTextRead read = read_game_text(value);
  if (read.match) {
    options.load = read.match;
    return {};
  }
  return "invalid game " + quote_argument(value) + " for " + quote_argument("--" + std::string(known.name)) +
         ": stroke " + std::to_string(read.error.stroke) + ", " + quote_argument(read.error.text) + ", " +
         std::string(fault_words(read.error.fault));
}

std::string cannot_combine(std::string_view first, std::string_view second) {
  return "options " + quote_argument(first) + " and " + quote_argument(second) + " cannot be combined";
}

// The option that asks for what the batch mode writes.
std::string_view analysis_option(AnalysisKind kind) {
  switch (kind) {
    case AnalysisKind::every_stroke:
      return "--all";
    case AnalysisKind::review:
      return "--review";
    case AnalysisKind::choice:
      break;
  }
  return "--analyse";
}

// Sets what the batch mode writes; --all and --review exclude each other.
std::string choose_analysis(AnalysisKind kind, Options& options) {
  if (options.analysis != AnalysisKind::choice && options.analysis != kind) {
    return cannot_combine(analysis_option(options.analysis), analysis_option(kind));
  }
  options.analysis = kind;
  return {};
}

// Applies one option; gives an error for a value it does not take.
std::string apply(const KnownOption& known, std::string_view value, Options& options) {
  switch (known.id) {
    case OptionId::help:
      options.help = true;
      return {};
    case OptionId::version:
      options.version = true;
      return {};
    case OptionId::encoding:
      return choose(value, known,
                    {{"shift_jis", EncodingChoice::shift_jis, {"sjis", "cp932"}},
                     {"utf-8", EncodingChoice::utf8, {"utf8"}},
                     {"auto", EncodingChoice::automatic}},
                    options.encoding);
    case OptionId::lang:
      options.language_given = true;
      return choose(value, known, {{"ja", Language::japanese}, {"en", Language::english}}, options.language);
    case OptionId::computer:
      return choose(value, known,
                    {{"1", ComputerSeat::player1}, {"2", ComputerSeat::player2}, {"both", ComputerSeat::both}},
                    options.computer);
    case OptionId::level:
      if (const std::optional<Level> level = parse_level(value)) {
        options.level = *level;
        return {};
      }
      return bad_value(value, known, level_choices());
    case OptionId::think:
      if (const std::optional<std::chrono::nanoseconds> think = parse_seconds(value, kLongestThink)) {
        options.think = *think;
        return {};
      }
      return bad_value(value, known,
                       "seconds from 0 to " +
                           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kLongestThink).count()) +
                           ", such as 1 or 0.5");
    case OptionId::seed:
      if (const std::optional<std::uint64_t> seed = parse_whole_number(value)) {
        options.seed = *seed;
        return {};
      }
      return bad_value(value, known, "a whole number from 0 to 18446744073709551615");
    case OptionId::nodes:
      if (const std::optional<std::uint64_t> nodes = parse_whole_number(value); nodes && *nodes != 0) {
        options.nodes = *nodes;
        return {};
      }
      return bad_value(value, known, "a whole number from 1 to 18446744073709551615");
    case OptionId::analyse:
      options.analyse = true;
      return {};
    case OptionId::all:
      return choose_analysis(AnalysisKind::every_stroke, options);
    case OptionId::review:
      options.analyse = true;
      return choose_analysis(AnalysisKind::review, options);
    case OptionId::interactive:
      options.interactive = true;
      return {};
    case OptionId::load:
      return read_load(value, known, options);
  }
  return {};
}

// The options that shape a game, which the command that carries it on repeats.
bool carries_over(OptionId id) {
  switch (id) {
    case OptionId::encoding:
    case OptionId::lang:
    case OptionId::computer:
    case OptionId::level:
    case OptionId::think:
    case OptionId::seed:
    case OptionId::nodes:
      return true;
    case OptionId::help:
    case OptionId::version:
    case OptionId::analyse:
    case OptionId::all:
    case OptionId::review:
    case OptionId::interactive:
    case OptionId::load:
      return false;
  }
  return false;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine result;
  bool options_ended = false;
  // The first option given that only the computer uses; an error unless the
  // computer plays or analyses, which may be said later on the line.
  const KnownOption* computer_option = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      result.error = "unexpected argument " + quote_argument(argument);
      return result;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }

    if (argument[1] != '-') {
      // Short options, one or more in a group, each acting where it stands
      // as getopt reads them: -hx is --help, -xh names the unknown -x.
      for (const char letter : argument.substr(1)) {
        const KnownOption* known = find_short_option(letter);
        if (known == nullptr) {
          result.error = "unknown option " + quote_argument(std::string{'-', letter});
          return result;
        }
        result.error = apply(*known, {}, result.options);
        if (!result.error.empty()) return result;
        if (result.options.help || result.options.version) return result;
      }
      continue;
    }

    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    const KnownOption* known = find_long_option(body.substr(0, equals), result.error);
    if (known == nullptr) return result;
    std::string_view value;
    const bool has_value = equals != std::string_view::npos;
    if (has_value) value = body.substr(equals + 1);

    const std::string full_name = "--" + std::string(known->name);
    if (known->takes_value && !has_value) {
      if (i + 1 == argc) {
        result.error = "option " + quote_argument(full_name) + " requires a value";
        return result;
      }
      value = argv[++i];
    } else if (!known->takes_value && has_value) {
      result.error = "option " + quote_argument(full_name) + " takes no value";
      return result;
    }

    result.error = apply(*known, value, result.options);
    if (!result.error.empty()) return result;
    if (result.options.help || result.options.version) return result;
    if (known->needs_computer && computer_option == nullptr) computer_option = known;
    if (carries_over(known->id)) result.options.game_options.push_back(full_name + "=" + std::string(value));
  }
  if (result.options.interactive && result.options.analyse) {
    result.error = cannot_combine("--interactive", analysis_option(result.options.analysis));
    return result;
  }
  if (result.options.analysis == AnalysisKind::every_stroke && !result.options.analyse) {
    result.error = "option " + quote_argument(analysis_option(AnalysisKind::every_stroke)) + " needs " +
                   quote_argument("--analyse");
    return result;
  }
  if (result.options.load && !result.options.interactive && !result.options.analyse) {
    result.error = "option " + quote_argument("--load") + " needs " + quote_argument("--interactive") + " or " +
                   quote_argument("--analyse");
    return result;
  }
  if (computer_option != nullptr && result.options.computer == ComputerSeat::none && !result.options.analyse) {
    result.error = "option " + quote_argument("--" + std::string(computer_option->name)) + " needs " +
                   quote_argument("--computer") + " or " + quote_argument("--analyse");
  }
  return result;
}

ComputerSettings computer_settings(const Options& options) {
  return ComputerSettings{options.level, options.think, options.nodes.value_or(0), seed_or_random(options.seed)};
}

}  // namespace kanji
