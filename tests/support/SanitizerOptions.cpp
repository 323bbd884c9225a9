// The sanitizer settings of every test and bench program. The runtimes look these functions up
// when the program starts, so this file is compiled into each program rather than archived.

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its process-wide caches behind encoded pointers, which the leak checker cannot
// follow; it would report them at every exit and hide real leaks among them. Releasing them
// instead (FcFini) races with Pango's own font loading thread.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

#if defined(__SANITIZE_THREAD__)
// Pango hands Fontconfig's set-up to a thread of its own; Fontconfig orders its threads with
// atomics in code the race checker does not see, so every first font looks like a race there.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\n";
}
#endif
