/* SPDX-License-Identifier: Apache-2.0 */
/* libquillorin's C interface: retail barcodes (EAN-13, EAN-8, UPC-A, UPC-E,
   ISBN, ISSN, with EAN-2 and EAN-5 add-ons) read from their text, drawn as
   pixels or as BMP, PNG, SVG, PDF and EPS files, laid out on sheets of
   labels, judged as a GS1 verifier would, and read back from pixels.

   The rules every function keeps:

   - Status. Every function that can fail returns a quillorin_status:
     QUILLORIN_OK (0) on success, else the kind of failure. The message
     saying what went wrong and where is then quillorin_last_error(), for
     the thread that made the call, until that thread's next failing call.
     No C++ exception ever leaves the library, not even on running out of
     memory (QUILLORIN_ERROR_NO_MEMORY).
   - Outputs. Output parameters are written only on success; on failure
     pointers are set to NULL and sizes to 0 where that is said.
   - Memory. Every buffer the library hands out (bytes, text, pixels) is
     the caller's and is released with quillorin_free(). A symbol handle is
     released with quillorin_symbol_free(). Strings a handle returns belong
     to the handle and live as long as it does.
   - Threads. The library holds no state of its own but each thread's last
     error: any number of threads may call it at once, each with its own
     handles and buffers. One handle may be read from several threads at once.
   - Text. Strings are NUL-terminated UTF-8 (codes are ASCII); a NULL where
     a string is required gives QUILLORIN_ERROR_ARGUMENT.
   - Structs that may grow (quillorin_options, quillorin_sheet_options)
     begin with a size field. Fill them with their *_init function first,
     which sets size to the size your header knows, then change the fields
     you want. The library reads only the first size bytes; fields past
     them keep their defaults, so a program built with an older header keeps
     working. A size larger than the library's own is accepted only if the
     bytes past its struct are all zero (options it does not know are
     left at their defaults), else it is QUILLORIN_ERROR_ARGUMENT. New
     fields only ever go at the end, and every version of these structs
     is laid out with no padding inside it (a new 4-byte field comes with
     a reserved one), so that an older size always ends between two fields.

   Example (error handling shortened):

     quillorin_symbol* symbol;
     if (quillorin_symbol_read("4006381333931", QUILLORIN_EAN13, 1, &symbol) != QUILLORIN_OK) {
       fprintf(stderr, "%s\n", quillorin_last_error());
       return 1;
     }
     quillorin_write_file(symbol, QUILLORIN_PNG, NULL, "code.png");
     quillorin_symbol_free(symbol);
*/
#ifndef QUILLORIN_QUILLORIN_H
#define QUILLORIN_QUILLORIN_H

#include <quillorin/export.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status and errors --------------------------------------------------- */

typedef enum quillorin_status {
  QUILLORIN_OK = 0,
  QUILLORIN_ERROR_ARGUMENT = 1,  /* a NULL pointer, an enum value out of range, a bad size field */
  QUILLORIN_ERROR_CODE = 2,      /* the code text is no symbol of its type (see quillorin_last_error_position) */
  QUILLORIN_ERROR_OPTION = 3,    /* an option out of range, or two that do not go together */
  QUILLORIN_ERROR_FONT = 4,      /* the digits' font cannot be found (GS1: package fonts-ocr-b) */
  QUILLORIN_ERROR_FILE = 5,      /* a file could not be written; what was at its name is unchanged */
  QUILLORIN_ERROR_SHEET = 6,     /* a label stock that cannot be used, or labels no symbol fits */
  QUILLORIN_ERROR_NO_MEMORY = 7, /* memory ran out; nothing was made */
  QUILLORIN_ERROR_FAILED = 8     /* anything else: the message says what */
} quillorin_status;

/* The message of this thread's last failed call, e.g. "'4006381333932':
   check digit 2 is wrong: expected 1 (character 13)"; "" when this thread
   has had no failure. Never NULL. The text stays valid until this thread's
   next call into the library. */
QUILLORIN_API const char* quillorin_last_error(void);

/* For this thread's last QUILLORIN_ERROR_CODE: the index (from 0) in the
   code text of the character at fault, or of the start of the part at
   fault. SIZE_MAX after any other failure, or where no one place is. */
QUILLORIN_API size_t quillorin_last_error_position(void);

/* For this thread's last QUILLORIN_ERROR_CODE about a wrong check digit:
   the check character the code calls for ('0'..'9', 'X' for an ISBN-10 or
   ISSN). 0 after any other failure. */
QUILLORIN_API char quillorin_last_error_expected_check_digit(void);

/* The library's version, "MAJOR.MINOR.PATCH" (static storage; never NULL). */
QUILLORIN_API const char* quillorin_version(void);

/* Releases a buffer the library handed out (bytes, text, pixel data).
   NULL is allowed and does nothing. */
