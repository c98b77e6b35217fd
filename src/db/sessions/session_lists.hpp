// Keeping a session's lists as the sessions table stores them: names and
// sizes once each, stakes by big blind descending (equal big blinds in the
// order first seen), finishes by time (equal times in the order added).
// Internal to the sessions module.
#pragma once

#include <cstdint>
#include <string>

#include "db/sessions/session.hpp"

namespace db::sessions {

void add_table(Session& session, std::string table);
void append_stakes(Session& session, const Stakes& stakes);
void sort_stakes(Session& session);
void add_table_size(Session& session, std::uint8_t size);
void sort_finishes(Session& session);

}  // namespace db::sessions
