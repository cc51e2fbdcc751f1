/* A control library stand-in: counts its registrations and records them in the file
   that REGISTRATION_PROBE_FILE names. */
#include <stdio.h>
#include <stdlib.h>

static int g_count;

int RegistrationCount(void) {
    return g_count;
}

long DllRegisterServer(void) {
    ++g_count;
    const char* path = getenv("REGISTRATION_PROBE_FILE");
    if (path) {
        FILE* f = fopen(path, "a");
        if (f) {
            fputs("registered\n", f);
            fclose(f);
        }
    }
    return 0;
}
