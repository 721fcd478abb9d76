/*
 * Runs the SQLite wrapper against a real database file in a fresh temporary directory for each
 * test. Values go in by position as FieldValue variants, and results come back as mapped structs,
 * raw rows, a single scalar or a yes/no answer. The transaction tests judge success by what Count
 * still finds after the scopes have closed, so the order in which nested transactions end matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Sqlite.h"

namespace {

using Platform::FieldValue;
using Platform::SqliteConnection;
using Platform::SqliteError;
using Platform::SqliteTransaction;

// Maps query results onto fields by column name. The defaults are chosen to be recognisable, so a
// test can tell a field that was left alone from one that was filled. The mismatch runs both ways:
// "missing" has no column in the table, and the table's "extra" has no field here.
struct Row {
    int _id = 0;
    std::string name = "unset";
    float weight = -1;
    int missing = 77;  // no such column

    static const Platform::FieldTable<Row>& Fields() {
        // Built on the first call and shared by later ones, so the returned reference stays valid.
        static const Platform::FieldTable<Row> t{Platform::F("_id", &Row::_id), Platform::F("name", &Row::name),
                                                 Platform::F("weight", &Row::weight),
                                                 Platform::F("missing", &Row::missing)};
        return t;
    }
};

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/vq-sqlite-XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/t.db";
        db = std::make_unique<SqliteConnection>(path);
        // The NOT NULL on _id is what one of the failure cases relies on; the other columns accept
        // null.
        db->Execute("CREATE TABLE [t] ([_id] INTEGER NOT NULL,[name] VARCHAR(20),[weight] REAL,[extra] INTEGER)");
    }
    void TearDown() override {
        // The connection closes before its file is deleted.
        db.reset();
        std::filesystem::remove_all(dir);
    }
    // count(*) yields one integer even for an empty table, so the std::get finds its alternative.
    int Count() { return static_cast<int>(std::get<std::int64_t>(db->QueryScalar("SELECT count(*) FROM t"))); }

    std::string dir, path;
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(SqliteTest, BindsByPositionAndMapsColumnsByExactName) {
    // 45 characters for a VARCHAR(20) column; SQLite takes the declared length only as a hint of
    // the type.
    const std::string longText = "2016/01/02 03:04:05 and much more than twenty";
    db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{1}, longText, 2.5, std::int64_t{9}});
    db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{2}, std::monostate{}, std::monostate{}, std::int64_t{0}});

    auto rows = db->Query<Row>(" SELECT * FROM t");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]._id, 1);
    EXPECT_EQ(rows[0].name, longText);  // the declared length is not enforced
    EXPECT_FLOAT_EQ(rows[0].weight, 2.5f);
    EXPECT_EQ(rows[0].missing, 77);     // no column: default kept; "extra" ignored
    EXPECT_EQ(rows[1].name, "");        // null text reads empty
    EXPECT_FLOAT_EQ(rows[1].weight, -1); // null number keeps the default

    // Case matters: a column "NAME" does not fill "name".
    auto renamed = db->Query<Row>("SELECT _id, name AS NAME FROM t WHERE _id = ?", {std::int64_t{1}});
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].name, "unset");

    Row first;
    // Descending order makes row 2 the first one, so this also shows that the query's order
    // decides which row is taken.
    EXPECT_TRUE(db->QueryFirst(first, "SELECT * FROM t ORDER BY _id DESC"));
    EXPECT_EQ(first._id, 2);
    EXPECT_FALSE(db->QueryFirst(first, "SELECT * FROM t WHERE _id = ?", {std::int64_t{5}}));
    EXPECT_TRUE(db->Query<Row>("SELECT * FROM t WHERE _id = 5").empty());
}

TEST_F(SqliteTest, RawRowsScalarsAndPresence) {
    db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{3}, std::string("x"), 1.0, std::int64_t{4}});
    auto raw = db->QueryRows("SELECT _id, name FROM t");
    ASSERT_EQ(raw.columns, (std::vector<std::string>{"_id", "name"}));
    ASSERT_EQ(raw.rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(raw.rows[0][1]), "x");
    EXPECT_TRUE(db->QueryAny("SELECT * FROM t"));
    EXPECT_FALSE(db->QueryAny("SELECT * FROM t WHERE _id = ?", {std::int64_t{0}}));
    // A query without rows gives the null alternative instead of an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(db->QueryScalar("SELECT _id FROM t WHERE _id = 0")));
    EXPECT_TRUE(db->TableExists("t"));
    EXPECT_FALSE(db->TableExists("T2"));
    db->Execute("UPDATE t SET extra = 5");
    // The table holds one row, so the update without a WHERE changes exactly one.
    EXPECT_EQ(db->Changes(), 1);
}

TEST_F(SqliteTest, FailuresAreSqliteErrors) {
    struct Case {
        const char* sql;
        std::vector<FieldValue> values;
    };
    // The cases fail for different reasons: an unknown table, unbound parameters, trailing SQL
    // after the first statement, and a constraint that is broken only when the row is written.
    const Case cases[] = {
        {" SELECT * FROM no_such_table", {}},
        {" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{1}}},       // too few values
        {"SELECT 1; SELECT 2", {}},                                       // two statements
        {" INSERT INTO t VALUES(?, ?, ?, ?);", {std::monostate{}, std::string("a"), 1.0, std::int64_t{1}}},  // NOT NULL
    };
    for (const auto& c : cases) {
        EXPECT_THROW(db->Execute(c.sql, c.values), SqliteError) << c.sql;
    }
    // None of the refused inserts left a row behind.
    EXPECT_EQ(Count(), 0);
    try {
        db->Execute("CREATE TABLE [t] ([a] INTEGER)");
        // Reached only if nothing was thrown; it fails the test and returns from it.
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_TRUE(e.IsAlreadyExists());
        EXPECT_FALSE(e.IsDamagedFile());
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos);
    }
    try {
        db->Execute("SELECT * FROM gone");
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_FALSE(e.IsAlreadyExists());
        // The error carries the statement's text, so a report can name the query that failed.
        EXPECT_EQ(e.Sql(), "SELECT * FROM gone");
    }
    // The connection stays usable after errors.
    db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{1}, std::string("a"), 1.0, std::int64_t{1}});
    EXPECT_EQ(Count(), 1);
}

TEST_F(SqliteTest, TransactionsCommitOrRollBack) {
    const std::string ins = " INSERT INTO t VALUES(?, ?, ?, ?);";
    // Only the id varies, so the counts below depend on which transactions were kept.
    auto row = [](int id) { return std::vector<FieldValue>{std::int64_t{id}, std::string("n"), 0.0, std::int64_t{0}}; };
    {
        SqliteTransaction tx(*db);
        db->Execute(ins, row(1));
        tx.Commit();
    }
    {
        SqliteTransaction tx(*db);
        db->Execute(ins, row(2));
    }  // not committed
    // Row 1 was committed; row 2 was rolled back when its transaction left scope.
    EXPECT_EQ(Count(), 1);

    // An exception leaves through the transaction: rolled back.
    EXPECT_THROW(
        {
            SqliteTransaction tx(*db);
            db->Execute(ins, row(3));
            db->Execute("SELECT * FROM gone");
            tx.Commit();
        },
        SqliteError);
    EXPECT_EQ(Count(), 1);
    // The destructor must also end the transaction on the connection, or the next one would start
    // inside the old.
    EXPECT_FALSE(db->InTransaction());

    // Nested transactions are parts of the outer one: a part that ends without Commit fails
    // the whole, and the outer Commit says so.
    EXPECT_THROW(
        {
            SqliteTransaction outer(*db);
            db->Execute(ins, row(4));
            {
                SqliteTransaction inner(*db);
                db->Execute(ins, row(5));
            }
            outer.Commit();
        },
        SqliteError);
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(db->InTransaction());
    {
        SqliteTransaction outer(*db);
        db->Execute(ins, row(4));
        {
            SqliteTransaction inner(*db);
            db->Execute(ins, row(5));
            inner.Commit();
        }
        outer.Commit();
    }
    // Row 1 from the start plus rows 4 and 5. Those ids were free to insert again, as the failed
    // attempt above left neither.
    EXPECT_EQ(Count(), 3);

    // A committed part is lost with its outer transaction.
    {
        // Locals are destroyed in reverse order, so the committed inner part ends first and the
        // outer one then rolls back, taking row 7 with it.
        SqliteTransaction outer(*db);
        SqliteTransaction inner(*db);
        db->Execute(ins, row(7));
        inner.Commit();
    }
    EXPECT_EQ(Count(), 3);
}

// The inner query uses the same SQL text as the loop around it. If both shared one running
// statement, the inner run would reset the outer cursor or change its bound value.
TEST_F(SqliteTest, CachedStatementCanRunInsideItsOwnLoop) {
    for (int i = 1; i <= 3; ++i)
        db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {std::int64_t{i}, std::string("n"), 0.0, std::int64_t{0}});
    const std::string sel = "SELECT * FROM t WHERE _id >= ?";
    int inner = 0;
    db->ForEachRow(sel, {std::int64_t{1}}, [&](const Platform::SqliteRowView&) {
        inner += static_cast<int>(db->Query<Row>(sel, {std::int64_t{2}}).size());
        return true;
    });
    // Three outer rows (1, 2, 3), each finding two inner rows (2 and 3), give 6. A loop cut short
    // or restarted would give another sum.
    EXPECT_EQ(inner, 6);
    // Values bound to a reused statement do not leak into the next run.
    EXPECT_EQ(db->Query<Row>(sel, {std::int64_t{3}}).size(), 1u);
}

TEST_F(SqliteTest, GarbageFileIsReportedAsDamaged) {
    const std::string bad = dir + "/bad.db";
    {
        // The inner scope closes the stream, so the text is written out before the file is opened
        // as a database.
        std::ofstream f(bad, std::ios::binary);
        for (int i = 0; i < 512; ++i) f << "not a database at all ";
    }
    // Opening succeeds, because SQLite reads the file's header only when a statement needs it; the
    // damage shows at the first query.
    SqliteConnection garbage(bad);
    try {
        garbage.QueryAny("SELECT name FROM sqlite_master");
        FAIL();
    } catch (const SqliteError& e) {
        EXPECT_TRUE(e.IsDamagedFile());
    }
    // Read-only mode does not create a file, so a missing one is an error at once.
    EXPECT_THROW(SqliteConnection(dir + "/missing.db", Platform::SqliteOpenMode::ReadOnly), SqliteError);
}

TEST_F(SqliteTest, TraceSeesEveryStatementText) {
    std::vector<std::string> seen;
    db->SetTrace([&](const std::string& s) { seen.push_back(s); });
    db->Execute(" DELETE FROM t;");
    db->Query<Row>(" SELECT * FROM t");
    // The texts arrive as they were passed, leading space and semicolon included.
    EXPECT_EQ(seen, (std::vector<std::string>{" DELETE FROM t;", " SELECT * FROM t"}));
}

} // namespace

namespace {

TEST_F(SqliteTest, CellsOutOfTheFieldsRangeAreBadValuesThatKeepTheDefault) {
    struct Case {
        const char* name;
        FieldValue id, weight;
        int expectedId;
        float expectedWeight;
    };
    // The int cases lie outside -2147483648 to 2147483647, one of them by just 1 below. The float
    // case exceeds the largest float, about 3.4e38, though the REAL column itself holds it. An
    // expected 0 or -1 is the default from Row.
    const std::vector<Case> cases = {
        {"in range", std::int64_t{7}, 2.5, 7, 2.5f},
        {"REAL too large for an int", 1e300, 1.0, 0, 1.0f},
        {"integer too large for an int", std::int64_t{9223372036854775807LL}, 1.0, 0, 1.0f},
        {"below an int", std::int64_t{-2147483649LL}, 1.0, 0, 1.0f},
        {"REAL too large for a float", std::int64_t{1}, 1e300, 1, -1.0f},
        {"text too large for an int", std::string("355555555555555555555555"), 1.0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->Execute("DELETE FROM t");
        db->Execute(" INSERT INTO t VALUES(?, ?, ?, ?);", {c.id, std::string("n"), c.weight, std::int64_t{0}});
        // Starts after the insert, so only messages from reading the row are counted.
        Platform::LogCapture log;
        auto rows = db->Query<Row>(" SELECT * FROM t");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]._id, c.expectedId);
        EXPECT_EQ(rows[0].weight, c.expectedWeight);
        // Only the in-range case has id 7 and expects no message. The others show a default: id 0,
        // or weight -1 in the case whose id is a valid 1.
        const bool bad = c.expectedId != 7 && (c.expectedId == 0 || c.expectedWeight == -1.0f);
        EXPECT_EQ(log.Contains("bad value for"), bad);
    }
}

TEST_F(SqliteTest, AfterAFailedPartNothingMoreRunsInTheTransaction) {
    const std::string ins = " INSERT INTO t VALUES(?, ?, ?, ?);";
    auto row = [](int id) { return std::vector<FieldValue>{std::int64_t{id}, std::string("n"), 0.0, std::int64_t{0}}; };
    {
        SqliteTransaction outer(*db);
        db->Execute(ins, row(1));
        { SqliteTransaction part(*db); }  // ends without Commit
        // Run on its own it could outlive the rolled-back whole.
        EXPECT_THROW(db->Execute(ins, row(2)), SqliteError);
        // The outer transaction cannot be rescued by committing it: the failed part has already
        // decided the result, and row 1 goes as well.
        EXPECT_THROW(outer.Commit(), SqliteError);
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(db->InTransaction());
    // Once the failed transaction has ended, the connection accepts work again.
    db->Execute(ins, row(3));
    EXPECT_EQ(Count(), 1);
}

} // namespace
