/* SPDX-License-Identifier: Apache-2.0 */
/* QUILLORIN_API: what marks a function or class as part of libquillorin's
   interface. The library is built with everything else hidden. */
#ifndef QUILLORIN_EXPORT_H
#define QUILLORIN_EXPORT_H

#if defined(_WIN32)
#if defined(QUILLORIN_BUILDING_LIBRARY)
#define QUILLORIN_API __declspec(dllexport)
#else
#define QUILLORIN_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define QUILLORIN_API __attribute__((visibility("default")))
#else
#define QUILLORIN_API
#endif

#endif /* QUILLORIN_EXPORT_H */
