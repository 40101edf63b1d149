// Every option of quillorin-cli, declared once: its names, its value, its group and its line of --help.
#pragma once

namespace cli {

enum class OptionId {
  Help,
  Version,
  Output,
  BarColor,
  FontSize,
  Angle,
  FillColor,
  Invert,
  NoValidate,
  Format,
  Batch,
  OutDir,
  Jobs,
  Verify,
  Quiet,
};

// The headed blocks of --help, in the order they are shown.
enum class OptionGroup { Output, Drawing, Batch, Checking, Info };

struct OptionDef {
  const char* longName;   // without "--"
  char shortName;         // 0: none
  const char* valueName;  // as --help names the value; nullptr: takes none
  OptionId id;
  OptionGroup group;
  const char* help;  // '\n' goes on in the column of the text

  bool TakesValue() const { return valueName != nullptr; }
};

// In the order of --help.
inline constexpr OptionDef kOptions[] = {
    {"output", 'o', "FILE", OptionId::Output, OptionGroup::Output,
     "write the picture to FILE ('-': standard output);\n"
     "default CODE.bmp, or CODE.png with --format png"},
    {"format", 0, "bmp|png", OptionId::Format, OptionGroup::Output,
     "picture format; default from FILE's extension, else\n"
     "bmp (24-bit BMP; PNG 24-bit RGB; both at 96 dpi)"},
    {"out-dir", 'd', "DIR", OptionId::OutDir, OptionGroup::Output,
     "write pictures named CODE.bmp (.png) into DIR,\n"
     "created if missing; default the current directory"},

    {"bar-color", 0, "COLOR", OptionId::BarColor, OptionGroup::Drawing,
     "colour of the bars and digits (default black)"},
    {"font-size", 's', "N", OptionId::FontSize, OptionGroup::Drawing,
     "size of the digits in points, 1 to 768 (default 10)"},
    {"angle", 'a', "N", OptionId::Angle, OptionGroup::Drawing, "turn the picture by N degrees clockwise (default 0)"},
    {"fill-color", 0, "COLOR", OptionId::FillColor, OptionGroup::Drawing,
     "colour of the area a turn leaves uncovered\n"
     "(default black)"},
    {"invert", 'i', nullptr, OptionId::Invert, OptionGroup::Drawing, "invert the colours of the finished picture"},
    {"no-validate", 0, nullptr, OptionId::NoValidate, OptionGroup::Drawing, "do not test the check digit"},

    {"batch", 0, "FILE", OptionId::Batch, OptionGroup::Batch,
     "one code per line ('-': standard input); blank lines\n"
     "and lines starting with '#' are skipped, trailing\n"
     "spaces and a CR ignored; a code given twice is drawn\n"
     "twice into the same, identical file"},
    {"jobs", 'j', "N", OptionId::Jobs, OptionGroup::Batch, "draw N pictures at once (default: the number of cores)"},
    {"quiet", 'q', nullptr, OptionId::Quiet, OptionGroup::Batch,
     "no progress bar and no summary line; the message of\n"
     "each code that fails still appears"},

    {"verify", 0, nullptr, OptionId::Verify, OptionGroup::Checking,
     "read every picture back with a barcode decoder and\n"
     "report any that does not scan as its own code\n"
     "(odd angles, inverted colours, a wrong check digit)"},

    {"help", 'h', nullptr, OptionId::Help, OptionGroup::Info, "show this help and exit"},
    {"version", 'V', nullptr, OptionId::Version, OptionGroup::Info, "show the version and exit"},
};

}  // namespace cli
