// How an import's report and its progress are written: what each file gave,
// what was refused or left out and why, and how far the import has come.
#pragma once

#include <array>
#include <string_view>

#include "app/commands/shared_codecs.hpp"
#include "app/record_codec.hpp"
#include "hands/import/report.hpp"

namespace app {

// The words stand in the order of the SkipReason enumerators, and position is the only link
// between the two: index 0 is written as "notHandHistory", index 2 as "tooBig". A reason added or
// moved in the enum needs the same change here. The array's size is fixed at 8, so a ninth word
// fails to compile, but a missing one leaves an empty word at the end.
struct SkipReasonWords {
    static constexpr std::string_view name = "SkipReason";
    static constexpr std::array<std::string_view, 8> words = {"notHandHistory", "otherLanguage", "tooBig",
                                                              "clientOpen",     "unreadable",    "damaged",
                                                              "encrypted",      "nestedArchive"};
};
// Must come before anything that uses the codec of SkipReason, such as writing the why of a
// SkippedFile.
template <>
struct Codec<hands::import::SkipReason> : IndexedWordsCodec<hands::import::SkipReason, SkipReasonWords> {};

constexpr auto json_record(std::type_identity<hands::import::SkippedFile>, RecordTag) {
    using hands::import::SkippedFile;
    // Stands for a whole file that was passed over, with one reason from the words above.
    return record("SkippedFile", field("file", &SkippedFile::file), field("why", &SkippedFile::why));
}

constexpr auto json_record(std::type_identity<hands::import::RefusedHand>, RecordTag) {
    using hands::import::RefusedHand;
    // Unlike a skipped file, this points at one place inside a file, by its line.
    return record("RefusedHand", field("file", &RefusedHand::file), field("line", &RefusedHand::line),
                  field("reason", &RefusedHand::reason));
}

// What one import did, in the order the import page reads it.
constexpr auto json_record(std::type_identity<hands::import::ImportReport>, RecordTag) {
    using hands::import::ImportReport;
    // import_hands also reads imported and summaries, to decide whether the pages must be told of
    // new hands.
    return record("ImportReport", field("filesRead", &ImportReport::filesRead),
                  field("imported", &ImportReport::imported), field("duplicates", &ImportReport::duplicates),
                  field("notYours", &ImportReport::notYours),
                  field("notYoursPlayedBy", &ImportReport::notYoursPlayedBy),
                  field("notYoursSites", &ImportReport::notYoursSites), field("refused", &ImportReport::refused),
                  field("summaries", &ImportReport::summaries),
                  field("summariesSkipped", &ImportReport::summariesSkipped),
                  field("skipped", &ImportReport::skipped), field("importId", &ImportReport::importId),
                  field("cancelled", &ImportReport::cancelled), field("tooManyFiles", &ImportReport::tooManyFiles));
}

// The payload of "import-progress".
constexpr auto json_record(std::type_identity<hands::import::ImportProgress>, RecordTag) {
    using hands::import::ImportProgress;
    // filesDone equal to filesTotal marks the last event, which the throttle never holds back.
    return record("ImportProgress", field("filesDone", &ImportProgress::filesDone),
                  field("filesTotal", &ImportProgress::filesTotal), field("imported", &ImportProgress::imported));
}

}  // namespace app
