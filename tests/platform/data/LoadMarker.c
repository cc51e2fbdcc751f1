/* A library that must never be loaded: on loading it appends a line to the file that
   LOAD_MARKER_FILE names. It stands in for an ODBC driver or a SQLite extension named
   by a hostile connection string. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void MarkLoaded(void) {
    const char* path = getenv("LOAD_MARKER_FILE");
    if (!path)
        return;
    FILE* f = fopen(path, "a");
    if (f) {
        fputs("loaded\n", f);
        fclose(f);
    }
}
