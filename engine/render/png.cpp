/*
 * Encodes RGB rows as PNG bytes in memory with libpng, then optionally writes them to disk.
 * SavePng goes through EncodePng, which checks the sizes and hands EncodeTo the output vector and
 * an error state. libpng reaches both through its callbacks: AppendBytes grows the vector, and
 * OnPngError fills the message and jumps back into EncodeTo.
 */
#include "engine/render/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "engine/platform/file_io.h"

namespace qv {
namespace {

constexpr size_t kMessageSize = 256;

struct PngWriteState {
  char message[kMessageSize] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, kMessageSize, "libpng: %s", message ? message : "unknown error");
  // libpng requires an error handler not to return, so control goes to the setjmp in EncodeTo.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp out of here.
bool EncodeTo(std::vector<uint8_t>* out, const uint8_t* rgb, int width, int height, PngWriteState& state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(state.message, kMessageSize, "libpng: out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(state.message, kMessageSize, "libpng: out of memory");
    return false;
  }
  // A libpng error in the calls below resumes here with a nonzero value. Both pointers were set
  // before setjmp and not changed since, so they are still valid to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + static_cast<size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Result<std::vector<uint8_t>> EncodePng(std::span<const uint8_t> rgb, int width, int height) {
  if (width <= 0 || height <= 0) return MakeError("the image is empty");
  // png_write_row gets no buffer length, so this check keeps it from reading past the end; a 2 by
  // 2 image needs exactly 12 bytes.
  if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return MakeError("the pixel buffer does not match the image size");
  // The vector and the state live in this frame, outside the one the error jump lands in, so they
  // are destroyed normally on failure too.
  std::vector<uint8_t> encoded;
  PngWriteState state;
  if (!EncodeTo(&encoded, rgb.data(), width, height, state))
    return MakeError(state.message[0] != '\0' ? std::string(state.message) : std::string("libpng failed"));
  return encoded;
}

Status SavePng(const std::string& path, std::span<const uint8_t> rgb, int width, int height) {
  if (path.empty()) return MakeError("no file name given");
  Result<std::vector<uint8_t>> encoded = EncodePng(rgb, width, height);
  if (!encoded) return encoded.GetError();
  return WriteFileAtomically(path, *encoded);
}

}  // namespace qv
