#include "engine/render/png.h"

namespace qv {

bool SavePng(const std::string&, std::span<const uint8_t>, int, int, std::string* error) {
  if (error) *error = "not written yet";
  return false;
}

}  // namespace qv
