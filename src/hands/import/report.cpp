#include "hands/import/report.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace hands::import {

std::string_view skip_reason_text(SkipReason reason) {
    switch (reason) {
    case SkipReason::not_hand_history: return "notHandHistory";
    case SkipReason::other_language: return "otherLanguage";
    case SkipReason::too_big: return "tooBig";
    case SkipReason::client_open: return "clientOpen";
    case SkipReason::unreadable: return "unreadable";
    case SkipReason::damaged: return "damaged";
    case SkipReason::encrypted: return "encrypted";
    case SkipReason::nested_archive: return "nestedArchive";
    }
    return "notHandHistory";
}

std::string report_json(const ImportReport& report) {
    json::Writer out;
    out.begin_object();
    out.key("filesRead").value(report.filesRead);
    out.key("imported").value(report.imported);
    out.key("duplicates").value(report.duplicates);
    out.key("notYours").value(report.notYours);
    out.key("notYoursPlayedBy").begin_array();
    for (const std::string& name : report.notYoursPlayedBy)
        out.value(name);
    out.end_array();
    out.key("notYoursSites").begin_object();
    for (const auto& [name, sites] : report.notYoursSites) {
        out.key(name).begin_array();
        for (sites::SiteId site : sites)
            sites::write_site(out, site);
        out.end_array();
    }
    out.end_object();
    out.key("refused").begin_array();
    for (const RefusedHand& hand : report.refused)
        out.begin_object().key("file").value(hand.file).key("line").value(hand.line).key("reason").value(hand.reason).end_object();
    out.end_array();
    out.key("summaries").value(report.summaries);
    out.key("summariesSkipped").value(report.summariesSkipped);
    out.key("skipped").begin_array();
    for (const SkippedFile& file : report.skipped)
        out.begin_object().key("file").value(file.file).key("why").value(skip_reason_text(file.why)).end_object();
    out.end_array();
    out.key("importId").value(report.importId);
    out.key("cancelled").value(report.cancelled);
    out.key("tooManyFiles").value(report.tooManyFiles);
    out.end_object();
    return out.take();
}

std::string progress_json(const ImportProgress& progress) {
    json::Writer out;
    out.begin_object()
        .key("filesDone").value(progress.filesDone)
        .key("filesTotal").value(progress.filesTotal)
        .key("imported").value(progress.imported)
        .end_object();
    return out.take();
}

std::string error_text(const ImportError& error) {
    if (const auto* store = std::get_if<db::hands::StoreError>(&error))
        return store->text();
    return "the database is not open";
}

std::string display_name(const std::filesystem::path& path) {
    std::filesystem::path name = path.filename();
    if (name.empty())
        name = path.parent_path().filename();  // "a/b/" names "b"
    if (name.empty())
        return text::decode_lossy(path.native());
    return text::decode_lossy(name.native());
}

std::string entry_display_name(std::string_view archive, std::string_view entry_name) {
    const std::size_t slash = entry_name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? entry_name : entry_name.substr(slash + 1);
    std::string name(archive);
    name += " \u203A ";
    name += text::decode_lossy(last);
    return name;
}

}  // namespace hands::import
