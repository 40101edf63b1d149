// SPDX-License-Identifier: Apache-2.0
// --help: the option table laid out in its groups, between the usage lines and the exit statuses.
#include "cli/Help.h"

#include "cli/OptionTable.h"

namespace cli {
namespace {

constexpr const char* kUsage = R"(Usage: quillorin-cli [OPTION]... CODE
       quillorin-cli [OPTION]... --batch FILE
Draws the EAN-13 barcode of CODE (13 digits), or with --type another retail
barcode, as a picture file, or one picture for every line of FILE.
)";

// Each group's heading ("" for none) and the lines shown after its options.
struct GroupText {
  OptionGroup group;
  const char* heading;
  const char* after;
};

constexpr GroupText kGroups[] = {
    {OptionGroup::Output, "Output:",
     "  CODE is 13 digits, or 12 (the check digit is worked out and appended),\n"
     "  optionally followed by +NN or +NNNNN for an EAN-2 or EAN-5 add-on.\n"
     "  Other types (--type, or a prefix such as upca:) take: ean8 7 or 8 digits;\n"
     "  upca 11 or 12; upce 6, 7 or 8, or a UPC-A code that compresses; isbn an\n"
     "  ISBN-10 or ISBN-13, hyphens allowed; issn NNNN-NNNC, optionally -NN (the\n"
     "  issue code), or its 977 code. They are drawn in the print layout with\n"
     "  their own GS1 quiet zones into files named TYPE-DIGITS.\n"},
    {OptionGroup::Drawing, "Drawing (the defaults are the window's start-up picture):",
     "  COLOR is #RRGGBB or black, white, red, green (#008000) or blue;\n"
     "  N is a whole number from -32768 to 32767.\n"},
    {OptionGroup::Print, "Print (none of these: the window's 210 x 75 picture):", ""},
    {OptionGroup::Matrix, "2D symbols (--type datamatrix or qr, or a prefix such as qr:):",
     "  CODE is a GS1 element string, e.g. '(01)09520123456788(10)ABC123(17)270101'\n"
     "  (a GS1 DataMatrix; with --digital-link a QR Code of its URI), or a GS1\n"
     "  Digital Link URI (a QR Code). It is checked against GS1's rules first.\n"
     "  Files are named TYPE-KEY-HASH: datamatrix-09520123456788-3f2a9c1b7d4e.png.\n"},
    {OptionGroup::Batch, "Batch:",
     "  A summary (done, failed, time) ends every batch; a progress bar is shown\n"
     "  when standard error is a terminal and the batch runs long.\n"},
    {OptionGroup::Sheets, "Sheets of labels and printing:",
     "  Sheets are A4 unless PAGE says letter or WxH; a bad code leaves its\n"
     "  label empty and the sheet goes on.\n"},
    {OptionGroup::Checking, "Checking:", ""},
    {OptionGroup::Info, "", ""},
};

constexpr const char* kExitStatuses = R"(Exit status:
  0  all pictures written (and, with --verify, scanned back)
  1  a code gave no picture (wrong length, a character that is not a digit,
     a file that could not be read or written), or the run stopped on an
     error such as an unwritable directory or a full disk
  2  the command line is wrong
  3  a check digit was wrong (the picture was written anyway)
  4  with --verify, a picture did not scan back to its code
  5  with --report, a symbol fails (the reasons are in the report)
  When several apply, 1 comes before 4, and 4 before 3.
)";

// The column the help of every option starts in.
constexpr std::size_t kTextColumn = 25;

// "  -o, --output FILE      write ...", the help's further lines in the same column.
std::string OptionLines(const OptionDef& o) {
  std::string line = o.shortName != 0 ? std::string("  -") + o.shortName + ", " : std::string(6, ' ');
  line += std::string("--") + o.longName;
  if (o.TakesValue()) line += (o.ValueOptional() ? std::string() : std::string(" ")) + o.valueName;
  line.append(line.size() < kTextColumn ? kTextColumn - line.size() : 1, ' ');
  for (const char* c = o.help; *c != '\0'; ++c) {
    line += *c;
    if (*c == '\n') line.append(kTextColumn, ' ');
  }
  return line + "\n";
}

std::string BuildHelpText() {
  std::string text = kUsage;
  for (const GroupText& g : kGroups) {
    text += "\n";
    if (*g.heading != '\0') text += std::string(g.heading) + "\n";
    for (const OptionDef& o : kOptions)
      if (o.group == g.group) text += OptionLines(o);
    text += g.after;
  }
  return text + "\n" + kExitStatuses;
}

}  // namespace

const std::string& HelpText() {
  static const std::string text = BuildHelpText();
  return text;
}

}  // namespace cli
