/*
 * Base64-encodes a string's bytes with the installed library's encoder, for use from outside this
 * file.
 */
#include <string>
#include <vector>

#include <pelvane/encoding/base64.h>

std::string PluginEncode(const std::string& text) {
  return base64::encode(std::vector<unsigned char>(text.begin(), text.end()));
}
