// tarsk_store_stats: stores the hand histories under the files and folders
// given into a database file, one transaction per file as the folder
// synchronisation does, and prints the hands stored per second; with
// --rebuild it then makes everything derived again and prints that speed.
//
//   tarsk_store_stats [--copies N] [--name NAME]... [--rebuild] DATABASE PATH...
//
// --copies N stores every file N times with fresh hand numbers, each copy a
// day later. Without --name every hero met counts as the user. The
// environment variable TARSK_STORE_PRAGMAS, when set, is run on the
// connection first (to compare SQLite settings).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "db/hands/store.hpp"
#include "db/rebuild/rebuild.hpp"
#include "store_corpus.hpp"

namespace {

struct Options {
    int copies = 1;
    bool rebuild = false;
    std::vector<std::string> names;
    std::filesystem::path database;
    std::vector<std::filesystem::path> paths;
};

std::optional<Options> read_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--copies" && i + 1 < argc)
            options.copies = std::max(1, std::atoi(argv[++i]));
        else if (word == "--name" && i + 1 < argc)
            options.names.emplace_back(argv[++i]);
        else if (word == "--rebuild")
            options.rebuild = true;
        else if (options.database.empty())
            options.database = word;
        else
            options.paths.emplace_back(word);
    }
    if (options.database.empty() || options.paths.empty())
        return std::nullopt;
    return options;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    auto options = read_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: tarsk_store_stats [--copies N] [--name NAME]... [--rebuild] DATABASE PATH...\n");
        return 2;
    }
    std::vector<std::string> texts;
    for (const auto& path : store_bench::files_under(options->paths))
        texts.push_back(store_bench::read_file(path));
    if (options->names.empty())
        options->names = store_bench::heroes_of(texts);
    texts = store_bench::copies_of(texts, options->copies);

    auto connection = db::open_and_migrate(options->database);
    if (!connection) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    if (const char* pragmas = std::getenv("TARSK_STORE_PRAGMAS"))
        (void)connection->batch(pragmas);
    const db::time::Zone zone;
    std::size_t stored = 0;
    std::size_t refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) {
        auto transaction = db::sqlite::Transaction::begin(*connection);
        if (!transaction) {
            std::fprintf(stderr, "storing failed: %s\n", transaction.error().text().c_str());
            return 1;
        }
        auto result =
            db::hands::store_hands(*connection, text, sites::SiteId::pokerstars, options->names, zone, std::nullopt);
        if (!result) {
            std::fprintf(stderr, "storing failed: %s\n", result.error().text().c_str());
            return 1;
        }
        if (auto committed = transaction->commit(); !committed) {
            std::fprintf(stderr, "storing failed: %s\n", committed.error().text().c_str());
            return 1;
        }
        stored += result->added;
        refused += result->refused.size();
    }
    const double store_seconds = seconds_since(start);
    std::printf("stored %zu hands (%zu refused) from %zu texts in %.2f s: %.0f hands/s\n", stored, refused,
                texts.size(), store_seconds, static_cast<double>(stored) / store_seconds);

    if (options->rebuild) {
        const auto rebuild_start = std::chrono::steady_clock::now();
        auto done = db::rebuild::rebuild(*connection, zone, nullptr);
        if (!done) {
            std::fprintf(stderr, "the rebuild failed: %s\n", done.error().text().c_str());
            return 1;
        }
        const double rebuild_seconds = seconds_since(rebuild_start);
        std::printf("rebuilt %zu hands in %.2f s: %.0f hands/s\n", stored, rebuild_seconds,
                    static_cast<double>(stored) / rebuild_seconds);
    }
    return 0;
}
