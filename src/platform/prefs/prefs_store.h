#pragma once
// The game's saved key-value store: every bit of progress, every choice and one-time marker.
//
// Contract:
// - Three value types: 32-bit signed integer, 32-bit float, string. A key holds one value;
//   writing replaces it, also when the new value has another type.
// - Keys are case-sensitive byte strings ("RateUs" and "rateUS" are two keys). Any text is a
//   valid key, quotes and SQL punctuation included; keys and values are stored literally.
// - Reading an absent key returns the reader's default. Reading a key that holds a value of
//   another type also returns the reader's default (no conversion: a float 2.5 read as an int
//   is the int default, not 2); hasKey() is true for it all the same.
// - Every set/delete is committed to the database file before it returns (true). Once it has
//   returned, the value survives the process being killed at any moment; save() is not needed for
//   that. save() additionally forces the file to the disk itself, so it survives a power loss.
// - Reads are served from memory (the whole store is loaded at open).
// - A new store is made under a temporary name ("<file>.new") and renamed to the file once its
//   table is in it, so a start killed while it makes the store, or a first run on a full disk,
//   never leaves a file that the next start would take for a broken one: that start finds no
//   file (a left temporary is discarded) and makes the store anew, quietly.
// - A database file that cannot be read (corrupt, not a database, wrong layout, or emptied: a
//   file holding no store table, such as one truncated to 0 bytes) is moved aside to
//   "<file>.corrupt-<UTC timestamp>" (its -wal/-shm companions alongside), an error naming the
//   file is logged and a fresh empty store is started: the game runs on defaults and the broken
//   file is kept for inspection.
// - An intact file that cannot be written (a read-only file or folder) is read through a
//   read-only connection: the saved values are loaded, an error says changes will not be saved,
//   and writes then work in memory for the session, each reporting false (readOnly()).
// - When no file can be used at all (folder missing and not creatable, file locked even for
//   reading, a broken file that cannot be moved), the store works from memory only, logs an
//   error and every write reports false.
// Single-threaded: use from the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // The file name the game uses inside its per-user data folder.
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Opens or creates the store at `file`; missing parent folders are created. An empty name
  // makes a store that lives in memory only (writes then return false, without an error).
  explicit PrefsStore(std::string file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each returns true once the value is committed to the file; false when it is held in memory
  // only (the failure is logged). The in-memory value is updated either way, so the running game
  // sees what it wrote.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  bool deleteKey(std::string_view key);
  bool deleteAll();

  // Forces everything committed so far onto the disk (checkpoint with sync). False on failure.
  bool save();

  const std::string& file() const { return file_; }
  // True while writes reach the file; false when running from memory only.
  bool persistent() const { return db_ != nullptr; }
  // True when the file was read but cannot be written: the saved values were loaded, and what
  // this run writes lives in memory only (persistent() is false).
  bool readOnly() const { return readOnly_; }
  // Where a broken file found at open was moved; empty when none was.
  const std::string& quarantinedFile() const { return quarantined_; }
  size_t size() const { return cache_.size(); }
  // Told of every write to the file: with `done` false just before it, then with `done` true
  // once it is committed (a write that fails is told only before). `value` is null for a
  // deleted key; `key` is empty when every key is deleted. For tools that check what a killed
  // process kept (the kill trials); nobody else pays for it.
  using WriteObserver = std::function<void(std::string_view key, const Value* value, bool done)>;
  void setWriteObserver(WriteObserver o) { observer_ = std::move(o); }

  // Every key and its value, in key order, as the game reads them now.
  const std::map<std::string, Value, std::less<>>& values() const { return cache_; }

 private:
  enum class OpenResult { Ok, Broken, Unusable };
  // Immutable: read-only with no locks and no shared-memory file, for a folder that cannot
  // take one.
  enum class OpenMode { ReadWrite, ReadOnly, Immutable };

  // On failure why_ says what went wrong and failCode_ holds the SQLite code, if any.
  OpenResult openDatabase(OpenMode mode);
  bool createFresh();  // a new, empty store under the file's name; false with why_ set
  OpenResult loadAll(bool forWriting);
  bool quarantine();
  void closeDatabase();
  void reset();  // closes the database and forgets what was read
  bool write(std::string_view key, const Value& value);
  bool exec(sqlite3_stmt* stmt, std::string_view what);
  void fail(std::string_view what) const;
  void failWrite(std::string_view what);

  std::string file_;
  std::string quarantined_;
  bool existed_ = false;  // the file was there before this store opened it
  bool readOnly_ = false;
  std::string why_;
  int failCode_ = 0;
  bool writesFailed_ = false;  // a write failed this run: said once, the rest fail quietly
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::map<std::string, Value, std::less<>> cache_;
  WriteObserver observer_;
};

}  // namespace eng
