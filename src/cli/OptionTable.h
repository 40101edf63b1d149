// SPDX-License-Identifier: Apache-2.0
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
  Module,
  Dpi,
  XDim,
  BarReduction,
  QuietZones,
  Height,
  Gs1,
  NoText,
  Background,
  ColorSpace,
  Spot,
  Type,
  IsbnText,
  Sheet,
  Copies,
  StartLabel,
  Print,
  Report,
  PrintGain,
  Column,
  DmShape,
  DigitalLink,
  DlText,
  QrLevel,
  With2d,
  Ai,
};

// The headed blocks of --help, in the order they are shown.
enum class OptionGroup { Output, Drawing, Print, Batch, Sheets, Checking, Info, Matrix };

struct OptionDef {
  const char* longName;   // without "--"
  char shortName;         // 0: none
  const char* valueName;  // as --help names the value; nullptr: takes none; "[=...]": may take one
  OptionId id;
  OptionGroup group;
  const char* help;  // '\n' goes on in the column of the text

  bool TakesValue() const { return valueName != nullptr; }
  // A value only as --name=VALUE; --name alone takes none.
  bool ValueOptional() const { return valueName != nullptr && valueName[0] == '['; }
};

// In the order of --help.
inline constexpr OptionDef kOptions[] = {
    {"output", 'o', "FILE", OptionId::Output, OptionGroup::Output,
     "write the picture to FILE ('-': standard output);\n"
     "default CODE.bmp, or CODE.png with --format png"},
    {"format", 0, "FORMAT", OptionId::Format, OptionGroup::Output,
     "bmp, png, svg, pdf or eps; default from FILE's\n"
     "extension, else bmp (24-bit BMP; PNG grey, palette\n"
     "or RGB, lossless; both at --dpi); another extension\n"
     "is refused"},
    {"out-dir", 'd', "DIR", OptionId::OutDir, OptionGroup::Output,
     "write pictures named CODE.bmp (.png) into DIR,\n"
     "created if missing; default the current directory"},

    {"type", 't', "TYPE", OptionId::Type, OptionGroup::Drawing,
     "ean13 (default), ean8, upca, upce, isbn or issn; a\n"
     "code may carry its own as a prefix, e.g. upca:CODE;\n"
     "2D: datamatrix or qr (see below)"},
    {"bar-color", 0, "COLOR", OptionId::BarColor, OptionGroup::Drawing,
     "colour of the bars and digits (default black);\n"
     "cmyk:C,M,Y,K (percent) paints process inks (pdf, eps)"},
    {"font-size", 's', "N", OptionId::FontSize, OptionGroup::Drawing,
     "size of the digits in points, 1 to 768 (default 10)"},
    {"angle", 'a', "N", OptionId::Angle, OptionGroup::Drawing, "turn the picture by N degrees clockwise (default 0)"},
    {"fill-color", 0, "COLOR", OptionId::FillColor, OptionGroup::Drawing,
     "colour of the area a turn leaves uncovered\n"
     "(default black)"},
    {"invert", 'i', nullptr, OptionId::Invert, OptionGroup::Drawing, "invert the colours of the finished picture"},
    {"no-validate", 0, nullptr, OptionId::NoValidate, OptionGroup::Drawing, "do not test the check digit"},

    {"module", 0, "N", OptionId::Module, OptionGroup::Print,
     "N pixels per module (1 to 64; default 2); the rest\n"
     "of the layout scales by N/2, rounded half up"},
    {"dpi", 0, "D", OptionId::Dpi, OptionGroup::Print,
     "resolution recorded in BMP and PNG, and used by\n"
     "--x-dim and for vector sizes (default 96)"},
    {"x-dim", 0, "MM", OptionId::XDim, OptionGroup::Print,
     "module width wanted: the nearest whole number of\n"
     "pixels at --dpi (a note tells the width obtained),\n"
     "exactly MM for svg, pdf and eps"},
    {"bwr", 0, "MM|N%", OptionId::BarReduction, OptionGroup::Print,
     "bar width reduction against press gain: every bar\n"
     "(guards and add-on too) MM, or N% of X, narrower,\n"
     "each edge moved in by half; exact in svg, pdf and\n"
     "eps, whole pixels at --dpi in pictures (a note\n"
     "tells the reduction obtained); refused where a bar\n"
     "would be left narrower than half a module"},
    {"quiet-zones", 0, nullptr, OptionId::QuietZones, OptionGroup::Print,
     "blank margins of 11 modules left and 7 right"},
    {"height", 0, "MM", OptionId::Height, OptionGroup::Print, "height of the bars (the guards are longer)"},
    {"gs1", 0, nullptr, OptionId::Gs1, OptionGroup::Print,
     "a symbol as GS1 specifies it: quiet zones, bars\n"
     "69.24 modules high (22.85 mm at X = 0.33 mm) unless\n"
     "--height, guards 5 modules longer, digits in OCR-B\n"
     "(package fonts-ocr-b), the first left of the bars"},
    {"isbn-text", 0, nullptr, OptionId::IsbnText, OptionGroup::Print,
     "ISBN and ISSN codes: the number above the symbol,\n"
     "all text in OCR-B (--gs1 does this too)"},
    {"no-text", 0, nullptr, OptionId::NoText, OptionGroup::Print, "no digits"},
    {"background", 0, "COLOR", OptionId::Background, OptionGroup::Print,
     "the colour behind the bars (default white); none:\n"
     "transparent (png, svg and pdf); cmyk:C,M,Y,K as\n"
     "for --bar-color"},
    {"color-space", 0, "MODE", OptionId::ColorSpace, OptionGroup::Print,
     "rgb (default) or cmyk: pdf and eps paint every\n"
     "colour in process inks, black as K alone"},
    {"spot", 0, "INK", OptionId::Spot, OptionGroup::Print,
     "pdf and eps: the bars and digits in a spot ink on\n"
     "a plate of its own, NAME or NAME:C,M,Y,K (percent,\n"
     "its process stand-in for proofs; default the bars'\n"
     "colour)"},

    {"dm-shape", 0, "SHAPE", OptionId::DmShape, OptionGroup::Matrix,
     "datamatrix: square (default) or rect (rectangular)"},
    {"digital-link", 0, "[=P]", OptionId::DigitalLink, OptionGroup::Matrix,
     "qr: an element string becomes a GS1 Digital Link\n"
     "URI under the prefix P (default https://id.gs1.org)"},
    {"dl-text", 0, nullptr, OptionId::DlText, OptionGroup::Matrix,
     "print the Digital Link URI under a QR Code rather\n"
     "than its element string"},
    {"qr-level", 0, "LEVEL", OptionId::QrLevel, OptionGroup::Matrix, "qr: error correction L, M (default), Q or H"},
    {"with-2d", 0, "TYPE", OptionId::With2d, OptionGroup::Matrix,
     "the dual label: beside an EAN-13, UPC-A or EAN-8\n"
     "symbol a datamatrix or qr (Digital Link) symbol of\n"
     "its GTIN-14 and the AIs of --ai, at 1.5 times its X"},
    {"ai", 0, "AIS", OptionId::Ai, OptionGroup::Matrix,
     "with --with-2d: the 2D symbol's AIs besides (01),\n"
     "as an element string, e.g. '(10)ABC123(17)270101'"},

    {"batch", 0, "FILE", OptionId::Batch, OptionGroup::Batch,
     "one code per line ('-': standard input); blank lines\n"
     "and lines starting with '#' are skipped, spaces and\n"
     "tabs at either end, a CR and a UTF-8 byte-order mark\n"
     "ignored; a code given twice is drawn twice into the\n"
     "same, identical file"},
    {"column", 0, "N|NAME", OptionId::Column, OptionGroup::Batch,
     "FILE is CSV or TSV (split at tabs, ';' or ',', as\n"
     "its first line has most; quotes as in RFC 4180): the\n"
     "codes are field N of each line, or the field its\n"
     "first line, the header, names NAME (in any case)"},
    {"jobs", 'j', "N", OptionId::Jobs, OptionGroup::Batch, "draw N pictures at once (default: the number of cores)"},
    {"quiet", 'q', nullptr, OptionId::Quiet, OptionGroup::Batch,
     "no progress bar and no summary line; the message of\n"
     "each code that fails still appears"},

    {"sheet", 0, "STOCK", OptionId::Sheet, OptionGroup::Sheets,
     "lay the codes out on PDF pages of label stock, one\n"
     "GS1 symbol per label, centred (list: the stocks;\n"
     "or WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE] in\n"
     "mm); X is --x-dim, else the largest that fits"},
    {"copies", 0, "N", OptionId::Copies, OptionGroup::Sheets, "with --sheet: N labels of each code (default 1)"},
    {"start-label", 0, "K", OptionId::StartLabel, OptionGroup::Sheets,
     "with --sheet: the first K labels of the first sheet\n"
     "are used already; begin with label K+1 (default 0)"},
    {"print", 0, "[=QUEUE]", OptionId::Print, OptionGroup::Sheets,
     "send the file written to CUPS with lp (the default\n"
     "queue, or QUEUE), at its own size"},

    {"verify", 0, nullptr, OptionId::Verify, OptionGroup::Checking,
     "read every picture back with a barcode decoder and\n"
     "report any that does not scan as its own code\n"
     "(odd angles, inverted colours, a wrong check digit)"},
    {"report", 0, "[=json]", OptionId::Report, OptionGroup::Checking,
     "write no file; say for each symbol what a GS1\n"
     "verifier would: X, bar height, quiet zones, check\n"
     "digit, whole pixels at --dpi, whether it scans;\n"
     "a table, or one JSON object a line"},
    {"print-gain", 0, "MM", OptionId::PrintGain, OptionGroup::Checking,
     "with --report: predict the ISO/IEC 15416 grade of\n"
     "each symbol as printed (at --dpi, --bwr) with MM of\n"
     "press gain, each bar MM wider (negative: narrower;\n"
     "default 0): edges, decode, decodability, contrast\n"
     "and modulation at 660 nm, e.g. 4.0/06/660; --bwr\n"
     "alone predicts it at no gain"},

    {"help", 'h', nullptr, OptionId::Help, OptionGroup::Info, "show this help and exit"},
    {"version", 'V', nullptr, OptionId::Version, OptionGroup::Info, "show the version and exit"},
};

}  // namespace cli
