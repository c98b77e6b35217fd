/*
 * Takes a file or archive entry from its raw text to stored hands and updated report counts.
 * import_file sends archives to import_zip and other files to import_text, and import_zip hands
 * its entries to import_text as well, so every text meets the same checks. Skipped texts and a
 * user's stop are noted in the report and count as success; an ImportError is kept for the
 * database. The texts of one import share with.record, whose id is set once the first hands are
 * committed.
 */
#include "hands/import/import_text.hpp"

#include <algorithm>

#include "db/hands/store.hpp"
#include "hands/ggpoker/hand_text.hpp"
#include "hands/ggpoker/summary_reader.hpp"
#include "hands/partypoker/session_reader.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "hands/winamax/hand_text.hpp"
#include "hands/winamax/summary/summary_reader.hpp"
#include "support/try.hpp"

namespace hands::import {

namespace {

// The store's report added to the import's.
void merge_stored(ImportReport& report, std::string_view name, sites::SiteId site, const db::hands::Stored& stored) {
    // Skipped texts return before the merge, so they are not counted as read.
    ++report.filesRead;
    report.imported += static_cast<std::uint32_t>(stored.added);
    report.duplicates += static_cast<std::uint32_t>(stored.duplicates);
    report.notYours += static_cast<std::uint32_t>(stored.not_own);
    report.summaries += static_cast<std::uint32_t>(stored.summaries);
    report.summariesSkipped += static_cast<std::uint32_t>(stored.summaries_skipped);
    for (const std::string& player : stored.not_own_names) {
        // Each player has one entry with a list of sites. A name met on Winamax and later on
        // GGPoker is listed once with both sites, and meeting it again on either changes nothing.
        auto entry = std::ranges::find(report.notYoursSites, player, [](const auto& pair) { return pair.first; });
        if (entry == report.notYoursSites.end()) {
            report.notYoursPlayedBy.push_back(player);
            report.notYoursSites.push_back({player, {site}});
        } else if (std::ranges::find(entry->second, site) == entry->second.end()) {
            entry->second.push_back(site);
        }
    }
    for (const ::hands::ParseError& refusal : stored.refused)
        report.refused.push_back({std::string(name), refusal.line, refusal.reason});
}

// Stores one text and keeps the import's row in step, in one transaction.
std::expected<db::hands::Stored, db::hands::StoreError> store_one_text(db::sqlite::Connection& connection,
                                                                  std::string_view text, sites::SiteId site,
                                                                  const StoreWith& with) {
    // Declared before the transaction and held until the function returns, so the stop covers
    // every statement from begin to commit.
    std::optional<db::sqlite::InterruptWhen> stop;
    if (with.cancel != nullptr)
        stop.emplace(connection, *with.cancel);
    db::sqlite::Transaction transaction = TRY(db::sqlite::Transaction::begin(connection));
    std::optional<std::int64_t> made;
    // The row has to exist before the hands are stored, because store_hands is given its id.
    if (!with.record.id) {
        TRY(connection.execute("INSERT INTO imports (imported_at, files, hands) VALUES (?1, ?2, 0)", with.record.began,
                               with.record.files_json));
        made = connection.last_insert_rowid();
    }
    // One of the two ids is always set, since `made` is filled whenever the record has none, so
    // the 0 is never used.
    const std::int64_t id = with.record.id.value_or(made.value_or(0));
    db::hands::Stored stored = TRY(db::hands::store_hands(connection, text, site, with.accounts.on(site), with.zone, id));
    // If the first text adds 0 hands, its new row is deleted again in the same transaction. If the
    // second adds 12, a new row is made and raised to 12, and a third that adds 5 brings it to 17.
    // A later text that adds nothing leaves the row alone.
    if (stored.added > 0)
        TRY(connection.execute("UPDATE imports SET hands = hands + ?1 WHERE id = ?2",
                               static_cast<std::int64_t>(stored.added), id));
    else if (made)
        TRY(connection.execute("DELETE FROM imports WHERE id = ?1", id));
    TRY(transaction.commit());
    // The id is remembered only after the commit. Set earlier, a failed commit would leave later
    // texts counting on a row that does not exist.
    if (made && stored.added > 0)
        with.record.id = made;
    return stored;
}

// Whether the store failed only because the user stopped the import.
bool stopped_by_user(const StoreWith& with, const db::hands::StoreError& error) {
    const db::sqlite::Error* sqlite = error.sqlite();
    return with.cancel != nullptr && with.cancel->load() && sqlite != nullptr && db::sqlite::is_interrupted(*sqlite);
}

SkipReason skip_reason(NotRead why) {
    // There is no default case, so a compiler that checks enum switches can point out a new reason
    // that is not mapped here.
    switch (why) {
    case NotRead::too_big: return SkipReason::too_big;
    case NotRead::not_utf8: return SkipReason::not_hand_history;
    case NotRead::unreadable: return SkipReason::unreadable;
    case NotRead::damaged: return SkipReason::damaged;
    case NotRead::encrypted: return SkipReason::encrypted;
    case NotRead::nested_archive: return SkipReason::nested_archive;
    }
    return SkipReason::unreadable;
}

}  // namespace

// The first recogniser that accepts the text decides, and all hand histories are tried before any
// summary.
std::optional<sites::SiteId> site_of(std::string_view text) {
    if (winamax::is_hand_history(text))
        return sites::SiteId::winamax;
    if (partypoker::is_hand_history(text))
        return sites::SiteId::partypoker;
    // GGPoker's files reach the database only by import, so they are taken here.
    if (ggpoker::is_hand_history(text))
        return sites::SiteId::ggpoker;
    if (pokerstars::is_hand_history(text))
        return sites::SiteId::pokerstars;
    if (winamax::summary::is_summary(text))
        return sites::SiteId::winamax;
    if (ggpoker::is_summary(text))
        return sites::SiteId::ggpoker;
    if (pokerstars::summary::summary_kind(text) != pokerstars::summary::SummaryKind::none)
        return sites::SiteId::pokerstars;
    return std::nullopt;
}

std::expected<void, ImportError> import_text(const StoreWith& with, std::string_view name, TextRead read,
                                             ImportReport& report) {
    // A skip returns success, so the caller carries on with the next text.
    auto skip = [&](SkipReason why) -> std::expected<void, ImportError> {
        report.skipped.push_back({std::string(name), why});
        return {};
    };
    if (const auto* why = std::get_if<NotRead>(&read))
        return skip(skip_reason(*why));
    const std::string& text = std::get<std::string>(read);

    // Asked before site_of so that such a text gets its own reason and is not reported as no hand
    // history.
    if (pokerstars::is_in_another_language(text))
        return skip(SkipReason::other_language);
    const std::optional<sites::SiteId> site = site_of(text);
    if (!site)
        return skip(SkipReason::not_hand_history);
    if (std::ranges::find(with.clients_open, *site) != with.clients_open.end())
        return skip(SkipReason::client_open);

    // The result is nested: the outer level says whether the database was open, the inner one
    // whether the store succeeded. Both must be checked before the counts are read.
    auto stored = with.database.with(
        [&](db::sqlite::Connection& connection) { return store_one_text(connection, text, *site, with); });
    if (!stored)
        return std::unexpected(ImportError(NotOpen{}));
    if (!*stored) {
        // The interrupted text adds nothing to the counts; the cancelled flag is what tells
        // callers to end the import.
        if (stopped_by_user(with, stored->error())) {
            report.cancelled = true;
            return {};
        }
        return std::unexpected(ImportError(std::move(stored->error())));
    }
    merge_stored(report, name, *site, **stored);
    return {};
}

std::expected<void, ImportError> import_file(const StoreWith& with, const std::filesystem::path& path,
                                             ImportReport& report) {
    // Only the extension decides here; a file wrongly named ".zip" is found out when the archive
    // is opened.
    if (has_extension(path, "zip"))
        return import_zip(with, path, report);
    return import_text(with, display_name(path), read_file_text(path, largest_text), report);
}

}  // namespace hands::import
