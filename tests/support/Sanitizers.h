#pragma once

// Whether the tests run under AddressSanitizer, which reserves terabytes of address space up
// front: a test that limits the address space cannot run under it.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

/// Skips the running test under AddressSanitizer; for tests that limit the address space. The
/// empty branch keeps an `else` after the macro from pairing with its `if`.
#define SKIP_UNDER_ADDRESS_SANITIZER() \
    if (!UnderAddressSanitizer) {      \
    } else                             \
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows"
