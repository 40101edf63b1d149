// SPDX-License-Identifier: Apache-2.0
// The options part of quillorin-cli(1): each option's heading from the table, its paragraph, its group's text.
#include "cli/ManualPage.h"

#include <cctype>
#include <string>
#include <vector>

namespace cli {
namespace {

// Each group's heading, and the paragraphs before and after its options.
struct ManualGroup {
  OptionGroup group;
  const char* heading;
  const char* before;
  const char* after;
};

constexpr ManualGroup kManualGroups[] = {
    {OptionGroup::Output, "Output", "", R"roff(.PP
.I CODE
is 13 digits, or 12, whose check digit is then worked out and appended (the
file is named with all 13).
A wrong thirteenth digit is named with the one expected, and the picture is
still written (status 3).
.IB CODE +NN
or
.IB CODE +NNNNN
adds an EAN-2 or EAN-5 add-on symbol to the right, its digits above its bars.
)roff"},
    {OptionGroup::Drawing, "Drawing",
     R"roff(The defaults are the window's start-up picture: black bars, size 10, angle 0,
black fill, check digit tested, no inversion.
)roff",
     R"roff(.PP
.I COLOR
is
.BI # RRGGBB
or one of black, white, red, green (#008000) and blue.
.I N
is a whole number from \-32768 to 32767.
)roff"},
    {OptionGroup::Print, "Print", R"roff(With none of these options the picture is the window's 210 by 75 one.
)roff",
     ""},
    {OptionGroup::Matrix, "2D symbols", R"roff(With
.B \-\-type datamatrix
or
.BR qr ,
or a prefix
.B datamatrix:
or
.B qr:
on the code, the code is GS1 data: an element string in brackets, such as
.BR (01)09520123456788(10)ABC123(17)270101 ,
for a GS1 DataMatrix (ECC 200, FNC1 first, a separator only after a field of
no fixed length that is not last), or a GS1 Digital Link URI, such as
.BR https://id.gs1.org/01/09520123456788/10/ABC123?17=270101 ,
for a QR Code.
It is checked first against GS1's table of Application Identifiers (lengths,
character sets, check digits, dates, the decimal digit of 310n to 369n, AIs
that need or exclude each other); data that breaks a rule is refused with a
message naming the AI, its value and the rule (status 1, no file).
The symbol is drawn by the same renderer as every other, in every format, with
its quiet zone (1 module for Data Matrix, 4 for QR Code) and its element string
beneath, one AI a line.
Files are named
.IB TYPE \- KEY \- HASH .png\fR:
the digits of the first AI's value when they are digits alone (the GTIN), and 12
hex digits of a hash of the data.
)roff",
     ""},
    {OptionGroup::Batch, "Batch", "", R"roff(.PP
A summary (done, failed, time) ends every batch on standard error, with a
progress bar when standard error is a terminal and the batch runs long,
unless
.B \-\-quiet
is given. The bar fits the terminal's width and follows it when the window is
resized.
SIGINT (Ctrl+C), SIGTERM and SIGHUP stop a batch cleanly: no more codes are
taken, the pictures being written are finished, no temporary file stays, and
the summary says what interrupted it before the tool ends by that signal.
)roff"},
    {OptionGroup::Sheets, "Sheets of labels and printing", "", ""},
    {OptionGroup::Checking, "Checking", "", ""},
    {OptionGroup::Info, "Information", "", ""},
};

// Text set in roff: a '-' is a minus sign (\-), so that it can be searched
// for and copied; a backslash is printed (\e).
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-')
      out += "\\-";
    else if (c == '\\')
      out += "\\e";
    else
      out += c;
  }
  return out;
}

// A value as the heading shows it: a placeholder (FILE) in italics, a word
// to be typed as it is (json) in bold.
std::string RoffValue(std::string_view value) {
  bool placeholder = !value.empty();
  for (char c : value) placeholder = placeholder && !std::islower(static_cast<unsigned char>(c));
  return placeholder ? "\\fI" + Roff(value) + "\\fR" : Roff(value);
}

}  // namespace

