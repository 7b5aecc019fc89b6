#include "engine/render/png.h"

#include <png.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace qv {
namespace {

constexpr size_t kMessageSize = 256;

struct PngWriteState {
  char message[kMessageSize] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, kMessageSize, "libpng: %s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp out of here.
bool EncodeTo(FILE* file, const uint8_t* rgb, int width, int height, PngWriteState& state) {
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
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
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

std::string TempPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool SavePng(const std::string& path, std::span<const uint8_t> rgb, int width, int height, std::string* error) {
  if (error) error->clear();
  if (path.empty()) return Fail(error, "no file name given");
  if (width <= 0 || height <= 0) return Fail(error, "the image is empty");
  if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return Fail(error, "the pixel buffer does not match the image size");

  const std::string temp = TempPathFor(path);
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return Fail(error, "cannot create \"" + temp + "\": " + std::strerror(errno));
  PngWriteState state;
  bool ok = EncodeTo(file, rgb.data(), width, height, state);
  std::string why = state.message;
  if (ok && (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0)) {
    ok = false;
    why = std::string("cannot write \"") + temp + "\": " + std::strerror(errno);
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    why = std::string("cannot write \"") + temp + "\": " + std::strerror(errno);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = "cannot move the new file over \"" + path + "\": " + std::strerror(errno);
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Fail(error, why.empty() ? std::string("libpng failed") : why);
  }
  return true;
}

}  // namespace qv

namespace qv {

std::optional<std::vector<uint8_t>> EncodePng(std::span<const uint8_t> rgb, int width, int height, std::string* error) {
  if (error) error->clear();
  if (width <= 0 || height <= 0) {
    Fail(error, "the image is empty");
    return std::nullopt;
  }
  if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    Fail(error, "the pixel buffer does not match the image size");
    return std::nullopt;
  }
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = ::open_memstream(&data, &size);
  if (!stream) {
    Fail(error, std::string("cannot open a memory stream: ") + std::strerror(errno));
    return std::nullopt;
  }
  PngWriteState state;
  const bool ok = EncodeTo(stream, rgb.data(), width, height, state);
  const bool closed = std::fclose(stream) == 0;
  std::optional<std::vector<uint8_t>> bytes;
  if (ok && closed) {
    bytes.emplace(reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + size);
  } else {
    Fail(error, ok ? std::string("cannot finish the memory stream") : std::string(state.message));
  }
  std::free(data);
  return bytes;
}

}  // namespace qv
