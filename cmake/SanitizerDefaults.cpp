// Linked into every program of a VQ_SANITIZE build. The font configuration library keeps its
// caches to the end of the process on purpose; those are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
