// --help: the usage lines, every option with its help, and the exit statuses.
#include "Help.h"

namespace cli {

const std::string& HelpText() {
  static const std::string text = R"(Usage: quillorin-cli [OPTION]... CODE
       quillorin-cli [OPTION]... --batch FILE
Draws the EAN-13 barcode of CODE (13 digits) as a picture file, or one
picture for every line of FILE.

Output:
  -o, --output FILE      write the picture to FILE ('-': standard output);
                         default CODE.bmp, or CODE.png with --format png
      --format bmp|png   picture format; default from FILE's extension, else
                         bmp (24-bit BMP; PNG 24-bit RGB; both at 96 dpi)
  -d, --out-dir DIR      write pictures named CODE.bmp (.png) into DIR,
                         created if missing; default the current directory

Drawing (the defaults are the window's start-up picture):
      --bar-color COLOR  colour of the bars and digits (default black)
  -s, --font-size N      size of the digits in points (default 10)
  -a, --angle N          turn the picture by N degrees clockwise (default 0)
      --fill-color COLOR colour of the area a turn leaves uncovered
                         (default black)
  -i, --invert           invert the colours of the finished picture
      --no-validate      do not test the check digit
  COLOR is #RRGGBB or black, white, red, green (#008000) or blue;
  N is a whole number from -32768 to 32767.

Batch:
      --batch FILE       one code per line ('-': standard input); blank lines
                         and lines starting with '#' are skipped, trailing
                         spaces and a CR ignored; a code given twice is drawn
                         twice into the same, identical file
  -j, --jobs N           draw N pictures at once (default: the number of cores)
  A summary (done, failed, time) ends every batch; a progress bar is shown
  when standard error is a terminal and the batch runs long.

Checking:
      --verify           read every picture back with a barcode decoder and
                         report any that does not scan as its own code
                         (odd angles, inverted colours, a wrong check digit)

  -h, --help             show this help and exit
  -V, --version          show the version and exit

Exit status:
  0  all pictures written (and, with --verify, scanned back)
  1  a code gave no picture (wrong length, a character that is not a digit,
     a file that could not be read or written), or the run stopped on an
     error such as an unwritable directory or a full disk
  2  the command line is wrong
  3  a check digit was wrong (the picture was written anyway)
  4  with --verify, a picture did not scan back to its code
  When several apply, 1 comes before 4, and 4 before 3.
)";;
  return text;
}

}  // namespace cli
