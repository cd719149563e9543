#pragma once
// How the program's heap grows. Printing a run of bills allocates and frees tens of megabytes
// per page (page images, PDF streams); with glibc's default the heap is grown and trimmed back
// to the system again and again, and that page-fault churn took more time than the drawing.

#include <malloc.h>

namespace system_layer {

// Grows and trims the heap 64 MB at a time. Memory that is asked for but not touched costs
// nothing, so the peak resident size stays the same. Call once, first thing in main().
// Setting it turns off glibc's own raising of the size from which a block gets a mapping of its
// own, so that size is set too: otherwise every buffer of 128 KB or more (a page's PDF stream as
// it is compressed) is mapped and unmapped again, page by page.
inline void KeepHeapHeadroom()
{
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace system_layer
