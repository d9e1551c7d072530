// Protection of the server password kept in the base: it is sealed with a key that belongs to
// the user (a key file readable only by its owner), so the base file itself never holds it in
// clear and a base copied to another account or machine does not give it away.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/environment.h"

namespace menu::base {

// $XDG_CONFIG_HOME/menu-editor/secret.key, or ~/.config/menu-editor/secret.key when
// XDG_CONFIG_HOME is unset, empty or relative. Throws menu::Error when HOME is not set either.
std::filesystem::path default_key_file(const EnvironmentLookup& environment);

class SecretBox
{
  public:
    explicit SecretBox(std::filesystem::path key_file);

    // A one-line ASCII text, "enc1:" followed by the nonce and the sealed password in URL-safe
    // Base64 without padding: no line break, and nothing that Windows-1251 cannot store. An empty
    // password stays an empty text. Creates the key file on first use (mode 0600, a new folder
    // 0700). Throws menu::Error when the key file cannot be created or read, or is not safe.
    std::string protect(std::string_view clear) const;

    // The password, or nullopt when the text cannot be opened: another user's or machine's key,
    // no key file yet, a damaged or changed text, no "enc1:" prefix. An empty text is the empty
    // password. Throws menu::Error only when an existing key file cannot be read or is not safe.
    std::optional<std::string> unprotect(std::string_view stored) const;

    // What opening a stored text gives: the password, or why it could not be opened.
    struct Opened
    {
        std::optional<std::string> clear;
        std::string problem;  // a sentence for the user; empty when opened
    };
    // Like unprotect, but never throws: a key file that is missing, another user's or machine's,
    // not safe or damaged is a problem to report, not an error that stops the caller.
    Opened open(std::string_view stored) const;

    const std::filesystem::path& key_file() const { return key_file_; }

    // True for a text in a protected form: "enc1:" or the "enc<N>:" of a later version. Anything
    // else in the password cell is a password kept in clear (by the previous program, or typed
    // into the file by hand).
    static bool is_protected_form(std::string_view stored);

  private:
    std::filesystem::path key_file_;
};

}  // namespace menu::base
