/*
 * Seals a password into one line of text and opens it again with a random key kept in a file of
 * its own. Sealing loads the key, creates it if absent, loads it again, then joins the prefix to
 * the Base64 of nonce and sealed bytes. Opening undoes this in the reverse order and records the
 * step it reached, so that one caller gets just an absent value and another a sentence for the
 * user. The key is read from disk for each operation and no copy stays in the object, which holds
 * only the path.
 */
#include "base/secret_box.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "common/error.h"

namespace menu::base {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view prefix = "enc1:";
constexpr int base64_variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

[[noreturn]] void key_error(const fs::path& key_file, const std::string& why)
{
    throw Error("Ключ защиты пароля " + in_quotes(key_file) + ": " + why);
}

// The key lives only as long as one call and is wiped afterwards.
class Key
{
  public:
    Key() = default;
    ~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return crypto_secretbox_KEYBYTES; }

  private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

// Owns one file descriptor and closes it on every way out, including when key_error throws. A
// negative value means the open failed and is not closed.
class Descriptor
{
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so the destructor won't close the descriptor a second time; by then its
    // number could belong to another open file.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Loops because read may return fewer bytes than asked for or be interrupted by a signal. End of
// file before `size` bytes counts as failure, so a file that shrinks after its size was checked is
// not taken for a whole key.
bool read_exactly(int fd, unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool write_exactly(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the key; false when there is no key file. A key file that others may read, that belongs
// to someone else or that is not exactly one key long is refused rather than trusted.
bool load_key(const fs::path& key_file, Key& key)
{
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks below use fstat
    // on this descriptor rather than the path, so they describe the same file that is then read.
    Descriptor fd(::open(key_file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only a missing file returns false, which lets protect create a key. Any other failure
        // throws, so an existing but unreadable key is not mistaken for an absent one.
        if (errno == ENOENT) return false;
        key_error(key_file, "не удалось открыть: " + system_reason(errno));
    }
    struct stat state;
    if (::fstat(fd.get(), &state) != 0) key_error(key_file, "не удалось прочитать: " + system_reason(errno));
    if (!S_ISREG(state.st_mode)) key_error(key_file, "это не обычный файл");
    if (state.st_uid != ::geteuid()) key_error(key_file, "файл принадлежит другому пользователю");
    // The mask covers all group and other bits: 0600 and 0400 pass, 0640 is refused.
    if ((state.st_mode & 077) != 0)
        key_error(key_file, "файл доступен другим пользователям, права должны быть 0600");
    if (state.st_size != static_cast<off_t>(Key::size()) || !read_exactly(fd.get(), key.data(), Key::size()))
        key_error(key_file, "файл повреждён");
    return true;
}

// Creates the folder (0700 for what we create) and a new random key. The key is written under a
// temporary name and linked into place, so the key file is either absent or complete, and a key
// that appeared meanwhile is never replaced.
void create_key(const fs::path& key_file)
{
    const fs::path folder = key_file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder)) {
        // Every folder we create on the way is private to the user.
        fs::path so_far;
        // Builds the path one part at a time, for example /home, /home/u, /home/u/.config. EEXIST
        // is the normal answer for the parts already there.
        for (const auto& part : folder) {
            so_far /= part;
            if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST)
                key_error(key_file,
                          "не удалось создать папку " + in_quotes(so_far) + ": " + system_reason(errno));
        }
    }

    // The temporary file sits in the key's own folder because link works only within one file
    // system.
    std::string temporary = (folder / ".secret.key.XXXXXX").string();
    Descriptor fd(::mkstemp(temporary.data()));  // mode 0600
    if (fd.get() < 0) key_error(key_file, "не удалось создать: " + system_reason(errno));
    Key key;
    randombytes_buf(key.data(), Key::size());
    // The reason of the step that failed, read at once: a later call may change errno.
    errno = 0;
    // The chain stops at the first failing step, leaving its errno for the next line. fsync comes
    // before the link so that the key's bytes reach the disk before its final name appears.
    // Closing is part of the chain because close can report a write error too.
    const bool written = ::fchmod(fd.get(), 0600) == 0 && write_exactly(fd.get(), key.data(), Key::size()) &&
                         ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0;
    // EIO stands in when a step failed without setting errno, such as a write that returned 0.
    const int write_error = written ? 0 : (errno != 0 ? errno : EIO);
    const bool linked = written && ::link(temporary.c_str(), key_file.c_str()) == 0;
    const int link_error = written && !linked ? errno : 0;
    ::unlink(temporary.c_str());
    if (!written) key_error(key_file, "не удалось записать: " + system_reason(write_error));
    // EEXIST is not an error here: another process made the key first, and protect then loads that
    // one instead of the key generated here.
    if (!linked && link_error != EEXIST)
        key_error(key_file, "не удалось создать: " + system_reason(link_error));
}

}  // namespace

fs::path default_key_file(const EnvironmentLookup& environment)
{
    if (const auto config = non_empty(environment, "XDG_CONFIG_HOME");
        config && fs::path(*config).is_absolute())
        return fs::path(*config) / "menu-editor" / "secret.key";
    if (const auto home = non_empty(environment, "HOME"))
        return fs::path(*home) / ".config" / "menu-editor" / "secret.key";
    throw Error("Не удалось найти папку настроек пользователя: переменная HOME не задана");
}

SecretBox::SecretBox(fs::path key_file) : key_file_(std::move(key_file))
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and several objects can be constructed.
    if (sodium_init() < 0) throw Error("Не удалось запустить библиотеку шифрования");
}

