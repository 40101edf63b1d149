// SPDX-License-Identifier: Apache-2.0
// The Application Identifier table, written once in the notation of GS1's
// own AI table and read into definitions on first use.
#include "gs1/AiTable.h"

#include <algorithm>
#include <cstdlib>

#include "platform/SysUtils.h"

namespace gs1 {
namespace {

// One row: the AI or a range of AIs, '*' where the length is predefined (no
// FNC1 separator after it), the format, the pairing and Digital Link rules,
// and the data title.
//
// Source: GS1's published rules for barcodes and keys, section 3.2 (the table of GS1
// Application Identifiers: formats, data titles, predefined lengths) and
// section 4.14 (mandatory and invalid pairings), in the notation of GS1's
// Application Identifier Syntax Dictionary, which also gives each AI's role
// in a GS1 Digital Link URI (dlpkey: a primary key and its qualifiers).
//
// Format: components separated by spaces, each TYPE and length ("N14",
// "X..20": 1 to 20), then its rules after commas; "[...]" an optional last
// component. TYPE N is digits, X GS1's 82-character set, Y the 39-character
// set. Rules: csum (check digit), yymmdd, yymmd0 (DD may be 00), hhmm,
// yymmddhh, mmoptss, zero, nonzero, nozeroprefix, pieceoftotal. The country and currency codes (iso3166, iso4217) are
// taken as three digits: their lists are not kept here.
struct Row {
  const char* ais;
  bool predefined;
  const char* format;
  const char* rules;
  const char* title;
};

// clang-format off
constexpr Row kRows[] = {
    {"00",        true,  "N18,csum",                  "dlpkey",                                   "SSCC"},
    {"01",        true,  "N14,csum",                  "ex=02,255,37 dlpkey=22,10,21|235",         "GTIN"},
    {"02",        true,  "N14,csum",                  "req=37",                                   "CONTENT"},
    {"10",        false, "X..20",                     "req=01,02,8006,8026",                      "BATCH/LOT"},
    {"11",        true,  "N6,yymmd0",                 "req=01,02,8006,8026",                      "PROD DATE"},
    {"12",        true,  "N6,yymmd0",                 "req=8020",                                 "DUE DATE"},
    {"13",        true,  "N6,yymmd0",                 "req=01,02,8006,8026",                      "PACK DATE"},
    {"15",        true,  "N6,yymmd0",                 "req=01,02,8006,8026",                      "BEST BEFORE or BEST BY"},
    {"16",        true,  "N6,yymmd0",                 "req=01,02,8006,8026",                      "SELL BY"},
    {"17",        true,  "N6,yymmd0",                 "req=01,02,255,8006,8026",                  "USE BY or EXPIRY"},
    {"20",        true,  "N2",                        "req=01,02,8006,8026",                      "VARIANT"},
    {"21",        false, "X..20",                     "req=01,8006 ex=235",                       "SERIAL"},
    {"22",        false, "X..20",                     "req=01",                                   "CPV"},
    {"235",       false, "X..28",                     "req=01",                                   "TPX"},
    {"240",       false, "X..30",                     "req=01,02,8006,8026",                      "ADDITIONAL ID"},
    {"241",       false, "X..30",                     "req=01,02,8006,8026",                      "CUST. PART No."},
    {"242",       false, "N..6",                      "req=01,02,8006,8026",                      "MTO VARIANT"},
    {"243",       false, "X..20",                     "req=01",                                   "PCN"},
    {"250",       false, "X..30",                     "req=01,8006 req=21",                       "SECONDARY SERIAL"},
    {"251",       false, "X..30",                     "req=01,8006",                              "REF. TO SOURCE"},
    {"253",       false, "N13,csum [X..17]",          "dlpkey",                                   "GDTI"},
    {"254",       false, "X..20",                     "req=414",                                  "GLN EXTENSION COMPONENT"},
    {"255",       false, "N13,csum [N..12]",          "dlpkey ex=01,02,415,8006,8020,8026",       "GCN"},
    {"30",        false, "N..8",                      "req=01,02",                                "VAR. COUNT"},
    {"3100-3105", true,  "N6",                        "req=01,02 ex=310n",                        "NET WEIGHT (kg)"},
    {"3110-3115", true,  "N6",                        "req=01,02 ex=311n",                        "LENGTH (m)"},
    {"3120-3125", true,  "N6",                        "req=01,02 ex=312n",                        "WIDTH (m)"},
    {"3130-3135", true,  "N6",                        "req=01,02 ex=313n",                        "HEIGHT (m)"},
    {"3140-3145", true,  "N6",                        "req=01,02 ex=314n",                        "AREA (m2)"},
    {"3150-3155", true,  "N6",                        "req=01,02 ex=315n",                        "NET VOLUME (l)"},
    {"3160-3165", true,  "N6",                        "req=01,02 ex=316n",                        "NET VOLUME (m3)"},
    {"3200-3205", true,  "N6",                        "req=01,02 ex=320n",                        "NET WEIGHT (lb)"},
    {"3210-3215", true,  "N6",                        "req=01,02 ex=321n",                        "LENGTH (in)"},
    {"3220-3225", true,  "N6",                        "req=01,02 ex=322n",                        "LENGTH (ft)"},
    {"3230-3235", true,  "N6",                        "req=01,02 ex=323n",                        "LENGTH (yd)"},
    {"3240-3245", true,  "N6",                        "req=01,02 ex=324n",                        "WIDTH (in)"},
    {"3250-3255", true,  "N6",                        "req=01,02 ex=325n",                        "WIDTH (ft)"},
    {"3260-3265", true,  "N6",                        "req=01,02 ex=326n",                        "WIDTH (yd)"},
    {"3270-3275", true,  "N6",                        "req=01,02 ex=327n",                        "HEIGHT (in)"},
    {"3280-3285", true,  "N6",                        "req=01,02 ex=328n",                        "HEIGHT (ft)"},
    {"3290-3295", true,  "N6",                        "req=01,02 ex=329n",                        "HEIGHT (yd)"},
    {"3300-3305", true,  "N6",                        "req=00,01 ex=330n",                        "GROSS WEIGHT (kg)"},
    {"3310-3315", true,  "N6",                        "req=00,01 ex=331n",                        "LENGTH (m), log"},
    {"3320-3325", true,  "N6",                        "req=00,01 ex=332n",                        "WIDTH (m), log"},
    {"3330-3335", true,  "N6",                        "req=00,01 ex=333n",                        "HEIGHT (m), log"},
    {"3340-3345", true,  "N6",                        "req=00,01 ex=334n",                        "AREA (m2), log"},
    {"3350-3355", true,  "N6",                        "req=00,01 ex=335n",                        "VOLUME (l), log"},
    {"3360-3365", true,  "N6",                        "req=00,01 ex=336n",                        "VOLUME (m3), log"},
    {"3370-3375", true,  "N6",                        "req=01 ex=337n",                           "KG PER m2"},
    {"3400-3405", true,  "N6",                        "req=00,01 ex=340n",                        "GROSS WEIGHT (lb)"},
    {"3410-3415", true,  "N6",                        "req=00,01 ex=341n",                        "LENGTH (in), log"},
    {"3420-3425", true,  "N6",                        "req=00,01 ex=342n",                        "LENGTH (ft), log"},
    {"3430-3435", true,  "N6",                        "req=00,01 ex=343n",                        "LENGTH (yd), log"},
    {"3440-3445", true,  "N6",                        "req=00,01 ex=344n",                        "WIDTH (in), log"},
    {"3450-3455", true,  "N6",                        "req=00,01 ex=345n",                        "WIDTH (ft), log"},
    {"3460-3465", true,  "N6",                        "req=00,01 ex=346n",                        "WIDTH (yd), log"},
    {"3470-3475", true,  "N6",                        "req=00,01 ex=347n",                        "HEIGHT (in), log"},
    {"3480-3485", true,  "N6",                        "req=00,01 ex=348n",                        "HEIGHT (ft), log"},
    {"3490-3495", true,  "N6",                        "req=00,01 ex=349n",                        "HEIGHT (yd), log"},
    {"3500-3505", true,  "N6",                        "req=01,02 ex=350n",                        "AREA (in2)"},
    {"3510-3515", true,  "N6",                        "req=01,02 ex=351n",                        "AREA (ft2)"},
    {"3520-3525", true,  "N6",                        "req=01,02 ex=352n",                        "AREA (yd2)"},
    {"3530-3535", true,  "N6",                        "req=00,01 ex=353n",                        "AREA (in2), log"},
    {"3540-3545", true,  "N6",                        "req=00,01 ex=354n",                        "AREA (ft2), log"},
    {"3550-3555", true,  "N6",                        "req=00,01 ex=355n",                        "AREA (yd2), log"},
    {"3560-3565", true,  "N6",                        "req=01,02 ex=356n",                        "NET WEIGHT (t oz)"},
    {"3570-3575", true,  "N6",                        "req=01,02 ex=357n",                        "NET VOLUME (oz)"},
    {"3600-3605", true,  "N6",                        "req=01,02 ex=360n",                        "NET VOLUME (qt)"},
    {"3610-3615", true,  "N6",                        "req=01,02 ex=361n",                        "NET VOLUME (gal.)"},
    {"3620-3625", true,  "N6",                        "req=00,01 ex=362n",                        "VOLUME (qt), log"},
    {"3630-3635", true,  "N6",                        "req=00,01 ex=363n",                        "VOLUME (gal.), log"},
    {"3640-3645", true,  "N6",                        "req=01,02 ex=364n",                        "VOLUME (in3)"},
    {"3650-3655", true,  "N6",                        "req=01,02 ex=365n",                        "VOLUME (ft3)"},
    {"3660-3665", true,  "N6",                        "req=01,02 ex=366n",                        "VOLUME (yd3)"},
    {"3670-3675", true,  "N6",                        "req=00,01 ex=367n",                        "VOLUME (in3), log"},
    {"3680-3685", true,  "N6",                        "req=00,01 ex=368n",                        "VOLUME (ft3), log"},
    {"3690-3695", true,  "N6",                        "req=00,01 ex=369n",                        "VOLUME (yd3), log"},
    {"37",        false, "N..8",                      "req=00 req=02,8026",                       "COUNT"},
    {"3900-3909", false, "N..15",                     "req=255,8020 ex=390n,391n,394n,8111",      "AMOUNT"},
    {"3910-3919", false, "N3 N..15",                  "req=8020 ex=391n",                         "AMOUNT"},
    {"3920-3929", false, "N..15",                     "req=01 req=30,31nn,32nn,35nn,36nn ex=392n,393n", "PRICE"},
    {"3930-3939", false, "N3 N..15",                  "req=30,31nn,32nn,35nn,36nn ex=393n",       "PRICE"},
    {"3940-3943", false, "N4",                        "req=255 ex=394n,8111",                     "PRCNT OFF"},
    {"3950-3955", false, "N6",                        "req=30,31nn,32nn,35nn,36nn ex=392n,393n,395n,8005", "PRICE/UoM"},
    {"400",       false, "X..30",                     "",                                         "ORDER NUMBER"},
    {"401",       false, "X..30",                     "dlpkey",                                   "GINC"},
    {"402",       false, "N17,csum",                  "dlpkey",                                   "GSIN"},
    {"403",       false, "X..30",                     "req=00",                                   "ROUTE"},
    {"410",       true,  "N13,csum",                  "",                                         "SHIP TO LOC"},
    {"411",       true,  "N13,csum",                  "",                                         "BILL TO"},
    {"412",       true,  "N13,csum",                  "",                                         "PURCHASE FROM"},
    {"413",       true,  "N13,csum",                  "",                                         "SHIP FOR LOC"},
    {"414",       true,  "N13,csum",                  "dlpkey=254|7040",                          "LOC No."},
    {"415",       true,  "N13,csum",                  "req=8020 dlpkey=8020",                     "PAY TO"},
    {"416",       true,  "N13,csum",                  "",                                         "PROD/SERV LOC"},
    {"417",       true,  "N13,csum",                  "dlpkey=7040",                              "PARTY"},
    {"420",       false, "X..20",                     "ex=421",                                   "SHIP TO POST"},
    {"421",       false, "N3 X..9",                   "",                                         "SHIP TO POST"},
    {"422",       false, "N3",                        "req=01,02,8006,8026 ex=426",               "ORIGIN"},
    {"424",       false, "N3",                        "req=01,02 ex=426",                         "COUNTRY - PROCESS"},
    {"426",       false, "N3",                        "req=01,02",                                "COUNTRY - FULL PROCESS"},
    {"427",       false, "X..3",                      "req=01,02 req=422",                        "ORIGIN SUBDIVISION"},
    {"7001",      false, "N13",                       "req=01,02,8006,8026",                      "NSN"},
    {"7002",      false, "X..30",                     "req=01,02",                                "MEAT CUT"},
    {"7003",      false, "N6,yymmdd N4,hhmm",         "req=01,02",                                "EXPIRY TIME"},
    {"7004",      false, "N..4",                      "req=01 req=10",                            "ACTIVE POTENCY"},
    {"7005",      false, "X..12",                     "req=01,02",                                "CATCH AREA"},
    {"7006",      false, "N6,yymmdd",                 "req=01,02",                                "FIRST FREEZE DATE"},
    {"7007",      false, "N6,yymmdd [N6,yymmdd]",     "req=01,02",                                "HARVEST DATE"},
    {"7008",      false, "X..3",                      "req=01,02",                                "AQUATIC SPECIES"},
    {"7009",      false, "X..10",                     "req=01,02",                                "FISHING GEAR TYPE"},
    {"7010",      false, "X..2",                      "req=01,02",                                "PROD METHOD"},
    {"7011",      false, "N6,yymmdd [N4,hhmm]",       "req=01,02",                                "TEST BY DATE"},
    {"7020",      false, "X..20",                     "req=01,8006 req=416",                      "REFURB LOT"},
    {"7021",      false, "X..20",                     "req=01,8006",                              "FUNC STAT"},
    {"7022",      false, "X..20",                     "req=7021",                                 "REV STAT"},
    {"7023",      false, "X..30",                     "",                                         "GIAI - ASSEMBLY"},
    {"710",       false, "X..20",                     "req=01",                                   "NHRN PZN"},
    {"711",       false, "X..20",                     "req=01",                                   "NHRN CIP"},
    {"712",       false, "X..20",                     "req=01",                                   "NHRN CN"},
    {"713",       false, "X..20",                     "req=01",                                   "NHRN DRN"},
    {"714",       false, "X..20",                     "req=01",                                   "NHRN AIM"},
    {"715",       false, "X..20",                     "req=01",                                   "NHRN NDC"},
    {"7240",      false, "X..20",                     "req=01,8006",                              "PROTOCOL"},
    {"8002",      false, "X..20",                     "",                                         "CMT No."},
    {"8003",      false, "N1,zero N13,csum [X..16]",  "dlpkey",                                   "GRAI"},
    {"8004",      false, "X..30",                     "dlpkey=7040",                              "GIAI"},
    {"8005",      false, "N6",                        "req=01,02",                                "PRICE PER UNIT"},
    {"8006",      false, "N14,csum N4,pieceoftotal",  "ex=01,37 dlpkey=22,10,21",                 "ITIP"},
    {"8008",      false, "N8,yymmddhh [N..4,mmoptss]", "req=01,02",                               "PROD TIME"},
    {"8009",      false, "X..50",                     "req=00,01",                                "OPTSEN"},
    {"8010",      false, "Y..30",                     "dlpkey=8011",                              "CPID"},
    {"8011",      false, "N..12,nozeroprefix",        "req=8010",                                 "CPID SERIAL"},
    {"8012",      false, "X..20",                     "req=01,8006",                              "VERSION"},
    {"8017",      false, "N18,csum",                  "ex=8018 dlpkey=8019",                      "GSRN - PROVIDER"},
    {"8018",      false, "N18,csum",                  "ex=8017 dlpkey=8019",                      "GSRN - RECIPIENT"},
    {"8019",      false, "N..10",                     "req=8017,8018",                            "SRIN"},
    {"8020",      false, "X..25",                     "req=415",                                  "REF No."},
    {"8026",      false, "N14,csum N4,pieceoftotal",  "req=37 ex=02,8006",                        "ITIP CONTENT"},
    {"8111",      false, "N4",                        "req=255",                                  "POINTS"},
    {"8200",      false, "X..70",                     "req=01",                                   "PRODUCT URL"},
    {"90",        false, "X..30",                     "",                                         "INTERNAL"},
    {"91-99",     false, "X..90",                     "",                                         "INTERNAL"},
};
// clang-format on

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

Rule RuleNamed(const std::string& name) {
  static constexpr struct {
    const char* name;
    Rule rule;
  } kRules[] = {{"csum", Rule::CheckDigit},
                {"yymmdd", Rule::Date},
                {"yymmd0", Rule::DateZeroDay},
                {"hhmm", Rule::HourMinute},
                {"yymmddhh", Rule::DateHour},
                {"mmoptss", Rule::MinuteSecond},
                {"zero", Rule::Zero},
                {"nonzero", Rule::NonZero},
                {"nozeroprefix", Rule::NoZeroPrefix},
                {"pieceoftotal", Rule::PieceOfTotal}};
  for (const auto& r : kRules)
    if (name == r.name) return r.rule;
  throw Exception("AI table: unknown rule '" + name + "'");
}

// "N14,csum", "X..20", "[N..4,mmoptss]".
Component ComponentOf(std::string notation) {
  Component c;
  if (notation.front() == '[') {
    if (notation.back() != ']') throw Exception("AI table: '" + notation + "' lacks its ']'");
    c.optional = true;
    notation = notation.substr(1, notation.size() - 2);
  }
  const std::vector<std::string> parts = Split(notation, ',');
  const std::string& type = parts.at(0);
  switch (type.at(0)) {
    case 'N': c.set = CharacterSet::Digits; break;
    case 'X': c.set = CharacterSet::Cset82; break;
    case 'Y': c.set = CharacterSet::Cset39; break;
    default: throw Exception("AI table: unknown type '" + type + "'");
  }
  const bool upTo = type.compare(1, 2, "..") == 0;
  const int length = std::atoi(type.c_str() + (upTo ? 3 : 1));
  if (length <= 0) throw Exception("AI table: no length in '" + type + "'");
  c.min = upTo ? 1 : length;
  c.max = length;
  for (std::size_t i = 1; i < parts.size(); ++i) c.rules.push_back(RuleNamed(parts[i]));
  return c;
}

// "22,10,21|235" into its alternatives.
std::vector<std::vector<std::string>> Alternatives(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& sequence : Split(text, '|')) out.push_back(Split(sequence, ','));
  return out;
}

AiDefinition DefinitionOf(const Row& row) {
  AiDefinition d;
  const std::vector<std::string> range = Split(row.ais, '-');
  d.first = range.front();
  d.last = range.back();
  d.predefinedLength = row.predefined;
  for (const std::string& notation : Split(row.format, ' ')) d.components.push_back(ComponentOf(notation));
  for (const std::string& rule : Split(row.rules, ' ')) {
    if (rule.rfind("req=", 0) == 0) {
      d.requires_.push_back(Split(rule.substr(4), ','));
    } else if (rule.rfind("ex=", 0) == 0) {
      for (const std::string& ai : Split(rule.substr(3), ',')) d.excludes.push_back(ai);
    } else if (rule == "dlpkey") {
      d.primaryKey = true;
    } else if (rule.rfind("dlpkey=", 0) == 0) {
      d.primaryKey = true;
      d.qualifiers = Alternatives(rule.substr(7));
    } else {
      throw Exception("AI table: unknown rule '" + rule + "'");
    }
  }
  d.title = row.title;
  return d;
}

bool InRange(const AiDefinition& d, std::string_view ai) {
  return ai.size() == d.first.size() && ai >= d.first && ai <= d.last;
}

}  // namespace