std::string ManualHeading(const OptionDef& o) {
  // Alternately bold and roman (.BR); a single bold word needs .B.
  std::vector<std::string> parts;
  if (o.shortName != 0) {
    parts.push_back(Roff(std::string("-") + o.shortName));
    parts.emplace_back("\", \"");
  }
  const std::string longName = Roff(std::string("--") + o.longName);
  parts.push_back(longName);
  if (o.ValueOptional()) {  // "--print, --print=QUEUE": the name alone, or with its value attached
    const std::string_view value = std::string_view(o.valueName).substr(2, std::string_view(o.valueName).size() - 3);
    parts.emplace_back("\", \"");
    parts.push_back(longName + "=" + RoffValue(value));
  } else if (o.TakesValue()) {
    parts.push_back("\" " + RoffValue(o.valueName) + "\"");
  }
  std::string heading = parts.size() == 1 ? ".B" : ".BR";
  for (const std::string& p : parts) heading += " " + p;
  return heading;
}

const char* ManualText(OptionId id) {
  switch (id) {
    case OptionId::Output:
      return R"roff(Write the picture to
.I FILE
.RB ( \- :
standard output, which is refused when it is a terminal).
The default is
.IB CODE .bmp\fR,
or with
.B \-\-format
the format's extension
.RI ( CODE .png
with
.BR "\-\-format png" ).
)roff";
    case OptionId::Format:
      return R"roff(The picture format: bmp, png, svg, pdf or eps.
The default comes from the extension of
.BR \-o 's
.IR FILE ,
else bmp: an extension that names none of these is then refused.
Given, it must not contradict the extension
.RB ( "\-o x.svg \-\-format png"
is refused).
BMP pictures are 24-bit.
PNG pictures hold the same pixels, lossless: as grey levels or a palette
when that loses nothing, else as 24-bit RGB (with an alpha channel for
.BR "\-\-background none" ).
Both record the resolution of
.B \-\-dpi
(96 dots per inch by default).
SVG, PDF and EPS are vector files: the bars are rectangles on module
boundaries, the digits text in the font (embedded in PDF and EPS, glyph
outlines in SVG), the page the symbol's physical size; quarter turns are
exact, other angles turn the drawing itself.
)roff";
    case OptionId::OutDir:
      return R"roff(Write the pictures, named
.IB CODE .bmp
.RB ( .png ,
or the extension of the format), into
.IR DIR ,
which is created if missing.
The default is the current directory.
)roff";
    case OptionId::Type:
      return R"roff(The barcode type, in any case: ean13 (the default), ean8, upca, upce, isbn
or issn, or a 2D type, datamatrix or qr (see
.BR "2D symbols" ).
A code may carry its own type as a prefix, which wins, such as
.BR upca:03600029145 ;
a batch can so mix types.
EAN-8 takes 7 or 8 digits; UPC-A 11 or 12; UPC-E 6, 7 or 8 (number system 0
or 1 first), or a UPC-A code that zero suppression can compress; ISBN an
ISBN-10 or an ISBN-13 (978 or 979), hyphens allowed; ISSN
.IR NNNN\-NNNC ,
optionally followed by
.BI \- NN
(the issue code, default 00), or its 977 EAN-13 code.
A check digit left off is worked out; a wrong one is named.
Any of them may carry an add-on,
.BI + NN
or
.BI + NNNNN\fR.
Types other than ean13 are drawn in the print layout with their own GS1 quiet
zones, into files named
.IB TYPE \- DIGITS .bmp
(or the format's extension).
)roff";
    case OptionId::BarColor:
      return R"roff(The colour of the bars and digits (default black);
.BI cmyk: C , M , Y , K
paints those process inks, in percent (pdf and eps).
)roff";
    case OptionId::FontSize:
      return R"roff(The size of the digits in points, 1 to 768, the sizes they can be drawn in (default 10).
)roff";
    case OptionId::Angle:
      return R"roff(Turn the picture by
