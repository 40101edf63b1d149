/* SPDX-License-Identifier: Apache-2.0 */
/* quillorin.h as a C program includes it (built as C99, pedantic): the
   library called from C, for CApiTest. */
#include <quillorin/quillorin.h>

#include "CHeaderUse.h"

int DrawFromC(const char* code, const char* path) {
  quillorin_symbol* symbol = NULL;
  quillorin_options options;
  quillorin_status status = quillorin_symbol_read(code, QUILLORIN_EAN13, 1, &symbol);
  if (status != QUILLORIN_OK) return (int)status;
  quillorin_options_init(&options);
  options.gs1 = 1;
  options.x_dimension = 0.33;
  options.dpi = 600;
  status = quillorin_write_file(symbol, QUILLORIN_PNG, &options, path);
  quillorin_symbol_free(symbol);
  return (int)status;
}
