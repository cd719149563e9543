#pragma once
// Caps the address space of a (child) process at what it uses now and `headroom` bytes more, so
// that a runaway allocation fails at once (std::bad_alloc) instead of taking the machine's memory.
// Under AddressSanitizer, whose shadow memory needs more address space than any cap allows,
// nothing is capped.

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace test_support {

// Whether a process's memory growth says anything of the program's own: AddressSanitizer keeps
// freed blocks in quarantine (256 MB by default) and adds shadow memory, so under it it does not.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryGrowthIsMeasured = false;
#else
inline constexpr bool kMemoryGrowthIsMeasured = true;
#endif

inline void CapAddressSpace(rlim_t headroom) {
#if !defined(__SANITIZE_ADDRESS__)
  unsigned long pages = 0;
  if (FILE* statm = fopen("/proc/self/statm", "r")) {
    if (fscanf(statm, "%lu", &pages) != 1) pages = 0;
    fclose(statm);
  }
  const rlim_t used = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
  const rlimit limit{used + headroom, used + headroom};
  setrlimit(RLIMIT_AS, &limit);
#else
  (void)headroom;
#endif
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes, or -1 when it cannot be read.
inline long long ProcessStatus(const char* key) {
  long long kib = -1;
  if (FILE* status = fopen("/proc/self/status", "r")) {
    char line[256];
    const size_t length = strlen(key);
    while (fgets(line, sizeof line, status))
      if (strncmp(line, key, length) == 0 && line[length] == ':') {
        kib = std::stoll(std::string(line + length + 1));
        break;
      }
    fclose(status);
  }
  return kib < 0 ? -1 : kib * 1024;
}

}  // namespace test_support
