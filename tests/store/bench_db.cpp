// 100,000 inserts in one transaction through CDbConnection against the same through
// the raw engine API, best of a few runs each, in the same process.
#include "store/DbConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

const int Rows = 100000;
const int Runs = 5;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThroughLayer(const std::string& path)
{
    std::remove(path.c_str());
    CDbConnection db;
    db.Open(path.c_str(), 0);
    db.ExecuteStatement("create table t (id integer, name text);");
    auto start = Clock::now();
    db.ExecuteStatement("begin transaction;");
    CDbStatement insert = db.PrepareStatement("insert into t values (?, ?);");
    for (int i = 0; i < Rows; ++i)
    {
        insert.BindInt(1, i);
        insert.BindText(2, "start-up program entry");
        insert.Execute();
    }
    db.ExecuteStatement("commit transaction;");
    double elapsed = Seconds(start);
    db.Close();
    std::remove(path.c_str());
    return elapsed;
}

double RawEngine(const std::string& path)
{
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "create table t (id integer, name text);", nullptr, nullptr, nullptr);
    auto start = Clock::now();
    sqlite3_exec(db, "begin transaction;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into t values (?, ?);", -1, &insert, nullptr);
    for (int i = 0; i < Rows; ++i)
    {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, "start-up program entry", -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit transaction;", nullptr, nullptr, nullptr);
    double elapsed = Seconds(start);
    sqlite3_close(db);
    std::remove(path.c_str());
    return elapsed;
}

}  // namespace

int main()
{
    const std::string path = "bench_db.sqlite";
    double layer = 1e9, raw = 1e9;
    for (int run = 0; run < Runs; ++run)
    {
        raw = std::min(raw, RawEngine(path));
        layer = std::min(layer, ThroughLayer(path));
    }
    std::printf(
        "inserts 100000 in one transaction: layer %.0f rows/s, raw engine %.0f rows/s, ratio %.3f (goal <= 1.10)\n",
        Rows / layer, Rows / raw, layer / raw);
    return 0;
}
