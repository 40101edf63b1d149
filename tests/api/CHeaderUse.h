/* SPDX-License-Identifier: Apache-2.0 */
/* The C side of CApiTest. */
#ifndef QUILLORIN_TESTS_C_HEADER_USE_H
#define QUILLORIN_TESTS_C_HEADER_USE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes code's GS1 symbol at 0.33 mm and 600 dpi as a PNG at path; the status. */
int DrawFromC(const char* code, const char* path);

#ifdef __cplusplus
}
#endif

#endif
