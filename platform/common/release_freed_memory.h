#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace common {

// Hands the heap this process has freed back to the system. glibc keeps
// freed heap mapped: tens of megabytes after a large body, more after a
// quarter-gigabyte one. Does nothing elsewhere.
inline void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace common
