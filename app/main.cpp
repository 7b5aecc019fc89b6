// quadvision: four mini-games at once on four TV screens.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program's own name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const qv::ParseResult parsed = qv::ParseOptions(args);
  // A rejected command line puts the error and usage on stderr and exits 2; requested help goes to
  // stdout and exits 0.
  if (!parsed.options) {
    std::fprintf(stderr, "quadvision: %s\n%s", parsed.error.c_str(), qv::UsageText().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(qv::UsageText().c_str(), stdout);
    return 0;
  }
  return qv::RunGame(*parsed.options);
}
