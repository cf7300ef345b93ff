#pragma once
// The SQLite tables and the fixed statements on them.
namespace SQLite {
// Declared ahead, so that including this header does not pull in SQLiteCpp.
class Database;
}

namespace server::sqlite_schema {

inline constexpr const char* kSelectRevision = "SELECT value FROM revision WHERE id = 1";
inline constexpr const char* kBumpRevision = "UPDATE revision SET value = value + 1 WHERE id = 1";
inline constexpr const char* kFindKey = "SELECT record_id, fingerprint FROM idempotency_keys WHERE key = ?";
// A key already present fails here, so kFindKey must be asked first.
inline constexpr const char* kInsertKey =
    "INSERT INTO idempotency_keys (key, record_id, fingerprint) VALUES (?, ?, ?)";
inline constexpr const char* kInsertRecord =
    R"(INSERT INTO "Ranking" ("user", institute, country, "Score", "Time", "Dificulty", ratio, received_at) )"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kSetHidden = R"(UPDATE "Ranking" SET hidden = ? WHERE id = ?)";
inline constexpr const char* kListRecords =
    R"(SELECT id, "user", institute, country, "Score", "Time", "Dificulty", ratio, hidden, received_at )"
    R"(FROM "Ranking" WHERE id > ? ORDER BY id LIMIT ?)";

// A class's columns as readClass reads them.
inline constexpr const char* kFindClass =
    "SELECT c.code, c.name, c.created_at, c.closed_at, "
    "(SELECT COUNT(*) FROM result_details d WHERE d.class_code = c.code), c.settings FROM classes c WHERE c.code = ?";
inline constexpr const char* kListClasses =
    "SELECT c.code, c.name, c.created_at, c.closed_at, "
    "(SELECT COUNT(*) FROM result_details d WHERE d.class_code = c.code), c.settings FROM classes c "
    "ORDER BY c.created_at, c.code";
// The same for a file no server with class settings has opened, which a reading admin
// command does not change.
inline constexpr const char* kListClassesBeforeSettings =
    "SELECT c.code, c.name, c.created_at, c.closed_at, "
    "(SELECT COUNT(*) FROM result_details d WHERE d.class_code = c.code), NULL FROM classes c "
    "ORDER BY c.created_at, c.code";
inline constexpr const char* kInsertClass =
    "INSERT OR IGNORE INTO classes (code, name, created_at, settings, teacher_token) VALUES (?, ?, ?, ?, ?)";
inline constexpr const char* kCloseClass = "UPDATE classes SET closed_at = ? WHERE code = ? AND closed_at IS NULL";
inline constexpr const char* kReopenClass =
    "UPDATE classes SET closed_at = NULL WHERE code = ? AND closed_at IS NOT NULL";
inline constexpr const char* kClassOpen = "SELECT closed_at IS NULL, settings FROM classes WHERE code = ?";
inline constexpr const char* kSetClassSettings = "UPDATE classes SET settings = ? WHERE code = ?";
inline constexpr const char* kSetTeacherToken = "UPDATE classes SET teacher_token = ? WHERE code = ?";
inline constexpr const char* kClassForToken = "SELECT code, teacher_token FROM classes WHERE teacher_token = ?";
inline constexpr const char* kInsertDetails =
    "INSERT INTO result_details (record_id, class_code, topics) VALUES (?, ?, ?)";
inline constexpr const char* kInsertAnswer =
    "INSERT INTO result_answers (record_id, position, question_id, choice, is_right) VALUES (?, ?, ?, ?, ?)";
inline constexpr const char* kClassResults =
    R"(SELECT r.id, r."user", r.institute, r.country, r."Score", r."Time", r."Dificulty", r.ratio, r.hidden, )"
    R"(r.received_at, d.topics FROM result_details d JOIN "Ranking" r ON r.id = d.record_id )"
    "WHERE d.class_code = ? AND r.hidden = 0 ORDER BY r.id";
inline constexpr const char* kClassAnswers =
    R"(SELECT a.record_id, a.question_id, a.choice, a.is_right FROM result_details d )"
    R"(JOIN "Ranking" r ON r.id = d.record_id JOIN result_answers a ON a.record_id = d.record_id )"
    "WHERE d.class_code = ? AND r.hidden = 0 ORDER BY a.record_id, a.position";

// Journal, sync and tables: safe to run on every start and from several processes. The
// `owner` (the server) also brings the triggers to their present form and the planner's
// statistics up to date; anyone else only makes what is missing.
void prepare(SQLite::Database& db, bool owner);

// Whether the classes have their settings column yet.
bool hasClassSettings(SQLite::Database& db);

}  // namespace server::sqlite_schema
