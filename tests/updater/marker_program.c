// Stands for a new VantrelDesk in the updater's tests: run, it creates the file
// "VantrelDesk.started" in its working folder and ends. No C library, so that it stays small.
static long Call3(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return result;
}

void _start(void) {
  static const char name[] = "VantrelDesk.started";
  const long fd = Call3(2 /* open */, (long)name, 0101 /* O_WRONLY | O_CREAT */, 0644);
  if (fd >= 0) Call3(3 /* close */, fd, 0, 0);
  Call3(60 /* exit */, 0, 0, 0);
  for (;;) {
  }
}
