// Zip archives written byte by byte, for the archives libzip would never
// write: entries that share their bytes, a directory that lies about its
// count, an unknown compression method, an entry marked encrypted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace import_test {

inline std::uint32_t crc32_of(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct RawEntry {
    std::string name;
    std::string data;             // the bytes as stored
    std::uint16_t method = 0;     // 0 stored, 8 deflated, anything else unknown
    std::uint16_t flags = 0;      // bit 0: encrypted
    std::uint32_t crc = 0;        // of the unpacked bytes
    std::uint32_t size = 0;       // unpacked
    std::optional<std::size_t> same_bytes_as;  // an earlier entry whose local header and bytes this one points at

    // A stored entry of `text`.
    static RawEntry stored(std::string name, std::string text) {
        RawEntry entry{std::move(name), text};
        entry.crc = crc32_of(text);
        entry.size = static_cast<std::uint32_t>(text.size());
        return entry;
    }
};

class ZipBytes {
public:
    void u16(std::uint32_t value) { out_ += {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)}; }
    void u32(std::uint32_t value) {
        u16(value & 0xffff);
        u16(value >> 16);
    }
    std::string& out() { return out_; }

private:
    std::string out_;
};

// The archive of the entries; `claimed_count` replaces the count the end of
// the directory gives.
inline std::string zip_bytes(const std::vector<RawEntry>& entries, std::optional<std::uint16_t> claimed_count = {}) {
    ZipBytes zip;
    std::vector<std::uint32_t> offsets;
    auto fields = [&](const RawEntry& entry) {
        zip.u16(entry.flags);
        zip.u16(entry.method);
        zip.u32(0);  // time and date
        zip.u32(entry.crc);
        zip.u32(static_cast<std::uint32_t>(entry.data.size()));
        zip.u32(entry.size);
        zip.u16(static_cast<std::uint32_t>(entry.name.size()));
    };
    for (const RawEntry& entry : entries) {
        if (entry.same_bytes_as) {
            offsets.push_back(offsets[*entry.same_bytes_as]);
            continue;
        }
        offsets.push_back(static_cast<std::uint32_t>(zip.out().size()));
        zip.u32(0x04034b50);
        zip.u16(20);
        fields(entry);
        zip.u16(0);  // extra field
        zip.out() += entry.name;
        zip.out() += entry.data;
    }
    const auto directory = static_cast<std::uint32_t>(zip.out().size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const RawEntry& entry = entries[index];
        zip.u32(0x02014b50);
        zip.u16(20);
        zip.u16(20);
        fields(entry);
        zip.u16(0);  // extra field
        zip.u16(0);  // comment
        zip.u16(0);  // disk
        zip.u16(0);  // internal attributes
        zip.u32(0);  // external attributes
        zip.u32(offsets[index]);
        zip.out() += entry.name;
    }
    const auto directory_size = static_cast<std::uint32_t>(zip.out().size()) - directory;
    const std::uint16_t count = claimed_count.value_or(static_cast<std::uint16_t>(entries.size()));
    zip.u32(0x06054b50);
    zip.u32(0);  // disks
    zip.u16(count);
    zip.u16(count);
    zip.u32(directory_size);
    zip.u32(directory);
    zip.u16(0);  // comment
    return std::move(zip.out());
}

inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first entry of an archive libzip wrote (deflated), as a raw entry.
inline RawEntry first_entry_of(const std::string& archive) {
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(archive[at]) |
                                          static_cast<unsigned char>(archive[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    RawEntry entry;
    entry.method = static_cast<std::uint16_t>(u16(8));
    entry.crc = u32(14);
    entry.size = u32(22);
    const std::size_t name_size = u16(26);
    entry.name = archive.substr(30, name_size);
    entry.data = archive.substr(30 + name_size + u16(28), u32(18));
    return entry;
}

}  // namespace import_test
