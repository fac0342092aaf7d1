// One tick of the chemistry input mode as it uses the regex helper: 60 rule patterns tried in
// order against the up to eight characters before the caret, the first match rewritten.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/pcre2/Pcre2Regex.h"
#include "services/clsRegx.h"

using namespace tarnwick;

namespace {

struct Rule {
  std::u16string pattern;  // with "$" appended, as the tick uses it
  std::u16string source;
  std::u16string result;
  bool ignoreCase;
};

std::vector<Rule> SixtyRules() {
  // Specific ions and groups first, then the general subscript and charge rules, as a rule list
  // for school chemistry is ordered.
  const char16_t* specific[] = {
      u"so4",   u"no3",   u"co3",   u"po4",     u"nh4",    u"hco3",   u"hso4",    u"mno4",  u"clo3",
      u"oh",    u"h2o",   u"h2o2",  u"co2",     u"so2",    u"so3",    u"no2",     u"n2o4",  u"nh3",
      u"ch4",   u"c2h6",  u"c2h4",  u"c2h2",    u"c6h6",   u"c2h5oh", u"ch3cooh", u"h2so4", u"hno3",
      u"h3po4", u"naoh",  u"koh",   u"caco3",   u"baso4",  u"agcl",   u"fecl3",   u"fe2o3", u"fe3o4",
      u"al2o3", u"cuso4", u"kmno4", u"k2cr2o7", u"na2co3", u"nahco3", u"mgo",     u"cao",   u"sio2",
      u"cl2",   u"br2",   u"i2",    u"o2",      u"h2",     u"n2",     u"o3",      u"p4",    u"s8"};
  std::vector<Rule> rules;
  for (const char16_t* s : specific) {
    std::u16string result;
    for (const char16_t* c = s; *c; ++c) {
      if (*c >= u'0' && *c <= u'9') {
        result += u"<B>";
        result += *c;
        result += u"</B>";
      } else {
        result += static_cast<char16_t>(*c - 32);
      }
    }
    rules.push_back({std::u16string(s) + u"$", s, result, true});
  }
  rules.push_back(
      {u"([A-Z][a-z]?\\d*?|\\))(\\d?[+-])$", u"([A-Z][a-z]?\\d*?|\\))(\\d?[+-])", u"$1<P>$2</P>", false});
  rules.push_back({u"([A-Z][a-z]?|\\)|\\])(\\d+)$", u"([A-Z][a-z]?|\\)|\\])(\\d+)", u"$1<B>$2</B>", false});
  while (rules.size() < 60) rules.push_back({u"zz\\d$", u"zz\\d", u"zz", true});
  return rules;
}

void Tick(benchmark::State& state, std::u16string window) {
  platform::Pcre2RegexEngine engine;
  clsRegx regx(engine);
  const auto rules = SixtyRules();
  for (auto _ : state) {
    for (const auto& rule : rules) {
      const auto m = regx.RegxGetInfo2Str(window, rule.pattern, rule.ignoreCase, 0);
      if (m.empty()) continue;
      const auto r = regx.RegxRep(m, rule.source, rule.result, true);
      benchmark::DoNotOptimize(
          regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[P]>", u"", true), u"<B>(.*?)</B>", true));
      benchmark::DoNotOptimize(
          regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[B]>", u"", true), u"<P>(.*?)</P>", true));
      benchmark::DoNotOptimize(regx.RegxRep(r, u"<[/]?[PB]>", u"", true));
      break;
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(Tick, no_rule_matches, std::u16string(u"化学方程式中的"));
BENCHMARK_CAPTURE(Tick, first_rule_matches, std::u16string(u"溶液中的so4"));
BENCHMARK_CAPTURE(Tick, general_rule_matches, std::u16string(u"溶液中Fe3+"));
