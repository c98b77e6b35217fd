// A command-line tool for the speed and memory of hand import: it builds a
// zip archive of the real cash-game files copied with fresh hand numbers, then
// imports it into a fresh database, or stores the same texts straight
// through the hand store for comparison. Each step runs in a process of its
// own, so the peak memory printed is that step's alone.
//
//   tarsk_import_stats make 100000 /tmp/hands.zip
//   tarsk_import_stats import /tmp/hands.zip      # hands/s and peak RSS
//   tarsk_import_stats store /tmp/hands.zip       # the hand store alone
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <fmt/format.h>
#include <zip.h>

#include "db/database.hpp"
#include "db/hands/store.hpp"
#include "hands/import/run.hpp"
#include "corpus/store_corpus.hpp"

namespace {

namespace fs = std::filesystem;

// A TARSK_FIXTURES_DIR set in the environment wins over the folder compiled in under the same
// name. An empty variable counts as unset.
fs::path fixtures() {
    const char* set = std::getenv("TARSK_FIXTURES_DIR");
    return set != nullptr && *set != '\0' ? fs::path(set) : fs::path(TARSK_FIXTURES_DIR);
}

// One string for each file, holding the file whole. An empty result is how make() notices that the
// folder has no hands to copy.
std::vector<std::string> real_texts() {
    std::vector<std::string> out;
    for (const auto& path : hand_corpus::files_under({fixtures() / "pokerstars-nl2-cash"}))
        out.push_back(hand_corpus::read_file(path));
    return out;
}

// Linux gives ru_maxrss in kilobytes, hence the division. The figure is a high-water mark that
// does not fall when memory is freed, so it is read after the work and also covers whatever the
// process loaded before the clock started.
long peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The process id in the folder name keeps runs at the same time apart, and remove_all() clears
// what an earlier process with the same id left behind. The file itself is not created here.
// Callers delete the parent folder, not just the file, when they finish.
fs::path fresh_database() {
    const fs::path path = fs::temp_directory_path() / fmt::format("tarsk-import-stats-{}", ::getpid()) / "hands.sqlite";
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path());
    return path;
}

// Writes each copy to a scratch file that libzip reads when the archive
// closes, so the whole corpus is never held at once.
int make(std::size_t hands, const fs::path& zip_path) {
    const std::vector<std::string> texts = real_texts();
    if (texts.empty()) {
        std::cerr << "no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR\n";
        return 1;
    }
    // Counts the results of parsing, and parse_file() returns one for a refused hand too, so this
    // can exceed the hands that an import will store.
    std::size_t per_copy = 0;
    for (const std::string& text : texts)
        per_copy += hands::parse_file(sites::SiteId::pokerstars, text).size();
    // Rounds up to whole copies, so the archive has at least the hands asked for: 100,000 hands at
    // 300 a copy give (100,000 + 299) / 300 = 334 copies, or 100,200 hands.
    const int copies = static_cast<int>((hands + per_copy - 1) / per_copy);
    const fs::path scratch = zip_path.string() + ".parts";
    fs::create_directories(scratch);
    int error = 0;
    zip_t* archive = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return 1;
    std::uint64_t next_id = 900'000'000'000;
    for (int copy = 0; copy < copies; ++copy) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const fs::path part = scratch / fmt::format("{}-{}.txt", copy, i);
            // The stream is a temporary, so the part is flushed and closed at the end of this
            // statement, before libzip is given its path.
            std::ofstream(part, std::ios::binary) << hand_corpus::renumbered(texts[i], next_id, copy);
            // Start 0 and length -1 mean the whole file. The source holds only the path for now,
            // and the archive owns the source once zip_file_add() has accepted it.
            zip_source_t* source = zip_source_file(archive, part.c_str(), 0, -1);
            zip_file_add(archive, fmt::format("Hands/{}/HH{}-{}.txt", copy, copy, i).c_str(), source, 0);
        }
    }
    // This call reads and compresses all the parts, so the scratch folder may be deleted only
    // after it returns.
    const int closed = zip_close(archive);
    fs::remove_all(scratch);
    std::cout << fmt::format("{} copies of {} hands, {} bytes\n", copies, per_copy, fs::file_size(zip_path));
    return closed == 0 ? 0 : 1;
}

// The names come from the original fixture texts, not from the archive, so import and store need
// the fixtures folder as well as the zip.
settings::Settings own_names() {
    settings::Settings settings;
    settings.screen_names = hand_corpus::heroes_of(real_texts());
    return settings;
}

int import(const fs::path& zip_path) {
    const settings::Accounts accounts(own_names());
    const fs::path file = fresh_database();
    db::Database database(file, db::open_and_migrate(file), db::time::Zone());
    const db::time::Zone zone;
    std::atomic<bool> cancel = false;
    std::size_t progress_calls = 0;
    hands::import::RunWith with{database, accounts, zone, cancel,
                                [&](const hands::import::ImportProgress&) { ++progress_calls; }, {}, {}, ".none"};
    hands::import::ImportReport report;
    // The clock starts once the database is open and migrated, so the rate covers run() alone.
    const auto start = std::chrono::steady_clock::now();
    auto outcome = hands::import::run(with, {zip_path.string()}, report);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome) {
        std::cerr << hands::import::error_text(outcome.error()) << "\n";
        return 1;
    }
    std::cout << fmt::format("import: {} hands in {:.2f} s, {:.0f} hands/s, {} texts, {} skipped, peak RSS {} MB\n",
                             report.imported, seconds, report.imported / seconds, report.filesRead,
                             report.skipped.size(), peak_rss_mb());
    // The database is still open at this point; Linux lets an open file be unlinked.
    fs::remove_all(file.parent_path());
    return 0;
}

// The texts are read into memory first, untimed, and stored one transaction each.
int store(const fs::path& zip_path) {
    const settings::Settings settings = own_names();
    int error = 0;
    zip_t* archive = zip_open(zip_path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return 1;
    std::vector<std::string> texts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        // The size in the entry's stat is the uncompressed one, so the buffer has room for the
        // whole text in a single read.
        std::string text(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        zip_fread(entry, text.data(), text.size());
        zip_fclose(entry);
        texts.push_back(std::move(text));
    }
    // Closes the archive without writing anything back; the texts are already copied out.
    zip_discard(archive);
    const fs::path file = fresh_database();
    auto connection = db::open_and_migrate(file);
    const db::time::Zone zone;
    std::size_t stored = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) {
        auto transaction = db::sqlite::Transaction::begin(*connection);
        auto result = db::hands::store_hands(*connection, text, sites::SiteId::pokerstars, settings.screen_names, zone,
                                             std::nullopt);
        // The order matters: commit() is called only when the transaction began and the hands were
        // stored, and the first failure ends the run with no rate printed.
        if (!transaction || !result || !transaction->commit())
            return 1;
        stored += result->added;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << fmt::format("store: {} hands in {:.2f} s, {:.0f} hands/s, peak RSS {} MB (texts held in memory)\n",
                             stored, seconds, stored / seconds, peak_rss_mb());
    fs::remove_all(file.parent_path());
    return 0;
}

}  // namespace

// Exit codes are 0 for a finished step, 1 for a step that failed and 2 for a command line that
// fits none of the three forms.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "make")
        return make(std::stoul(args[1]), args[2]);
    if (args.size() == 2 && args[0] == "import")
        return import(args[1]);
    if (args.size() == 2 && args[0] == "store")
        return store(args[1]);
    std::cerr << "usage: tarsk_import_stats make HANDS ZIP | import ZIP | store ZIP\n";
    return 2;
}
