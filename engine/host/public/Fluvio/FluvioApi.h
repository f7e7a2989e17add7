#pragma once
// Marks the public surface of the shared library; everything else stays hidden.

#if defined(_WIN32)
#if defined(FLUVIO_BUILDING_LIBRARY)
#define FLUVIO_API __declspec(dllexport)
#else
#define FLUVIO_API __declspec(dllimport)
#endif
#else
#define FLUVIO_API __attribute__((visibility("default")))
#endif
