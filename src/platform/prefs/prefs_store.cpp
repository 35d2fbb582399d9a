#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/files/saved_files.h"

// Durability: write-through. Every set or delete is one autocommit statement, so it is its own
// committed transaction before the call returns. The database runs in WAL mode with
// synchronous=NORMAL: a commit appends to the -wal file with a plain write() and no fsync. That
// write is in the kernel's page cache the moment it returns, so killing the process at any point
// after it loses nothing; only a power cut or kernel crash could drop the latest commits, and
// those are what save() covers, with a checkpoint that syncs the log and the database. Batching
// writes in a timed window would save little (the game writes a handful of keys per level) and
// would open a gap where a returned set is not yet on file.
//
// Floats are stored as their 32-bit pattern in an integer column: a REAL column would turn NaN
// into NULL, and the bit pattern reads back exactly whatever was written.

namespace eng {

static_assert(sizeof(int) == sizeof(int32_t), "the store's integers are 32-bit");

namespace fs = std::filesystem;

namespace {

enum Type : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Whether a failure while opening or reading the file is the file's own fault (its content is
// not a store we can read: corrupt, not a database, an unsupported format, a foreign layout), as
// opposed to the file being out of reach (locked, read-only, no memory, the disk failing), where
// moving it aside would be wrong. Only the reach faults are listed: anything else SQLite says
// about a file it could open and read comes from what the file holds.
bool isBroken(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
    case SQLITE_INTERRUPT:
    case SQLITE_OK:
      return false;
    default:
      return true;
  }
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Runs a statement that yields at most a first row of interest; returns the SQLite result and
// the first column of the first row as text.
int runPragma(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstValue) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The path as the path part of a SQLite file: URI. Every byte but unreserved ones and slashes is
// escaped, so a '?', '#' or '%' in a folder name stays part of the name.
std::string uriPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// Makes a rename in `folder` durable.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PrefsStore::PrefsStore(std::string file) : file_(std::move(file)) {
  if (file_.empty()) return;  // a store in memory only, on request (tests, tools)
  const fs::path parent = fs::path(file_).parent_path();
  std::error_code ec;
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    Log::error("prefs: cannot create the folder " + parent.string() + " (" + ec.message() +
               "); progress will not be saved this run");
    return;
  }
  existed_ = fs::is_regular_file(file_, ec);
  if (!existed_ && !createFresh()) {
    Log::error("prefs: cannot create " + file_ + " (" + why_ +
               "); progress will not be saved this run");
    return;
  }

  OpenResult r = openDatabase(OpenMode::ReadWrite);
  if (r == OpenResult::Unusable && existed_) {
    // The file is there but cannot be written (a read-only file or folder): the player's
    // progress is still shown, from a read-only connection.
    const std::string writeFault = why_;
    reset();
    r = openDatabase(OpenMode::ReadOnly);
    if (r == OpenResult::Unusable &&
        ((failCode_ & 0xff) == SQLITE_CANTOPEN || (failCode_ & 0xff) == SQLITE_READONLY)) {
      // A WAL file in a folder that cannot take its shared-memory file: read it as a file no
      // one changes. Such a read takes no lock, so it never condemns the file as broken.
      reset();
      r = openDatabase(OpenMode::Immutable);
      if (r == OpenResult::Broken) r = OpenResult::Unusable;
    }
    if (r == OpenResult::Ok) {
      closeDatabase();
      readOnly_ = true;
      Log::error("prefs: cannot write " + file_ + " (" + writeFault + "); the saved progress is " +
                 "loaded, but changes will not be saved this run");
      return;
    }
    if (r == OpenResult::Unusable) why_ = writeFault + "; reading it: " + why_;
  }
  if (r == OpenResult::Broken) {
    Log::error("prefs: " + why_);
    reset();
    if (!quarantine()) {
      Log::error("prefs: cannot move the broken file " + file_ +
                 " aside; progress will not be saved this run");
      return;
    }
    Log::error("prefs: " + file_ + " was unreadable; moved it to " + quarantined_ +
               " and started a fresh store");
    existed_ = false;
    r = createFresh() ? openDatabase(OpenMode::ReadWrite) : OpenResult::Unusable;
  }
  if (r != OpenResult::Ok) {
    Log::error("prefs: " + why_);
    reset();
    Log::error("prefs: cannot use " + file_ + "; progress will not be saved this run");
  }
}

PrefsStore::~PrefsStore() {
  closeDatabase();
}

