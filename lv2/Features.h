#pragma once
// The data a host passed with the feature `uri` at instantiation; null when
// it does not offer it (or passed no features at all).
#include <lv2/core/lv2.h>

#include <cstring>

inline const void* FindFeature(const LV2_Feature* const* features, const char* uri) {
  for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f)
    if (std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
  return nullptr;
}
