#include "sites/site_check.hpp"

namespace sites {

std::string_view status_key(CheckStatus status) {
    return status == CheckStatus::ok ? "ok" : "actionNeeded";
}

std::string_view status_log_name(CheckStatus status) {
    return status == CheckStatus::ok ? "Ok" : "ActionNeeded";
}

void write_site_check(json::Writer& out, const SiteCheck& check) {
    out.begin_object().key("site");
    write_site(out, check.site);
    out.key("status").value(status_key(check.status));
    out.key("handHistory").value(status_key(check.hand_history));
    if (check.hand_history_path)
        out.key("handHistoryPath").value(*check.hand_history_path);
    if (check.wine_prefix)
        out.key("winePrefix").value(*check.wine_prefix);
    out.key("tournamentSummaries").value(status_key(check.tournament_summaries));
    if (check.other_language)
        out.key("otherLanguage").value(true);
    if (check.summaries_other_language)
        out.key("summariesOtherLanguage").value(true);
    out.end_object();
}

std::string site_check_json(const SiteCheck& check) {
    json::Writer out;
    write_site_check(out, check);
    return out.take();
}

}  // namespace sites
