/*
 * Exits 1 unless PluginEncode, defined elsewhere, turns "foo" into "Zm9v".
 */
#include <cstdio>
#include <string>

std::string PluginEncode(const std::string& text);

int main() {
  if (PluginEncode("foo") != "Zm9v") {
    std::puts("the plugin gave another text");
    return 1;
  }
  return 0;
}
