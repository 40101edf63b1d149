// SPDX-License-Identifier: Apache-2.0
/* The floor for a batch of pictures: writes COUNT files of SIZE bytes each
 * into DIR, named like the command-line tool names its pictures (13 digits
 * and ".bmp"), with nothing but open, write and close. Run it on a fresh,
 * empty directory, as the tool is measured.
 *
 * usage: quillorin-write-files-floor DIR [COUNT [SIZE]]
 * defaults: 10000 files of 47454 bytes (a 210 x 75 24-bit BMP). */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s DIR [COUNT [SIZE]]\n", argv[0]);
    return 2;
  }
  const char* dir = argv[1];
  const long count = argc > 2 ? atol(argv[2]) : 10000;
  const long size = argc > 3 ? atol(argv[3]) : 47454;
  if (mkdir(dir, 0777) != 0) {
    /* an existing directory is fine */
    struct stat st;
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
      perror(dir);
      return 1;
    }
  }
  char* bytes = calloc((size_t)size, 1);
  if (!bytes) return 1;
  memcpy(bytes, "BM", size >= 2 ? 2 : (size_t)size);
  char name[4096];
  for (long i = 0; i < count; ++i) {
    snprintf(name, sizeof name, "%s/%013ld.bmp", dir, 4370148000000L + i);
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, bytes, (size_t)size) != size || close(fd) != 0) {
      perror(name);
      return 1;
    }
  }
  free(bytes);
  return 0;
}