int AiDefinition::MinLength() const {
  int length = 0;
  for (const Component& c : components)
    if (!c.optional) length += c.min;
  return length;
}

int AiDefinition::MaxLength() const {
  int length = 0;
  for (const Component& c : components) length += c.max;
  return length;
}

const std::vector<AiDefinition>& AllAis() {
  static const std::vector<AiDefinition> table = [] {
    std::vector<AiDefinition> t;
    for (const Row& row : kRows) t.push_back(DefinitionOf(row));
    return t;
  }();
  return table;
}

const AiDefinition* FindAi(std::string_view ai) {
  for (const AiDefinition& d : AllAis())
    if (InRange(d, ai)) return &d;
  return nullptr;
}

std::string AiAtStart(std::string_view data) {
  for (std::size_t length = 2; length <= 4 && length <= data.size(); ++length)
    if (FindAi(data.substr(0, length))) return std::string(data.substr(0, length));
  return {};
}

bool MatchesPattern(std::string_view ai, std::string_view pattern) {
  if (ai.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < ai.size(); ++i)
    if (pattern[i] != ai[i] && !(pattern[i] == 'n' && ai[i] >= '0' && ai[i] <= '9')) return false;
  return true;
}

std::string UnknownAiProblem(std::string_view ai) {
  // Built by appending: GCC 12 warns falsely about "(" + std::string.
  std::string shown(1, '(');
  shown.append(ai).append(1, ')');
  // A measure's AI with a decimal digit its family does not have (3106).
  if (ai.size() == 4)
    for (const AiDefinition& d : AllAis())
      if (d.first.size() == 4 && d.first.compare(0, 3, ai.substr(0, 3)) == 0 && d.first != d.last)
        return shown + " is not an Application Identifier: the last digit of " + d.first.substr(0, 3) +
               "n gives the number of decimals, " + d.first.substr(3) + " to " + d.last.substr(3);
  return shown + " is not an Application Identifier this tool knows";
}

}  // namespace gs1