// A new store is made whole under a temporary name and only then renamed to its own: a start
// killed while it made the store, or a first run on a full disk, leaves at most the temporary
// file, which the next start discards, never a file under the store's name without its table
// (which would have to be taken for one that lost everything it held).
bool PrefsStore::createFresh() {
  const std::string temp = file_ + ".new";
  const auto discard = [&temp] {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp + suffix, ec);
  };
  // Left by a start that died making the store: nothing in it was ever acknowledged.
  discard();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = runPragma(db, "PRAGMA journal_mode=WAL", nullptr);
  if (rc == SQLITE_OK) rc = runPragma(db, kSchema, nullptr);
  why_ = rc == SQLITE_OK ? "" : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  failCode_ = rc;
  // Closing the last connection checkpoints the log into the file and syncs it.
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_IOERR;
    why_ = "closing it failed";
  }
  std::error_code ec;
  if (rc == SQLITE_OK) {
    fs::rename(temp, file_, ec);
    if (ec) why_ = "renaming " + temp + " failed: " + ec.message();
  }
  if (rc != SQLITE_OK || ec) {
    discard();
    return false;
  }
  syncFolder(fs::path(file_).parent_path());
  return true;
}

PrefsStore::OpenResult PrefsStore::openDatabase(OpenMode mode) {
  why_.clear();
  failCode_ = SQLITE_OK;
  const auto verdict = [this](int rc, std::string_view step) {
    why_ = std::string(step) + " on " + file_ + ": " +
           (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    failCode_ = rc;
    return isBroken(rc) ? OpenResult::Broken : OpenResult::Unusable;
  };

  int rc = SQLITE_OK;
  if (mode == OpenMode::ReadWrite) {
    rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (mode == OpenMode::ReadOnly) {
    rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
  } else {
    const std::string uri = "file:" + uriPath(file_) + "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) return verdict(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  // Another process of the game holding the file for a moment must not fail a write.
  sqlite3_busy_timeout(db_, 2000);
  // SQLite quietly falls back to reading a file it may not write; every write would then fail.
  if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
    why_ = "the file is read-only";
    failCode_ = SQLITE_READONLY;
    return OpenResult::Unusable;
  }

  // Everything up to the layout check only reads, so a file that turns out to be broken or
  // foreign is moved aside exactly as it was found. Opening is lazy: the first statement is what
  // reads the header and finds a non-database.
  std::string check;
  rc = runPragma(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return verdict(rc, "checking integrity");
  if (check != "ok") {
    why_ = "integrity check of " + file_ + " failed: " + check;
    return OpenResult::Broken;
  }
  std::string objects;
  rc =
      runPragma(db_, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", &objects);
  if (rc != SQLITE_OK) return verdict(rc, "reading the layout");
  if (objects == "0" && existed_) {
    // A store always holds its table, from the moment it was first opened: a file found without
    // one lost everything it held (truncated, or emptied by a failed copy).
    std::error_code ec;
    const auto bytes = fs::file_size(file_, ec);
    why_ = file_ + " holds no store: " +
           (!ec && bytes == 0 ? std::string("the file is empty (0 bytes)")
                              : std::string("its table is missing"));
    return OpenResult::Broken;
  }
  if (objects != "0") {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
      // A database this store did not write: someone else's file, or a layout from elsewhere.
      why_ = file_ + " has an unexpected layout: " + sqlite3_errmsg(db_);
      return OpenResult::Broken;
    }
  }
  if (mode != OpenMode::ReadWrite) return loadAll(false);

  std::string journal;
  rc = runPragma(db_, "PRAGMA journal_mode=WAL", &journal);
  if (rc != SQLITE_OK) return verdict(rc, "setting the journal mode");
  if (journal != "wal")
    Log::warning("prefs: " + file_ + " runs in journal mode '" + journal + "' instead of WAL");
  rc = runPragma(db_, "PRAGMA synchronous=NORMAL", nullptr);
  if (rc != SQLITE_OK) return verdict(rc, "setting synchronous mode");

  rc = runPragma(db_, kSchema, nullptr);
  if (rc != SQLITE_OK) return verdict(rc, "creating the table");
  return loadAll(true);
}

PrefsStore::OpenResult PrefsStore::loadAll(bool forWriting) {
  const auto verdict = [this](int rc) {
    why_ = "reading " + file_ + " failed: " + sqlite3_errmsg(db_);
    failCode_ = rc;
    cache_.clear();
    return isBroken(rc) ? OpenResult::Broken : OpenResult::Unusable;
  };
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return verdict(rc);
  }
  size_t skipped = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int type = sqlite3_column_int(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        cache_[std::move(key)] = static_cast<int32_t>(v);
        continue;
      }
    } else if (type == kFloat && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= INT32_MIN && v <= INT32_MAX) {
        cache_[std::move(key)] = std::bit_cast<float>(static_cast<int32_t>(v));
        continue;
      }
    } else if (type == kString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
      cache_[std::move(key)] =
          std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
      continue;
    }
    ++skipped;
  }
  if (rc != SQLITE_DONE) {
    const OpenResult r = verdict(rc);
    sqlite3_finalize(stmt);
    return r;
  }
  sqlite3_finalize(stmt);
  // A malformed row reads as absent; the next write of that key replaces it.
  if (skipped > 0)
    Log::warning("prefs: ignored " + std::to_string(skipped) + " malformed row(s) in " + file_);
  if (!forWriting) return OpenResult::Ok;

  const char* upsert =
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &eraseAll_, nullptr) != SQLITE_OK) {
    why_ = "preparing statements on " + file_ + " failed: " + sqlite3_errmsg(db_);
    return OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

bool PrefsStore::quarantine() {
  std::error_code ec;
  std::string target = file_ + ".corrupt-" + utcStamp();
  // Two failures within one second must not overwrite the first one's evidence.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
    if (n > 1000) return false;
    target = file_ + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
  }
  fs::rename(file_, target, ec);
  if (ec) {
    Log::error("prefs: renaming " + file_ + " failed: " + ec.message());
    return false;
  }
  quarantined_ = target;
  // The log holds commits of the broken file: left in place it would be replayed into the fresh
  // store. Kept with the same suffix beside the moved file, the pair still opens together.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = file_ + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, target + suffix, ec);
    if (ec) {
      Log::error("prefs: renaming " + side + " failed: " + ec.message());
      return false;
    }
  }
  return true;
}