.I N
degrees clockwise (default 0).
)roff";
    case OptionId::FillColor:
      return R"roff(The colour of the area a turn leaves uncovered (default black).
)roff";
    case OptionId::Invert:
      return R"roff(Invert the colours of the finished picture.
)roff";
    case OptionId::NoValidate:
      return R"roff(Do not test the check digit.
)roff";
    case OptionId::Module:
      return R"roff(Draw
.I N
pixels per module (1 to 64; default 2).
Bars are exact multiples of
.IR N ;
every other position (margins, heights, text places) scales by
.IR N /2
and is rounded half up, and the digits are drawn at the scaled size.
Not together with
.BR \-\-x\-dim .
)roff";
    case OptionId::Dpi:
      return R"roff(The resolution recorded in BMP and PNG files, and used by
.B \-\-x\-dim
and for the size of vector files (default 96).
)roff";
    case OptionId::XDim:
      return R"roff(The module width wanted: for pictures the nearest whole number of pixels at
.BR \-\-dpi ,
with a note on standard error giving the width obtained when it differs;
for svg, pdf and eps exactly
.IR MM .
)roff";
    case OptionId::BarReduction:
      return R"roff(Bar width reduction against press gain: every dark bar (guard and add-on
bars too) is drawn
.I MM
narrower, or
.IR N %
of the module, each edge moved in by half of it; spaces widen by as much, the
digits stay as they are. Svg, pdf and eps narrow the bars exactly; pictures
by whole pixels at
.BR \-\-dpi ,
with a note on standard error giving the reduction obtained when it differs.
Refused where the narrowest bar would keep less than half a module.
Sheets and
.B \-\-report
draw and measure the bars as narrowed.
)roff";
    case OptionId::QuietZones:
      return R"roff(Blank margins of 11 modules left of the first bar and 7 right of the last.
)roff";
    case OptionId::Height:
      return R"roff(The height of the bars; the guard bars are longer.
)roff";
    case OptionId::Gs1:
      return R"roff(A symbol as GS1 specifies it: the quiet zones, bars 69.24 modules high (22.85
mm at X = 0.33 mm) unless
.BR \-\-height ,
guard bars 5 modules longer, the digits in OCR-B (package fonts-ocr-b) under
their modules, the leading one in the left quiet zone.
The digits' size follows from X: not together with
.BR \-\-font\-size .
)roff";
    case OptionId::IsbnText:
      return R"roff(For ISBN and ISSN codes: the number above the symbol, all its text in OCR-B
(package fonts-ocr-b).
.B \-\-gs1
does the same.
Not together with
.BR \-\-no\-text .
)roff";
    case OptionId::NoText:
      return R"roff(No digits.
)roff";
    case OptionId::Background:
      return R"roff(The colour behind the bars (default white);
.B none
makes it transparent (png, svg and pdf);
.BI cmyk: C , M , Y , K
as for
.BR \-\-bar\-color .
)roff";
    case OptionId::ColorSpace:
      return R"roff(.B rgb
(default) or
.BR cmyk :
pdf and eps paint every colour in process inks (DeviceCMYK), black as
true black, K alone (0/0/0/100).
)roff";
    case OptionId::Spot:
      return R"roff(Pdf and eps: the bars and digits in the spot ink
.IR NAME ,
on a plate of its own (a Separation colour space in PDF, the custom colour
operators in EPS);
.IR C , M , Y , K
(percent) is its process stand-in for proofs, by default the bars' colour.
Other formats refuse these colours, and so does
.BR \-\-invert .
)roff";
    case OptionId::DmShape:
      return R"roff(Data Matrix: square (the default) or rect, the smallest symbol of the shape
that holds the data.
)roff";
    case OptionId::DigitalLink:
      return R"roff(QR Code: an element string becomes a GS1 Digital Link URI under
