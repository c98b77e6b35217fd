/*
 * Follows offsets through a PE image by way of a caller-supplied reader: headers, section table,
 * resource tree, then the version data, which is scanned for a signature. Each step takes its
 * offsets from bytes the step before has read, so the order is fixed, and a failed read or a count
 * out of range ends the search with no version. The Layout built from the headers is what later
 * turns resource addresses into file offsets. The byte helpers check no bounds: they rely on a
 * reader that returns exactly the size asked for, or nothing.
 */
#include "sites/wine/exe_version.hpp"

#include <array>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace sites::wine {

namespace {

// The version resource is small; more than this is not read.
constexpr std::size_t version_data_limit = 1 << 16;
constexpr std::uint32_t resource_type_version = 16;
constexpr std::uint32_t fixed_info_signature = 0xFEEF04BD;
constexpr std::size_t section_limit = 96;

// Little-endian: the bytes 4D 5A give 0x5A4D. The cast to unsigned char comes first because plain
// char may be signed, and a byte such as 0xEF would then widen to 0xFFFFFFEF and spoil the upper
// bits. The caller must ensure that `at + 1` is inside the string.
std::uint32_t u16_at(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    return u16_at(bytes, at) | u16_at(bytes, at + 2) << 16;
}

struct Section {
    std::uint32_t address = 0;  // relative virtual address
    std::uint32_t size = 0;
    std::uint32_t file_offset = 0;
};

// The program's sections and the relative address of its resource
// directory, from its DOS, COFF and optional headers.
struct Layout {
    std::vector<Section> sections;
    std::uint32_t resources = 0;
};

std::optional<Layout> layout_of(const ReadAt& read) {
    auto dos = read(0, 64);
    if (!dos || dos->substr(0, 2) != "MZ")
        return std::nullopt;
    // The last four bytes of the 64-byte DOS header hold the offset of the PE header.
    const std::uint32_t pe = u32_at(*dos, 0x3C);
    auto coff = read(pe, 24);
    // The explicit length keeps the two zero bytes; built from the bare literal, the string would
    // end after "PE" and never equal four bytes.
    if (!coff || coff->substr(0, 4) != std::string("PE\0\0", 4))
        return std::nullopt;
    const std::uint32_t sections = u16_at(*coff, 6);
    const std::uint32_t optional_size = u16_at(*coff, 20);
    if (sections == 0 || sections > section_limit || optional_size == 0)
        return std::nullopt;
    // Widened to 64 bits before adding, since `pe` comes from the file and a value near 4 GiB
    // would wrap to a small offset.
    auto optional = read(std::uint64_t{pe} + 24, optional_size);
    if (!optional || optional->size() < 2)
        return std::nullopt;
    // PE32 and PE32+ differ in where the data directories begin.
    const std::uint32_t magic = u16_at(*optional, 0);
    const std::size_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
    // The number of directories is stored just before the first one, and the resource directory is
    // the third, so at least three must be present. For PE32 the count is at 92 and the resource
    // address at 96 + 16 = 112.
    if (directories == 0 || optional->size() < directories + 3 * 8 || u32_at(*optional, directories - 4) < 3)
        return std::nullopt;
    Layout layout{.resources = u32_at(*optional, directories + 2 * 8)};
    auto table = read(std::uint64_t{pe} + 24 + optional_size, sections * 40);
    if (!table || layout.resources == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t at = i * 40;
        // Virtual and raw size can differ either way, so the larger one decides which addresses
        // belong to the section.
        layout.sections.push_back({.address = u32_at(*table, at + 12),
                                   .size = std::max(u32_at(*table, at + 8), u32_at(*table, at + 16)),
                                   .file_offset = u32_at(*table, at + 20)});
    }
    return layout;
}

// The file offset of a relative virtual address.
std::optional<std::uint64_t> file_offset(const Layout& layout, std::uint32_t address) {
    // Testing the lower bound first keeps the unsigned subtraction from wrapping. With a section
    // at 0x3000 stored at file offset 0x1200, address 0x3010 gives 0x1210.
    for (const Section& section : layout.sections)
        if (address >= section.address && address - section.address < section.size)
            return std::uint64_t{section.file_offset} + (address - section.address);
    return std::nullopt;
}

// One entry of a resource directory: its id, and where it points (relative
// to the directory's start), with the top bit telling a sub-directory.
struct Entry {
    std::uint32_t id = 0;
    std::uint32_t target = 0;
};

std::optional<std::vector<Entry>> directory_at(const ReadAt& read, std::uint64_t at) {
    auto header = read(at, 16);
    if (!header)
        return std::nullopt;
    // Named entries and numbered entries are counted apart but stored in one run of 8-byte
    // records. An empty directory is refused here, which is what lets version_resource call
    // front() unchecked.
    const std::size_t count = u16_at(*header, 12) + u16_at(*header, 14);
    if (count == 0 || count > 4096)
        return std::nullopt;
    auto entries = read(at + 16, count * 8);
    if (!entries)
        return std::nullopt;
    std::vector<Entry> found;
    for (std::size_t i = 0; i < count; ++i)
        found.push_back({.id = u32_at(*entries, i * 8), .target = u32_at(*entries, i * 8 + 4)});
    return found;
}

// The version resource's bytes: type 16, then its first name and language.
std::optional<std::string> version_resource(const ReadAt& read, const Layout& layout) {
    auto root = file_offset(layout, layout.resources);
    if (!root)
        return std::nullopt;
    constexpr std::uint32_t subdirectory = 0x80000000;
    auto types = directory_at(read, *root);
    if (!types)
        return std::nullopt;
    auto version = std::ranges::find_if(*types, [](const Entry& entry) {
        return entry.id == resource_type_version && (entry.target & subdirectory);
    });
    if (version == types->end())
        return std::nullopt;
    std::uint32_t target = version->target;
    // Two steps down, name then language, taking the first entry each time. Sub-directory offsets
    // count from the root directory, not from the directory that holds the entry.
    for (int level = 0; level < 2; ++level) {
        if (!(target & subdirectory))
            return std::nullopt;
        auto entries = directory_at(read, *root + (target & ~subdirectory));
        if (!entries)
            return std::nullopt;
        target = entries->front().target;
    }
    if (target & subdirectory)
        return std::nullopt;
    // The leaf differs from the tree above it: its first field is a relative virtual address, so
    // it has to go through file_offset, while the leaf's own position is relative to the root.
    auto data_entry = read(*root + target, 8);
    if (!data_entry)
        return std::nullopt;
    auto data = file_offset(layout, u32_at(*data_entry, 0));
    const std::uint32_t size = u32_at(*data_entry, 4);
    if (!data || size == 0)
        return std::nullopt;
    return read(*data, std::min<std::size_t>(size, version_data_limit));
}

std::string version_text(std::uint32_t most, std::uint32_t least) {
    std::array<std::uint32_t, 4> parts = {most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF};
    std::size_t shown = 4;
    while (shown > 2 && parts[shown - 1] == 0)
        --shown;
    std::string text = fmt::format("{}.{}", parts[0], parts[1]);
    for (std::size_t i = 2; i < shown; ++i)
        text += fmt::format(".{}", parts[i]);
    return text;
}

}  // namespace

std::optional<std::string> product_version(const ReadAt& read) {
    auto layout = layout_of(read);
    if (!layout)
        return std::nullopt;
    auto resource = version_resource(read, *layout);
    if (!resource)
        return std::nullopt;
    // VS_FIXEDFILEINFO sits 32-bit aligned after the record's header and key.
    for (std::size_t at = 0; at + 52 <= resource->size(); at += 4)
        if (u32_at(*resource, at) == fixed_info_signature)
            return version_text(u32_at(*resource, at + 16), u32_at(*resource, at + 20));
    return std::nullopt;
}

std::optional<std::string> product_version_of(const std::filesystem::path& program) {
    std::ifstream in(program, std::ios::binary);
    if (!in)
        return std::nullopt;
    return product_version([&](std::uint64_t offset, std::size_t size) -> std::optional<std::string> {
        // A short read leaves the stream in a failed state, in which later reads would fail too;
        // clearing it makes each call independent of the one before.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        std::string bytes(size, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (!in || static_cast<std::size_t>(in.gcount()) != size)
            return std::nullopt;
        return bytes;
    });
}

}  // namespace sites::wine
