// libFuzzer entry for one saved root; the root is chosen when building (SILKLOOP_FUZZ_ROOT), one
// executable per root, so that each has its own corpus and coverage.
#include <cstddef>
#include <cstdint>

#include "SaveRootTarget.h"

#ifndef SILKLOOP_FUZZ_ROOT
#error "SILKLOOP_FUZZ_ROOT names the root this target loads"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsave::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsave::RunOne(SILKLOOP_FUZZ_ROOT, data, size);
  return 0;
}