QUILLORIN_API void quillorin_free(void* buffer);

/* ---- Symbols --------------------------------------------------------------- */

typedef enum quillorin_type {
  QUILLORIN_EAN13 = 0,
  QUILLORIN_EAN8 = 1,
  QUILLORIN_UPCA = 2,
  QUILLORIN_UPCE = 3,
  QUILLORIN_ISBN = 4,
  QUILLORIN_ISSN = 5,
  QUILLORIN_TYPE_RANGE = 0x7FFFFFFF /* no type: makes any int a value of the enum, as C lets callers pass */
} quillorin_type;

/* A code read into its symbol. Opaque; made by quillorin_symbol_read. */
typedef struct quillorin_symbol quillorin_symbol;

/* Reads text, "[TYPE:]CODE[+ADDON]", as a code of type (a prefix such as
   "upca:" wins over it):
     EAN-13: 12 or 13 digits; EAN-8: 7 or 8; UPC-A: 11 or 12; UPC-E: 6, 7
     or 8 digits, or an 11- or 12-digit UPC-A code that compresses; ISBN:
     an ISBN-10 or ISBN-13, hyphens allowed; ISSN: NNNN-NNNC, optionally
     -NN (the issue code), or its 977 EAN-13 code; ADDON: 2 or 5 digits.
   A check digit left off is worked out. With validate non-zero a wrong
   check digit is QUILLORIN_ERROR_CODE (quillorin_last_error_expected_check_digit
   says the right one); with validate 0 it is kept as given.
   On success *symbol is a new handle (release it with quillorin_symbol_free);
   on failure *symbol is NULL.
   Returns QUILLORIN_OK, QUILLORIN_ERROR_CODE, QUILLORIN_ERROR_ARGUMENT
   (text or symbol NULL, type out of range), QUILLORIN_ERROR_NO_MEMORY. */
QUILLORIN_API quillorin_status quillorin_symbol_read(const char* text, quillorin_type type, int validate,
                                                     quillorin_symbol** symbol);

/* Releases a symbol. NULL is allowed and does nothing. */
QUILLORIN_API void quillorin_symbol_free(quillorin_symbol* symbol);

/* The symbol's type (its prefix's, else the one it was read as).
   A NULL symbol gives QUILLORIN_EAN13. */
QUILLORIN_API quillorin_type quillorin_symbol_type(const quillorin_symbol* symbol);

/* The digits the bars carry (13 for EAN-13, ISBN, ISSN; 8 for EAN-8 and
   UPC-E; 12 for UPC-A), the add-on's digits ("" without one), and what a
   reader reads back ("DIGITS" or "DIGITS+ADDON"). Owned by the symbol.
   A NULL symbol gives "". */
QUILLORIN_API const char* quillorin_symbol_digits(const quillorin_symbol* symbol);
QUILLORIN_API const char* quillorin_symbol_add_on(const quillorin_symbol* symbol);
QUILLORIN_API const char* quillorin_symbol_reads_as(const quillorin_symbol* symbol);

/* The check character given (or worked out) and the one the code calls
   for; for an ISBN-10 or ISSN their own mod-11 character ('X' for ten).
   They differ only when the symbol was read with validate 0 and the check
   digit is wrong. A NULL symbol gives 0. */
QUILLORIN_API char quillorin_symbol_check_digit(const quillorin_symbol* symbol);
QUILLORIN_API char quillorin_symbol_expected_check_digit(const quillorin_symbol* symbol);

/* ---- Drawing options ------------------------------------------------------- */

typedef enum quillorin_format {
  QUILLORIN_BMP = 0,
  QUILLORIN_PNG = 1,
  QUILLORIN_SVG = 2,
  QUILLORIN_PDF = 3,
  QUILLORIN_EPS = 4,
  QUILLORIN_FORMAT_RANGE = 0x7FFFFFFF /* no format: makes any int a value of the enum */
} quillorin_format;

/* quillorin-cli's drawing options, with its defaults: left as
   quillorin_options_init sets them, a symbol is the window's own picture.
   Colours are 0xRRGGBB. A value of 0 in a field marked "0: unset" leaves
   that option out. Values out of range, or options that do not go
   together, are QUILLORIN_ERROR_OPTION where they are used, and the
   message names the option by its C++ name (fontSize for font_size). */