.I P
(default https://id.gs1.org): the primary key and its key qualifiers in the
path in their defined order, every other AI in the query, percent-encoded
where a URI needs it. Without it, an element string is refused for QR Code:
libqrencode cannot make a GS1 QR Code (FNC1 first).
)roff";
    case OptionId::DlText:
      return R"roff(Print the Digital Link URI under the QR Code rather than its element string.
)roff";
    case OptionId::QrLevel:
      return R"roff(QR Code error correction: L, M (the default), Q or H.
)roff";
    case OptionId::With2d:
      return R"roff(The dual label, for an EAN-13, UPC-A or EAN-8 code: beside the linear symbol,
each in its own quiet zone, a datamatrix or qr (Digital Link) symbol carrying
(01) the code's GTIN-14 and the AIs of
.BR \-\-ai ,
at 1.5 times the linear symbol's X; one picture or vector file, named
.IB TYPE + 2DTYPE \- GTIN \- HASH\fR.
)roff";
    case OptionId::Ai:
      return R"roff(With
.BR \-\-with\-2d :
what the 2D symbol carries besides (01), as an element string, such as
.BR (10)ABC123(17)270101 .
)roff";
    case OptionId::Batch:
      return R"roff(Draw one picture for every line of
.I FILE
.RB ( \- :
standard input).
Blank lines and lines starting with
.B #
are skipped; spaces and tabs at either end, a carriage return and a UTF-8
byte-order mark are ignored.
A code given twice is drawn twice into the same, identical file.
Each bad line gets a message naming the line, the code and the reason, and the
batch goes on.
)roff";
    case OptionId::Column:
      return R"roff(With
.BR \-\-batch :
.I FILE
is CSV or TSV, as spreadsheets export them, and the codes are one field of
each line: field
.I N
(counting from 1), or the field that the first line, the header, names
.I NAME
(in any case).
The fields are split at tabs, semicolons or commas, whichever the first line
has most of, with quotes as RFC 4180 has them.
A field that is no code gets its message naming the line and why (empty,
not there, hyphens, not a digit), and the batch goes on.
)roff";
    case OptionId::Jobs:
      return R"roff(Draw
.I N
pictures at once (default: the number of cores).
)roff";
    case OptionId::Quiet:
      return R"roff(No progress bar and no summary line; the message of each code that fails
still appears.
)roff";
    case OptionId::Sheet:
      return R"roff(Lay the codes out on PDF pages of label stock, one GS1 symbol per label (as
.B \-\-gs1
draws it), centred on the label.
.I STOCK
is a name from
.B "\-\-sheet list"
(L7160, L7159, L7651, L7163 and L7165 on A4; 5160, 5163 and 5167 on US
Letter), or
.IB \%W x \%H : \%COLS x \%ROWS : \%TOP , \%LEFT : \%COLGAP , \%ROWGAP\c
.RI [: PAGE ]
in millimetres: the label's width and height, the labels across and down, the
margin above the first row and left of the first column, the gap between
columns and between rows, and the page
.RB ( a4 ,
the default,
.BR letter ,
or
.IB W x H\c
); labels that would reach past the page are refused.
The X-dimension is
.BR \-\-x\-dim 's
if the symbol fits the label at it, else the largest from 80% to 200% of the
nominal 0.330 mm at which the symbol, quiet zones and digits included, fits
(in whole printer dots with
.BR \-\-dpi );
when not even 80% fits, nothing is written.
A code that gives no symbol leaves its labels empty and the sheet goes on.
Sheets and
.B \-\-report
take EAN-13 codes, 2D symbols and dual labels (each of those at the largest X
of its symbol's GS1 range that fits its label; see
.BR "2D symbols" );
.BR \-\-angle ,
.B \-\-module
and
.B \-\-out\-dir
are refused with
.BR \-\-sheet .
The file is
.BR \-o 's
.IR FILE ,
by default
.BR \%labels.pdf ;
pages are written as they fill.
)roff";
    case OptionId::Copies:
      return R"roff(With
.BR \-\-sheet :
.I N
labels of each code (default 1).
)roff";
    case OptionId::StartLabel:
      return R"roff(With
.BR \-\-sheet :
the first
.I K
labels of the first sheet are used already; printing begins with label
.IR K +1
(labels count across, then down).
)roff";
    case OptionId::Print:
      return R"roff(Send the file written (a picture, or the sheet) to CUPS with
