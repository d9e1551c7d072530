// The loader of base containers on arbitrary bytes: it either loads a base or refuses it with a
// readable message; it never crashes, leaks or hangs.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/base_file.h"
#include "base/secret_box.h"
#include "common/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static menu::base::SecretBox secrets(std::filesystem::temp_directory_path() / "menu-fuzz-key" /
                                         "secret.key");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto book = menu::base::load_base_container_bytes(bytes, "data.mnx", secrets);
        if (book->sheets.count() < 2) std::abort();
    } catch (const menu::Error& error) {
        if (std::string_view(error.what()).empty()) std::abort();
    }
    return 0;
}