typedef struct quillorin_options {
  size_t size;         /* sizeof(quillorin_options); set by quillorin_options_init */
  double dpi;          /* --dpi, 0 < dpi <= 10000; 0: unset (96) */
  double x_dimension;  /* --x-dim, millimetres, 0 < x <= 1000; 0: unset */
  double bar_height;   /* --height, the data bars, millimetres, 0 < h <= 1000; 0: unset */
  uint32_t bar_color;  /* --bar-color; 0x000000 */
  int32_t font_size;   /* --font-size, points, 1..768; 0: unset (10); not with gs1 */
  int32_t angle;       /* --angle, degrees, -32768..32767; 0 */
  uint32_t fill_color; /* --fill-color, around a symbol turned by other than quarter turns; 0x000000 */
  int32_t invert;      /* --invert; 0 */
  int32_t isbn_text;   /* --isbn-text, the caption above an ISBN or ISSN; 0; not with no_text */
  int32_t module;      /* --module, pixels per module, 1..64; 0: unset (2); not with x_dimension */
  int32_t quiet_zones; /* --quiet-zones: 11 modules left, 7 right; 0 */
  int32_t gs1;         /* --gs1: GS1 quiet zones, height, guards and OCR-B digits; 0 */
  int32_t no_text;     /* --no-text; 0 */
  uint32_t background; /* --background; 0xFFFFFF */
  int32_t transparent; /* --background none: PNG, SVG and PDF only; 0 */
} quillorin_options;

/* Sets every field of *options to its default and size to
   sizeof(quillorin_options). NULL is allowed and does nothing. */
QUILLORIN_API void quillorin_options_init(quillorin_options* options);

/* ---- Files --------------------------------------------------------------- */

/* The symbol's file in format, byte for byte what quillorin-cli writes for
   the same options; options NULL: the defaults. On success *bytes is a new
   buffer of *size bytes (release it with quillorin_free); on failure NULL and 0.
   Returns QUILLORIN_OK, QUILLORIN_ERROR_ARGUMENT, QUILLORIN_ERROR_OPTION
   (e.g. transparent with BMP or EPS), QUILLORIN_ERROR_FONT,
   QUILLORIN_ERROR_NO_MEMORY, QUILLORIN_ERROR_FAILED. */
QUILLORIN_API quillorin_status quillorin_encode(const quillorin_symbol* symbol, quillorin_format format,
                                                const quillorin_options* options, unsigned char** bytes, size_t* size);

/* quillorin_encode, written to path: a new file appears whole, an existing
   one is replaced whole (keeping its permissions), a symbolic link is
   followed, a device or pipe is written into, a directory is refused. On
   failure nothing at path has changed and no temporary file is left.
   Returns what quillorin_encode returns, and QUILLORIN_ERROR_FILE. */
QUILLORIN_API quillorin_status quillorin_write_file(const quillorin_symbol* symbol, quillorin_format format,
                                                    const quillorin_options* options, const char* path);

/* ---- Pixels -------------------------------------------------------------- */

typedef enum quillorin_layout {
  QUILLORIN_GREY = 0,                 /* 1 byte a pixel: 0 black .. 255 white */
  QUILLORIN_RGBA = 1,                 /* 4 bytes a pixel: red, green, blue, alpha (255 opaque) */
  QUILLORIN_LAYOUT_RANGE = 0x7FFFFFFF /* no layout: makes any int a value of the enum */
} quillorin_layout;

/* Rows from the top, each stride bytes apart, in data. */
typedef struct quillorin_pixels {
  int32_t width, height;
  size_t stride;
  quillorin_layout layout;
  double dpi; /* the resolution the symbol's BMP or PNG file records */
  unsigned char* data;
} quillorin_pixels;

/* The symbol's pixels, as its BMP or PNG file holds them: at module pixels
   a module, or x_dimension rounded to whole pixels at dpi. Grey is the
   luminance (0.299 R + 0.587 G + 0.114 B); a transparent background is
   white in grey and alpha 0 in RGBA. On success *pixels is filled in and
   pixels->data is a new buffer (release it with quillorin_free); on failure
   *pixels is all zero.
   Returns QUILLORIN_OK, QUILLORIN_ERROR_ARGUMENT, QUILLORIN_ERROR_OPTION,
   QUILLORIN_ERROR_FONT, QUILLORIN_ERROR_NO_MEMORY, QUILLORIN_ERROR_FAILED
   (a picture larger than the library draws, about 512 MiB). */
QUILLORIN_API quillorin_status quillorin_draw(const quillorin_symbol* symbol, const quillorin_options* options,
                                              quillorin_layout layout, quillorin_pixels* pixels);

/* Reads width x height pixels of layout, rows stride bytes apart from
   data (the caller's, not kept), with a real barcode reader as a scanner
   would: on white paper, upright or turned by quarter turns, any retail
   symbol and its add-on. On success *text is a new string (release it with
   quillorin_free): "DIGITS" or "DIGITS+ADDON" as the reader read them (an
   ISBN or ISSN reads as its EAN-13 digits), or NULL when nothing was read.
   Returns QUILLORIN_OK, QUILLORIN_ERROR_ARGUMENT (NULL data or text, a size
   that is not positive, a stride less than a row),
   QUILLORIN_ERROR_NO_MEMORY, QUILLORIN_ERROR_FAILED. */
