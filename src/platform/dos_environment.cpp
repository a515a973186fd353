// The environment block: the host's variables, with PATH and COMSPEC in DOS form.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace dosimpl {
std::vector<std::string> DosEnvironmentFromHost(char** env) {
  const char* dosPath = std::getenv("BRIXEL_PATH");
  std::string path = std::string("PATH=") + (dosPath != nullptr ? dosPath : "Z:\\");
  std::string comspec = "COMSPEC=" + std::string(kComspec);
  std::vector<std::string> out;
  bool havePath = false;
  bool haveComspec = false;
  for (char** e = env; e != nullptr && *e != nullptr; ++e) {
    std::string entry = *e;
    std::size_t eq = entry.find('=');
    // An entry without '=' or starting with it has no name and is dropped.
    if (eq == std::string::npos || eq == 0) continue;
    std::string_view name(entry.data(), eq);
    if (name == "PATH") {
      entry = path;
      havePath = true;
    } else if (name == "COMSPEC") {
      entry = comspec;
      haveComspec = true;
    }
    out.push_back(std::move(entry));
  }
  if (!haveComspec) out.push_back(comspec);
  if (!havePath) out.push_back(path);
  return out;
}
}  // namespace dosimpl

// The '=' in the key keeps "PATH" from matching "PATHEXT=...". The first match wins, and a missing
// variable looks the same as an empty one.
std::string Dos::getEnv(std::string_view name) const {
  std::string key = dosimpl::UpperAscii(name) + "=";
  for (const std::string& entry : environment_) {
    if (entry.compare(0, key.size(), key) == 0) return entry.substr(key.size());
  }
  return "";
}

}  // namespace brixel::platform
