// The sanitizers' default settings for every program built with them.
//
// The address sanitizer's tracking of dynamic thread-local blocks misreads the blocks this C
// library gives the GL driver's modules, and the leak check at exit then walks a wild range and
// crashes; dynamic thread-local blocks are not followed. A leak is never hidden by this: a block
// held only from one would be reported.
//
// The leak check skips the leaks of third-party libraries listed in host_leak_suppressions.txt.

extern "C" const char *__asan_default_options();
extern "C" const char *__lsan_default_suppressions();

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return
#include "host_leak_suppressions.inc"
        ;
}