QUILLORIN_API quillorin_status quillorin_read_pixels(const unsigned char* data, int32_t width, int32_t height,
                                                     size_t stride, quillorin_layout layout, char** text);

/* ---- Sheets of labels ------------------------------------------------------ */

typedef struct quillorin_sheet_options {
  size_t size;                      /* sizeof(quillorin_sheet_options); set by quillorin_sheet_options_init */
  const char* stock;                /* a stock's name ("L7160", any case) or the custom form
                                       WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE]; NULL: "L7160" */
  const quillorin_options* drawing; /* the symbols' look, NULL: defaults; gs1 is implied, angle must
                                       be 0, module and font_size do not apply; at x_dimension when it
                                       fits, else the largest X that fits (whole pixels at dpi if set) */
  int32_t copies;                   /* labels each code takes, 1..1000000; 1 */
  int32_t start_label;              /* labels of the first sheet already used, 0..labels a sheet - 1; 0 */
  int32_t validate;                 /* count a wrong check digit (drawn all the same); 1 */
  int32_t verify;                   /* read each symbol back as printed; 0 */
} quillorin_sheet_options;

/* Sets every field to its default and size to sizeof(quillorin_sheet_options).
   NULL is allowed and does nothing. */
QUILLORIN_API void quillorin_sheet_options_init(quillorin_sheet_options* options);

/* What became of the sheet and of each code. */
typedef struct quillorin_label_result {
  int32_t placed;            /* 0: its labels stay empty; problem says why */
  int32_t check_digit_wrong; /* placed, but its check digit is wrong (with validate) */
  int32_t scan_failed;       /* with verify: it did not read back as its code */
  char expected_check_digit; /* when check_digit_wrong */
  const char* problem;       /* "" when placed */
  const char* decoded;       /* with verify: what the reader read, "" nothing */
} quillorin_label_result;

typedef struct quillorin_sheet_result {
  double x_dimension; /* millimetres */
  int64_t pages, labels;
  size_t done, failed, check_digit_wrong, scan_failed;
  size_t count;                  /* entries in codes: one for each code given, in order */
  quillorin_label_result* codes; /* one buffer with the strings it points to: quillorin_free(codes) */
} quillorin_sheet_result;

/* Lays codes[0..count-1] (EAN-13 code texts, each "CODE" or "CODE+ADDON")
   on the labels of a stock, each on options->copies labels in turn from
   options->start_label on; a code that gives no symbol leaves its labels
   empty and its result says why. When path is not NULL the document is
   written there whole (as quillorin_write_file writes) and *bytes, *size
   are not touched (they may be NULL); when path is NULL it goes to *bytes,
   a new buffer of *size bytes (release it with quillorin_free). result may
   be NULL; else it is filled in and result->codes must be released with
   quillorin_free. On failure nothing is handed out, nothing is written,
   and *result is all zero.
   Returns QUILLORIN_OK (even when codes failed: see result),
   QUILLORIN_ERROR_ARGUMENT (codes NULL with count > 0, a NULL code, both
   path and bytes NULL), QUILLORIN_ERROR_OPTION, QUILLORIN_ERROR_SHEET,
   QUILLORIN_ERROR_FONT, QUILLORIN_ERROR_FILE, QUILLORIN_ERROR_NO_MEMORY,
   QUILLORIN_ERROR_FAILED. */
QUILLORIN_API quillorin_status quillorin_sheet(const char* const* codes, size_t count,
                                               const quillorin_sheet_options* options, const char* path,
                                               unsigned char** bytes, size_t* size, quillorin_sheet_result* result);

/* ---- The GS1 report -------------------------------------------------------- */

/* What a GS1 verifier would say of code (an EAN-13 code text) drawn as
   options say in format, or, when sheet is not NULL, as on the labels of
   that stock (gs1 implied). *json is a new string (release it with
   quillorin_free): the line quillorin-cli --report=json writes for the
   code, newline included, whose fields are the report's (a code that
   gives no symbol gets a report that says so); *pass is 1 when the symbol
   passes, else 0 (pass may be NULL).
   Returns QUILLORIN_OK, QUILLORIN_ERROR_ARGUMENT, QUILLORIN_ERROR_OPTION,
   QUILLORIN_ERROR_SHEET, QUILLORIN_ERROR_FONT, QUILLORIN_ERROR_NO_MEMORY,
   QUILLORIN_ERROR_FAILED. */
QUILLORIN_API quillorin_status quillorin_report(const char* code, const quillorin_options* options,
                                                quillorin_format format, const char* sheet, char** json, int* pass);

#ifdef __cplusplus
}
#endif

#endif /* QUILLORIN_QUILLORIN_H */