void PrefsStore::reset() {
  closeDatabase();
  cache_.clear();
}

void PrefsStore::closeDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  upsert_ = erase_ = eraseAll_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsStore::fail(std::string_view what) const {
  Log::error("prefs: " + std::string(what) + " in " + file_ + " failed: " + sqlite3_errmsg(db_));
}

void PrefsStore::failWrite(std::string_view what) {
  // A folder turned read-only or a full disk fails every write from then on: the player is told
  // once, and the game goes on with the values in memory. Each write is still tried, so progress
  // lands again once the disk takes it.
  if (writesFailed_) return;
  writesFailed_ = true;
  Log::error("prefs: " + std::string(what) + " in " + file_ + " failed: " + sqlite3_errmsg(db_) +
             "; progress will not be saved while writes fail");
}

bool PrefsStore::exec(sqlite3_stmt* stmt, std::string_view what) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) failWrite(what);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

namespace {

// A committed change is handed on to outlast the program (platform/files/saved_files.h).
bool written(bool committed) {
  if (committed) savedFileWritten();
  return committed;
}

}  // namespace

bool PrefsStore::write(std::string_view key, const Value& value) {
  auto it = cache_.find(key);
  if (it == cache_.end())
    cache_.emplace(std::string(key), value);
  else
    it->second = value;
  if (!db_) return false;

  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_int(upsert_, 3, std::bit_cast<int32_t>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (observer_) observer_(key, &value, false);
  const bool ok = written(exec(upsert_, "writing \"" + std::string(key) + "\""));
  if (ok && observer_) observer_(key, &value, true);
  return ok;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool PrefsStore::setInt(std::string_view key, int value) {
  return write(key, Value(std::in_place_type<int32_t>, value));
}

bool PrefsStore::setFloat(std::string_view key, float value) {
  return write(key, Value(std::in_place_type<float>, value));
}

bool PrefsStore::setString(std::string_view key, std::string_view value) {
  return write(key, Value(std::in_place_type<std::string>, value));
}

bool PrefsStore::hasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

bool PrefsStore::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
  if (!db_) return false;
  sqlite3_bind_text64(erase_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (observer_) observer_(key, nullptr, false);
  const bool ok = written(exec(erase_, "deleting \"" + std::string(key) + "\""));
  if (ok && observer_) observer_(key, nullptr, true);
  return ok;
}

bool PrefsStore::deleteAll() {
  cache_.clear();
  if (!db_) return false;
  if (observer_) observer_({}, nullptr, false);
  const bool ok = written(exec(eraseAll_, "deleting every key"));
  if (ok && observer_) observer_({}, nullptr, true);
  return ok;
}

bool PrefsStore::save() {
  if (!db_) return false;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    fail("saving");
    return false;
  }
  return true;
}

}  // namespace eng
