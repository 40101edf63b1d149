/* SPDX-License-Identifier: Apache-2.0 */
/* An EAN-13 code drawn as a PNG file with libquillorin's C interface:
     ean13-png CODE FILE.png
   CODE is 13 digits, or 12 and the check digit is worked out, optionally
   followed by +ADDON (2 or 5 digits). The picture is the one
   quillorin-cli CODE -o FILE.png draws. */
#include <quillorin/quillorin.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s CODE FILE.png\n", argv[0]);
    return 2;
  }
  quillorin_symbol* symbol = NULL;
  if (quillorin_symbol_read(argv[1], QUILLORIN_EAN13, 1, &symbol) != QUILLORIN_OK) {
    fprintf(stderr, "%s: %s\n", argv[0], quillorin_last_error());
    return 1;
  }
  /* The defaults are quillorin-cli's: change fields here, e.g. options.gs1 = 1. */
  quillorin_options options;
  quillorin_options_init(&options);
  const quillorin_status status = quillorin_write_file(symbol, QUILLORIN_PNG, &options, argv[2]);
  if (status != QUILLORIN_OK)
    fprintf(stderr, "%s: %s\n", argv[0], quillorin_last_error());
  else
    printf("%s: %s\n", argv[2], quillorin_symbol_reads_as(symbol));
  quillorin_symbol_free(symbol);
  return status == QUILLORIN_OK ? 0 : 1;
}