.BR lp (1),
to the default destination or to
.IR QUEUE ,
at its own size
.RB ( "\-o print\-scaling=none" ).
With
.B \-\-batch
it needs
.B \-\-sheet
(one file for the whole batch), and a file rather than standard output.
When
.B lp
is missing or refuses the job, the tool says why and exits with status 1;
the file stays written.
)roff";
    case OptionId::Verify:
      return R"roff(Read every picture back with a barcode decoder and report any that does not
scan as its own code (odd angles, inverted colours, a wrong check digit).
)roff";
    case OptionId::Report:
      return R"roff(Write no file; for each code say what a GS1 verifier would of its symbol as the
other options would draw it: the X-dimension and its magnification, the bar
height against the nominal 69.24 modules for that X, the quiet zones against
11 and 7 modules, the check digit, whether a module is a whole number of
pixels at the resolution (a picture's own, or
.BR \-\-dpi ),
and whether the reader scans it; then pass, or fail with every reason.
A table on standard output, or with
.B json
one JSON object a line (its fields are under
.BR "THE GS1 REPORT" ).
)roff";
    case OptionId::PrintGain:
      return R"roff(With
.BR \-\-report :
predict the ISO/IEC 15416 grade of each symbol as it will print (in whole
pixels at
.B \-\-dpi
for pictures, exactly at X for vector files, narrowed by
.BR \-\-bwr ),
each bar
.I MM
wider on the press (negative: narrower; default 0): edge determination, the
EAN/UPC reference decode and its decodability, symbol contrast, minimum
reflectance, edge contrast and modulation at 660 nm through a 0.152 mm
aperture, graded as "4.0/06/660". With
.B \-\-bwr
alone the grade is predicted at no gain.
)roff";
    case OptionId::Help:
      return R"roff(Show a summary of the options and exit.
)roff";
    case OptionId::Version:
      return R"roff(Show the version and exit.
)roff";
  }
  return "";
}

std::string ManualPage(std::string_view templateText, const std::map<std::string, std::string>& values) {
  std::string options;
  std::size_t described = 0;
  for (const ManualGroup& g : kManualGroups) {
    options += std::string(".SS ") + g.heading + "\n" + g.before;
    for (const OptionDef& o : kOptions) {
      if (o.group != g.group) continue;
      if (*ManualText(o.id) == '\0') throw ManualError(std::string("--") + o.longName + " has no paragraph");
      options += ".TP\n" + ManualHeading(o) + "\n" + ManualText(o.id);
      ++described;
    }
    options += g.after;
  }
  if (described != std::size(kOptions)) throw ManualError("an option's group has no heading in the manual");

  std::string page;
  bool filled = false;
  std::size_t start = 0;
  while (start < templateText.size()) {
    const std::size_t end = templateText.find('\n', start);
    std::string_view line = templateText.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? templateText.size() : end + 1;
    if (line == "@OPTIONS@") {
      page += options;
      filled = true;
      continue;
    }
    // @NAME@, NAME in capitals and underscores; any other '@' is text.
    for (std::size_t at; (at = line.find('@')) != std::string_view::npos;) {
      std::size_t close = at + 1;
      while (close < line.size() && (std::isupper(static_cast<unsigned char>(line[close])) || line[close] == '_'))
        ++close;
      if (close == at + 1 || close == line.size() || line[close] != '@') {
        page += std::string(line.substr(0, at + 1));
        line.remove_prefix(at + 1);
        continue;
      }
      const std::string name(line.substr(at + 1, close - at - 1));
      const auto value = values.find(name);
      if (value == values.end()) throw ManualError("the template asks for @" + name + "@, which has no value");
      page += std::string(line.substr(0, at)) + value->second;
      line.remove_prefix(close + 1);
    }
    page += std::string(line) + "\n";
  }
  if (!filled) throw ManualError("the template has no line @OPTIONS@ for the options");
  return page;
}

}  // namespace cli
