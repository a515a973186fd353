#pragma once
// A folder of its own for one test, under the temporary folder (brixel-<tag>-XXXXXX), removed
// with everything in it when the object goes, read-only entries included.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace brixel::testing {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("brixel-" + tag + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("no scratch folder " + tmpl);
    path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->is_directory(ec) && !it->is_symlink(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace brixel::testing
