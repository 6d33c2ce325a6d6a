// The address sanitizer's default options for every program built with it. Its tracking of
// dynamic thread-local blocks misreads the blocks this C library gives the GL driver's modules,
// and the leak check at exit then walks a wild range and crashes; dynamic thread-local blocks
// are not followed. A leak is never hidden by this: a block held only from one would be reported.

extern "C" const char *__asan_default_options();

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
