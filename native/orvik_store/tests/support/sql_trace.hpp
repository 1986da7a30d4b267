#pragma once
// Collects the SQL text of every statement a connection starts, so tests can
// see which statements a call ran (and which it did not).

#include <sqlite3.h>

#include <string>
#include <vector>

namespace orvik_store::test_support {

class SqlTrace {
  public:
    explicit SqlTrace(sqlite3* db) : db_(db) { sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &SqlTrace::callback, this); }
    ~SqlTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    SqlTrace(const SqlTrace&) = delete;
    SqlTrace& operator=(const SqlTrace&) = delete;

    const std::vector<std::string>& statements() const { return statements_; }
    bool ran_starting_with(const std::string& prefix) const {
        for (const auto& s : statements_)
            if (s.rfind(prefix, 0) == 0) return true;
        return false;
    }
    void clear() { statements_.clear(); }

  private:
    static int callback(unsigned, void* context, void*, void* text) {
        const auto* sql = static_cast<const char*>(text);
        // Trigger bodies are reported as "-- ..." comments; keep top-level statements only.
        if (sql != nullptr && std::string(sql).rfind("--", 0) != 0)
            static_cast<SqlTrace*>(context)->statements_.emplace_back(sql);
        return 0;
    }

    sqlite3* db_;
    std::vector<std::string> statements_;
};

}  // namespace orvik_store::test_support
