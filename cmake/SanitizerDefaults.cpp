// Settings of the sanitizers, linked into every program of a sanitizer build.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Allocations that the system's GUI and font libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libX11.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libatk-1.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:psqlodbcw.so\n"  // the PostgreSQL driver on its own error path
           "leak:libatspi.so\n"
           "leak:libfreetype.so\n";
}