std::string SecretBox::protect(std::string_view clear) const
{
    if (clear.empty()) return {};
    Key key;
    if (!load_key(key_file_, key)) {
        create_key(key_file_);
        if (!load_key(key_file_, key)) key_error(key_file_, "файл не создан");
    }

    // Layout: nonce (24 bytes), authentication tag (16), then the encrypted text, as long as the
    // password. An 8-byte password gives 48 bytes, which become 64 Base64 characters, or 69 with
    // the prefix.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* nonce = sealed.data();
    // A fresh nonce for each call, since one must not be used twice with the same key. Protecting
    // the same password again therefore gives a different text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), nonce,
                          key.data());

    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), base64_variant), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), base64_variant);
    text.resize(text.size() - 1);  // the terminating zero
    return std::string(prefix) + text;
}

namespace {

enum class OpenFailure
{
    none,
    damaged,  // not our protected form, or changed
    no_key,   // no key file
    foreign,  // the key file does not open it
};

// The password, or the reason it cannot be opened. Throws menu::Error only when an existing key
// file cannot be read or is not safe.
std::optional<std::string> open_sealed(std::string_view stored, const fs::path& key_file,
                                       OpenFailure& failure)
{
    // `failure` is set ahead of each group of checks to the reason that applies if one of them
    // fails, so every early return already carries the right value. Keep the assignments in step
    // with the checks when adding one.
    failure = OpenFailure::none;
    if (stored.empty()) return std::string();
    failure = OpenFailure::damaged;
    if (!stored.starts_with(prefix)) return std::nullopt;
    const std::string_view text = stored.substr(prefix.size());
    if (text.empty()) return std::nullopt;  // libsodium takes no empty buffer

    std::vector<unsigned char> sealed(text.size());  // Base64 is never shorter than its bytes
    std::size_t sealed_size = 0;
    const char* end = nullptr;
    // Passing `end` makes libsodium stop at the first foreign character instead of failing, so the
    // comparison is needed to refuse trailing text.
    if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr, &sealed_size, &end,
                          base64_variant) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    // Guarantees at least 40 bytes, so the size subtractions below cannot wrap around.
    if (sealed_size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;

    Key key;
    failure = OpenFailure::no_key;
    if (!load_key(key_file, key)) return std::nullopt;
    failure = OpenFailure::foreign;
    const unsigned char* nonce = sealed.data();
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t box_size = sealed_size - crypto_secretbox_NONCEBYTES;
    std::string clear(box_size - crypto_secretbox_MACBYTES, '\0');
    // Checks the tag before decrypting. A wrong key and altered bytes fail alike, so a text
    // changed without breaking its Base64 or minimum length is also reported as `foreign`.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box, box_size, nonce,
                                   key.data()) != 0)
        return std::nullopt;
    failure = OpenFailure::none;
    return clear;
}

}  // namespace

// Needs at least one digit between "enc" and the colon: "enc1:" and "enc12:" match, "enc:" and
// "enc12" do not. It looks at the form only; open_sealed accepts just "enc1:", so "enc2:" is
// protected here yet opens as damaged.
bool SecretBox::is_protected_form(std::string_view stored)
{
    if (!stored.starts_with("enc")) return false;
    std::size_t digits = 3;
    while (digits < stored.size() && stored[digits] >= '0' && stored[digits] <= '9') ++digits;
    return digits > 3 && digits < stored.size() && stored[digits] == ':';
}

std::optional<std::string> SecretBox::unprotect(std::string_view stored) const
{
    OpenFailure ignored;
    return open_sealed(stored, key_file_, ignored);
}

SecretBox::Opened SecretBox::open(std::string_view stored) const
{
    OpenFailure failure = OpenFailure::none;
    try {
        // open_sealed must run before the switch, as it fills in `failure`.
        Opened opened{open_sealed(stored, key_file_, failure), {}};
        switch (failure) {
            case OpenFailure::none:
                break;
            case OpenFailure::damaged:
                opened.problem = "Сохранённый пароль повреждён.";
                break;
            case OpenFailure::no_key:
                opened.problem = "Ключ защиты пароля " + in_quotes(key_file_) +
                                 " не найден: база, видимо, перенесена с другого компьютера или от другого "
                                 "пользователя.";
                break;
            case OpenFailure::foreign:
                opened.problem = "Ключ защиты пароля " + in_quotes(key_file_) +
                                 " к нему не подходит: база, видимо, перенесена с другого компьютера или от "
                                 "другого пользователя.";
                break;
        }
        return opened;
    } catch (const std::exception& error) {
        // Reached when load_key refuses an existing key file; the exception text becomes the
        // problem, with a full stop added to match the other sentences.
        return {std::nullopt, error_text(error) + "."};
    }
}

}  // namespace menu::base
