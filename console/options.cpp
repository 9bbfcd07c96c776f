// The command line: GNU-style long options, -h and -V.
#include "console/options.hpp"

#include <array>
#include <string_view>

namespace kanji {

namespace {

// Picks the branch that apply takes for a matched option.
enum class OptionId { help, version, encoding, lang };

struct OptionSpec {
  std::string_view name;  // the long name, without its dashes
  char short_name;        // '\0' when there is none
  bool takes_value;
  OptionId id;
};

// Long names and short letters are looked up in this table only.
constexpr std::array<OptionSpec, 4> kOptionSpecs = {{
    {"help", 'h', false, OptionId::help},
    {"version", 'V', false, OptionId::version},
    {"encoding", '\0', true, OptionId::encoding},
    {"lang", '\0', true, OptionId::lang},
}};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The option that a long name stands for: the name itself, or the one
// option whose name it begins, as GNU programs allow. Gives nullptr and an
// error when there is none or more than one.
const OptionSpec* find_long_option(std::string_view name, std::string& error) {
  const OptionSpec* found = nullptr;
  int matches = 0;
  for (const OptionSpec& spec : kOptionSpecs) {
    // An exact name wins at once, before any prefix is counted.
    if (spec.name == name) return &spec;
    // An empty name, as in "--=x", matches nothing and is reported as an unknown '--'. "--enc"
    // matches only encoding.
    if (!name.empty() && spec.name.substr(0, name.size()) == name) {
      found = &spec;
      ++matches;
    }
  }
  if (matches == 1) return found;
  if (matches == 0) {
    error = "unknown option " + quoted("--" + std::string(name));
  } else {
    error = "option " + quoted("--" + std::string(name)) + " is ambiguous";
  }
  return nullptr;
}

const OptionSpec* find_short_option(char name) {
  for (const OptionSpec& spec : kOptionSpecs) {
    // Options without a short letter are skipped, so '\0' never matches.
    if (spec.short_name != '\0' && spec.short_name == name) return &spec;
  }
  return nullptr;
}

// For example: invalid value 'x' for '--lang' (choose ja or en).
std::string bad_value(std::string_view value, const OptionSpec& spec, std::string_view choices) {
  return "invalid value " + quoted(value) + " for " + quoted("--" + std::string(spec.name)) + " (choose " +
         std::string(choices) + ")";
}

// Applies one option; gives an error for a value it does not take.
std::string apply(const OptionSpec& spec, std::string_view value, Options& options) {
  // Values are compared exactly and in case, so "UTF-8" is refused. An empty string means success.
  switch (spec.id) {
    case OptionId::help:
      options.help = true;
      return {};
    case OptionId::version:
      options.version = true;
      return {};
    case OptionId::encoding:
      if (value == "shift_jis") {
        options.encoding = EncodingChoice::shift_jis;
      } else if (value == "utf-8") {
        options.encoding = EncodingChoice::utf8;
      } else if (value == "auto") {
        options.encoding = EncodingChoice::automatic;
      } else {
        return bad_value(value, spec, "shift_jis, utf-8 or auto");
      }
      return {};
    case OptionId::lang:
      if (value == "ja") {
        options.language = Language::japanese;
      } else if (value == "en") {
        options.language = Language::english;
      } else {
        return bad_value(value, spec, "ja or en");
      }
      return {};
  }
  return {};
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine result;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The program takes no operands: a lone "-", any word not starting with '-', and anything
    // after "--" are all refused.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      result.error = "unexpected argument " + quoted(argument);
      return result;
    }
    // Since every later argument is refused, "--" is only accepted as the last argument.
    if (argument == "--") {
      options_ended = true;
      continue;
    }

    const OptionSpec* spec = nullptr;
    std::string_view value;
    bool has_value = false;
    // The long name ends at the first '='; "--lang=" gives an empty value, which apply then
    // refuses.
    if (argument[1] == '-') {
      const std::string_view body = argument.substr(2);
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      spec = find_long_option(name, result.error);
      if (spec == nullptr) return result;
      if (equals != std::string_view::npos) {
        value = body.substr(equals + 1);
        has_value = true;
      }
    } else {
      // A short option must be exactly two characters, so "-hV" and "-h1" are unknown.
      spec = argument.size() == 2 ? find_short_option(argument[1]) : nullptr;
      if (spec == nullptr) {
        result.error = "unknown option " + quoted(argument);
        return result;
      }
    }

    const std::string full_name = "--" + std::string(spec->name);
    if (spec->takes_value && !has_value) {
      if (i + 1 == argc) {
        result.error = "option " + quoted(full_name) + " requires a value";
        return result;
      }
      // "--lang ja" takes the next argument as the value, even when it starts with '-'.
      value = argv[++i];
    } else if (!spec->takes_value && has_value) {
      // For example, "--help=x" is refused.
      result.error = "option " + quoted(full_name) + " takes no value";
      return result;
    }

    result.error = apply(*spec, value, result.options);
    if (!result.error.empty()) return result;
    // Help or version stops parsing, so the arguments after it go unchecked.
    if (result.options.help || result.options.version) return result;
  }
  return result;
}

}  // namespace kanji
