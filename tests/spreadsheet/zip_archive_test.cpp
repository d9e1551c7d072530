/*
 * Checks write_zip, read_zip_bytes and read_zip from both sides. Round trips compare entries,
 * while a small parser of its own reads the headers directly, so that a mistake shared by writer
 * and reader would still show. The offsets it returns also let tests patch single fields of a good
 * archive and then expect the reader to refuse it. Refusals are judged by the text of the thrown
 * menu::Error, which has to name the archive, the entry or the limit concerned.
 */
#include "spreadsheet/zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/error.h"

namespace menu::spreadsheet {
namespace {

namespace fs = std::filesystem;

// --- Reading the raw ZIP structures, independently of libzip -----------------------------

std::uint32_t le16(const std::string& b, std::size_t at)
{
    // The cast comes first because char may be signed, and a byte from 0x80 up would then spread
    // its sign over the upper bits. The bytes 34 12 give 0x1234. Reading past the end throws,
    // since at() checks the index.
    return static_cast<std::uint8_t>(b.at(at)) | static_cast<std::uint8_t>(b.at(at + 1)) << 8;
}

std::uint32_t le32(const std::string& b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

void put_le32(std::string& b, std::size_t at, std::uint32_t v)
{
    // Overwrites four bytes in place and keeps the length, so offsets taken before the patch stay
    // valid.
    for (int i = 0; i < 4; ++i)
        b.at(at + static_cast<std::size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Flags and method are kept twice because the format stores them in the local and in the central
// header, and a reader may go by either.
struct RawEntry
{
    std::string name;
    std::uint32_t central_flags = 0;
    std::uint32_t local_flags = 0;
    std::uint32_t central_method = 0;
    std::uint32_t local_method = 0;
    std::uint32_t dos_time = 0;
    std::uint32_t dos_date = 0;
    std::size_t central_at = 0;  // offset of the central header
    std::size_t local_at = 0;    // offset of the local header
    std::size_t data_at = 0;     // offset of the compressed data
    std::uint32_t compressed_size = 0;
};

// Works from the back, as the format intends: the end record gives the number of entries and the
// offset of the central directory, and each central header gives the offset of its local header.
// Entries come out in directory order.
std::vector<RawEntry> raw_entries(const std::string& zip)
{
    const std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one. A failed check is recorded and parsing goes on.
    EXPECT_NE(eocd, std::string::npos);
    const std::uint32_t count = le16(zip, eocd + 10);
    std::size_t at = le32(zip, eocd + 16);
    std::vector<RawEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(le32(zip, at), 0x02014b50u);
        RawEntry e;
        e.central_at = at;
        e.central_flags = le16(zip, at + 8);
        e.central_method = le16(zip, at + 10);
        e.dos_time = le16(zip, at + 12);
        e.dos_date = le16(zip, at + 14);
        e.compressed_size = le32(zip, at + 20);
        const std::uint32_t name_length = le16(zip, at + 28);
        e.name = zip.substr(at + 46, name_length);
        e.local_at = le32(zip, at + 42);
        EXPECT_EQ(le32(zip, e.local_at), 0x04034b50u);
        e.local_flags = le16(zip, e.local_at + 6);
        e.local_method = le16(zip, e.local_at + 8);
        // Uses the name and extra lengths of the local header itself, since its extra field may
        // differ in length from the central one. The fixed part is 30 bytes long.
        e.data_at = e.local_at + 30 + le16(zip, e.local_at + 26) + le16(zip, e.local_at + 28);
        entries.push_back(e);
        // A central header is 46 fixed bytes, then name, extra field and comment. With the name
        // "a.ini" and nothing else, the next one starts 51 bytes further on.
        at += 46 + name_length + le16(zip, at + 30) + le16(zip, at + 32);
    }
    return entries;
}

constexpr std::uint32_t language_encoding_flag = 1u << 11;
constexpr std::uint32_t deflate_method = 8;

// Holds zero, CR, LF and the bytes above 0x7F, so a text-mode or zero-terminated copy anywhere on
// the way would show.
std::string all_bytes()
{
    std::string b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<char>(i));
    return b;
}

// Long and repetitive: big enough for compression to pay off, and its deflated data leaves room to
// damage a byte in the middle.
std::string long_text()
{
    std::string t;
    for (int row = 0; row < 5000; ++row)
        t += std::to_string(row % 405) + "," + std::to_string(row) + "=Каша пшённая молочная\r\n";
    return t;
}

// Other tests pick entries by position: 0 is the settings entry, 1 the long table, 2 the empty
// entry. Keep the order and the count of five, or change those tests along with it.
std::vector<ZipEntry> sample_entries()
{
    return {
        {"Настройки.ini", "3\r\n2\r\n1,0=a=b,c\r\n0,2=x\r\n"},
        {"Требование-накладная.ini", long_text()},
        {"(Завтрак)Салаты.ini", ""},
        {"xl/worksheets/sheet1.xml", "<worksheet/>"},
        {"binary.bin", all_bytes()},
    };
}

// Returns the message of the error for the caller to search. If nothing is thrown, the test is
// marked as failed and the empty result makes the search fail too; exceptions of other types are
// not caught here.
std::string expect_error(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no menu::Error thrown";
    return {};
}

// --- Writing ---------------------------------------------------------------------------

TEST(ZipArchive, RoundTripKeepsNamesBytesAndOrder)
{
    const auto entries = sample_entries();
    EXPECT_EQ(read_zip_bytes(write_zip(entries), "mem"), entries);
}

TEST(ZipArchive, EveryEntryIsDeflatedInBothHeaders)
{
    const auto zip = write_zip(sample_entries());
    const auto raw = raw_entries(zip);
    ASSERT_EQ(raw.size(), 5u);
    for (const auto& e : raw) {
        // This includes the entry without content, which is not switched to plain storage.
        EXPECT_EQ(e.central_method, deflate_method) << e.name;
        EXPECT_EQ(e.local_method, deflate_method) << e.name;
    }
    // Compression does its work on the long table.
    EXPECT_LT(raw[1].compressed_size, long_text().size() / 5);
}

// Cyrillic names carry the language-encoding flag in the local and the central header, so
// every reader takes them as UTF-8. libzip leaves the flag off for pure-ASCII names, whose bytes
// are the same in every encoding; the test pins that down so a change of behaviour is seen.
TEST(ZipArchive, NonAsciiNamesCarryTheLanguageEncodingFlag)
{
    const auto raw = raw_entries(write_zip(sample_entries()));
    ASSERT_EQ(raw.size(), 5u);
    for (const auto& e : raw) {
        // Without the cast a signed char would be below 0x80 for every byte, and all names would
        // pass as ASCII.
        const bool ascii = std::all_of(e.name.begin(), e.name.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const std::uint32_t expected = ascii ? 0 : language_encoding_flag;
        EXPECT_EQ(e.central_flags & language_encoding_flag, expected) << e.name;
        EXPECT_EQ(e.local_flags & language_encoding_flag, expected) << e.name;
    }
    EXPECT_EQ(raw[0].name, "Настройки.ini");  // stored as UTF-8 bytes, not re-encoded
    EXPECT_EQ(raw[2].name, "(Завтрак)Салаты.ini");
}

TEST(ZipArchive, ModificationTimeIsNow)
{
    const std::time_t now = std::time(nullptr);
    for (const auto& e : raw_entries(write_zip(sample_entries()))) {
        // The date packs year, month and day as 7, 4 and 5 bits. Its years count from 1980 but
        // those of tm from 1900, hence 80: a stored 20 becomes 100, the year 2000. Months start at
        // 1 there and at 0 in tm, and seconds are stored halved.
        std::tm tm{};
        tm.tm_year = static_cast<int>(e.dos_date >> 9) + 80;
        tm.tm_mon = static_cast<int>((e.dos_date >> 5) & 0x0F) - 1;
        tm.tm_mday = static_cast<int>(e.dos_date & 0x1F);
        tm.tm_hour = static_cast<int>(e.dos_time >> 11);
        tm.tm_min = static_cast<int>((e.dos_time >> 5) & 0x3F);
        tm.tm_sec = static_cast<int>(e.dos_time & 0x1F) * 2;
        // The stamp is local time without a zone, so mktime is left to work out whether daylight
        // saving applies.
        tm.tm_isdst = -1;
        // The margin covers the two-second steps of the stamp and the time the test itself takes.
        EXPECT_LT(std::abs(std::difftime(std::mktime(&tm), now)), 120.0) << e.name;
    }
}

// Entries are deflated on several threads at once; how many must not show in the archive.
TEST(ZipArchive, TheArchiveIsTheSameOnOneAndOnFourWorkers)
{
    std::vector<ZipEntry> entries = sample_entries();
    // Makes 45 entries, more than four workers can take at once but fewer than 64, so idle workers
    // are covered too. The number at the end of each text makes the contents differ, so that
    // swapped results would be noticed.
    for (int i = 0; i < 40; ++i)
        entries.push_back({"(Вид " + std::to_string(i) + ")Обед.ini", long_text() + std::to_string(i)});
    // The time is fixed because archives written at different moments would differ in their
    // stamps, whatever the number of workers.
    const std::time_t noon = 1'790'000'000;
    const std::string one = write_zip(entries, ZipWriting{.workers = 1, .modified = noon});
    for (const unsigned workers : {2u, 4u, 64u})
        EXPECT_EQ(write_zip(entries, ZipWriting{.workers = workers, .modified = noon}), one) << workers;
    EXPECT_EQ(read_zip_bytes(one, "mem"), entries);
}

TEST(ZipArchive, NoEntriesGiveAValidEmptyArchive)
{
    const auto zip = write_zip({});
    // 22 bytes is the end record alone, without any header before it.
    EXPECT_EQ(zip.size(), 22u);
    EXPECT_TRUE(read_zip_bytes(zip, "mem").empty());
}

TEST(ZipArchive, RefusesEmptyAndRepeatedNames)
{
    EXPECT_NE(expect_error([] { write_zip({{"", "x"}}); }).find("имя"), std::string::npos);
    // The message has to quote the repeated name, so the user can tell which entry clashed.
    EXPECT_NE(expect_error([] {
                  write_zip({{"a.ini", "1"}, {"a.ini", "2"}});
              }).find("«a.ini»"),
              std::string::npos);
}

// --- Reading archives made elsewhere ---------------------------------------------------

// Made by Python's zipfile: a deflated entry with a flagged Cyrillic name and a stored entry in
// a folder.
const std::string archive_made_elsewhere{
    "\x50\x4b\x03\x04\x14\x00\x00\x08\x08\x00\x00\x40\x21\x59\x39\xfd"
    "\xf5\x2e\x1a\x00\x00\x00\x18\x00\x00\x00\x16\x00\x00\x00\xd0\x9d"
    "\xd0\xb0\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xb9\xd0\xba\xd0\xb8"
    "\x2e\x69\x6e\x69\x33\xe6\xe5\x32\xe2\xe5\x32\xd4\x31\xb0\x4d\xb4"
    "\x4d\xd2\x49\xe6\xe5\x32\xd0\x31\xb2\xad\xe0\xe5\x02\x00\x50\x4b"
    "\x03\x04\x14\x00\x00\x00\x00\x00\x00\x40\x21\x59\x2b\x84\x26\x12"
    "\x04\x00\x00\x00\x04\x00\x00\x00\x10\x00\x00\x00\x64\x6f\x63\x50"
    "\x72\x6f\x70\x73\x2f\x61\x70\x70\x2e\x78\x6d\x6c\x3c\x78\x2f\x3e"
    "\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x08\x08\x00\x00\x40\x21\x59"
    "\x39\xfd\xf5\x2e\x1a\x00\x00\x00\x18\x00\x00\x00\x16\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\xd0\x9d"
    "\xd0\xb0\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xb9\xd0\xba\xd0\xb8"
    "\x2e\x69\x6e\x69\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00"
    "\x00\x40\x21\x59\x2b\x84\x26\x12\x04\x00\x00\x00\x04\x00\x00\x00"
    "\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x4e\x00"
    "\x00\x00\x64\x6f\x63\x50\x72\x6f\x70\x73\x2f\x61\x70\x70\x2e\x78"
    "\x6d\x6c\x50\x4b\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00\x82\x00"
    "\x00\x00\x80\x00\x00\x00\x00\x00",
    280};

TEST(ZipArchive, ReadsAnArchiveMadeByAnotherWriter)
{
    // The literal contains zero bytes, which is why it is built with an explicit length of 280.
    // Its second entry is stored uncompressed, a case the sample entries do not cover because they
    // are all deflated.
    const auto entries = read_zip_bytes(archive_made_elsewhere, "mem");
    const std::vector<ZipEntry> expected{
        {"Настройки.ini", "3\r\n2\r\n1,0=a=b,c\r\n0,2=x\r\n"},
        {"docProps/app.xml", "<x/>"},
    };
    EXPECT_EQ(entries, expected);
}

// A name without the flag that is not UTF-8 is code page 437 by the rules of the format.
TEST(ZipArchive, NonUtf8NameWithoutFlagIsReadAsCodePage437)
{
    auto zip = write_zip({{"ab.ini", "x"}});
    const auto raw = raw_entries(zip);
    // The patch below relies on this: with the flag set, the name would have to be read as UTF-8.
    ASSERT_EQ(raw[0].central_flags & language_encoding_flag, 0u);
    // The name starts after the fixed 46 bytes of the central header and 30 of the local one. One
    // byte replaces another, so no length or offset moves, and both headers still agree. A lone
    // 0x80 cannot begin a UTF-8 character.
    zip[raw[0].central_at + 46] = '\x80';  // Ç in code page 437
    zip[raw[0].local_at + 30] = '\x80';
    const auto entries = read_zip_bytes(zip, "mem");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Çb.ini");
}

TEST(ZipArchive, FileOnDiskRoundTrips)
{
    const fs::path file = fs::temp_directory_path() / "zip_archive_test_roundtrip.zip";
    {
        // Binary mode keeps the bytes from newline translation. The block closes the file, and so
        // flushes it, before it is read back.
        std::ofstream out(file, std::ios::binary);
        const auto zip = write_zip(sample_entries());
        out.write(zip.data(), static_cast<std::streamsize>(zip.size()));
    }
    EXPECT_EQ(read_zip(file), sample_entries());
    fs::remove(file);
}

// --- Damaged and hostile input ---------------------------------------------------------

TEST(ZipArchive, MissingFileNamesThePath)
{
    const auto message = expect_error([] { read_zip("/nonexistent/folder/data.mnx"); });
    EXPECT_NE(message.find("/nonexistent/folder/data.mnx"), std::string::npos) << message;
}

TEST(ZipArchive, DamagedArchivesAreRefusedWithTheirName)
{
    const std::string good = write_zip(sample_entries());
    const auto raw = raw_entries(good);

    // XOR with a non-zero value is sure to change the byte. The headers stay intact, so the damage
    // lies in the data alone.
    std::string flipped = good;  // a byte of the deflated table changed
    flipped[raw[1].data_at + raw[1].compressed_size / 2] ^= 0x55;

    std::string bad_crc = good;  // CRC in both headers no longer matches the data
    // The checksum is at offset 16 of the central header and 14 of the local one. Both get the
    // same wrong value, so they agree with each other and only a comparison with the data can
    // tell.
    put_le32(bad_crc, raw[0].central_at + 16, le32(good, raw[0].central_at + 16) ^ 1);
    put_le32(bad_crc, raw[0].local_at + 14, le32(good, raw[0].local_at + 14) ^ 1);

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    // Cutting 10 bytes leaves 12 of the 22 of the end record, and cutting in half loses it
    // altogether, so there only the archive's name is required. Where the directory is intact, the
    // message must name the damaged entry.
    const std::vector<Case> cases{
        {"plain text", "3\r\n2\r\n0,0=x\r\n", "не является архивом ZIP"},
        {"empty file", "", "не является архивом ZIP"},
        {"cut in half", good.substr(0, good.size() / 2), "base.mnx"},
        {"tail cut", good.substr(0, good.size() - 10), "base.mnx"},
        {"data changed", flipped, "Требование-накладная.ini"},
        {"crc changed", bad_crc, "Настройки.ini"},
    };
    for (const auto& c : cases) {
        const auto message = expect_error([&] { read_zip_bytes(c.bytes, "base.mnx"); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("base.mnx"), std::string::npos) << c.what << ": " << message;
    }
}

// The declared sizes of an entry said less than its data inflates to: the reader must not
// hand back a silently cut table, nor follow the data beyond what it declared.
TEST(ZipArchive, DataLongerThanDeclaredIsRefused)
{
    std::string zip = write_zip({{"Настройки.ini", std::string(100000, 'a')}});
    const auto raw = raw_entries(zip);
    // Offsets 24 and 22 hold the uncompressed size. The compressed size stays true, so the data
    // still inflates to 100000 bytes against the 1000 declared.
    put_le32(zip, raw[0].central_at + 24, 1000);
    put_le32(zip, raw[0].local_at + 22, 1000);
    const auto message = expect_error([&] { read_zip_bytes(zip, "base.mnx"); });
    EXPECT_NE(message.find("Настройки.ini"), std::string::npos) << message;
}

TEST(ZipArchive, DataShorterThanDeclaredIsRefused)
{
    std::string zip = write_zip({{"Настройки.ini", std::string(1000, 'a')}});
    const auto raw = raw_entries(zip);
    // Here the data ends after 1000 bytes while the headers promise 5000.
    put_le32(zip, raw[0].central_at + 24, 5000);
    put_le32(zip, raw[0].local_at + 22, 5000);
    const auto message = expect_error([&] { read_zip_bytes(zip, "base.mnx"); });
    EXPECT_NE(message.find("Настройки.ini"), std::string::npos) << message;
}

TEST(ZipArchive, LimitsAreCheckedBeforeInflating)
{
    const std::string zip = write_zip({{"a.ini", std::string(3000, 'a')}, {"b.ini", std::string(3000, 'b')}});
    struct Case
    {
        ZipLimits limits;
        const char* expected;
    };
    // Each limit is one below what the archive needs: entries of 3000 bytes, 6000 in total, two
    // entries. Limits not named in a row keep their defaults.
    const std::vector<Case> cases{
        {{.max_entry_size = 2999}, "«a.ini»"},
        {{.max_total_size = 5999}, "общий размер"},
        {{.max_entries = 1}, "слишком много"},
    };
    for (const auto& c : cases) {
        const auto message = expect_error([&] { read_zip_bytes(zip, "base.mnx", c.limits); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    // The exact values are accepted, so the limits are inclusive.
    EXPECT_EQ(
        read_zip_bytes(zip, "base.mnx", {.max_entry_size = 3000, .max_total_size = 6000, .max_entries = 2})
            .size(),
        2u);
}

// A small archive declaring a huge entry is refused from its directory alone.
TEST(ZipArchive, HugeDeclaredSizeIsRefused)
{
    std::string zip = write_zip({{"bomb.ini", "x"}});
    const auto raw = raw_entries(zip);
    // Just under 4 GiB and deliberately not 0xFFFFFFFF, which the format reserves to say that the
    // real size is in a ZIP64 field. No limits are passed, so the defaults apply.
    put_le32(zip, raw[0].central_at + 24, 0xFFFFFFF0u);
    put_le32(zip, raw[0].local_at + 22, 0xFFFFFFF0u);
    const auto message = expect_error([&] { read_zip_bytes(zip, "base.mnx"); });
    EXPECT_NE(message.find("bomb.ini"), std::string::npos) << message;
}

}  // namespace
}  // namespace menu::spreadsheet
