#pragma once
// A full disk for the writers' tests: while a FullDisk lives, every write of the text file
// layer takes part of its bytes and then fails with ENOSPC, as a disk that fills up does.
#include "common/textfile.h"

#include <cerrno>
#include <unistd.h>

namespace qvt::testing {

inline long write_half_then_fail(int fd, const void* data, unsigned long size) {
  static bool wrote = false;
  if (!wrote && size > 1) {
    wrote = true;
    return ::write(fd, data, size / 2);
  }
  wrote = false;
  errno = ENOSPC;
  return -1;
}

struct FullDisk {
  FullDisk() { old = set_write_call(write_half_then_fail); }
  ~FullDisk() { set_write_call(old); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  WriteCall old;
};

}  // namespace qvt::testing
